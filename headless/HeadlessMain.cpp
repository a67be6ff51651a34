/*
 * Runs the headless mode from start to exit status: the options are parsed first, so help, the
 * version or a refused line ends the program before a sprite is loaded.
 */
#include "HeadlessMain.h"

#include <QCoreApplication>

#include <iostream>

#include "HeadlessRun.h"
#include "ImageLoading.h"
#include "Version.h"

namespace toval {

int HeadlessMain(int argc, char* argv[]) {
    // Has to exist before the arguments are asked for; mid(1) then drops the program's name.
    const QCoreApplication application(argc, argv);
    const ParsedOptions parsed = ParseHeadlessOptions(QCoreApplication::arguments().mid(1));
    if (parsed.options.help)
        return PrintAnswer(HeadlessHelp());
    if (parsed.options.version)
        return PrintAnswer(VersionText());
    if (!parsed.ok())
        return RefuseCommandLine(parsed.error, "toval-engine --headless --help");
    // The settings window's tile choice replaces the floor tile in use.
    SpriteSet sprites = LoadSpriteSet();
    sprites.picTile1 = LoadSpriteSurface(TileOptionPictures[static_cast<std::size_t>(parsed.options.tile)]);
    return RunHeadless(parsed.options, std::move(sprites), std::cerr);
}

}  // namespace toval
