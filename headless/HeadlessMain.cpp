#include "HeadlessMain.h"

#include <QCoreApplication>

#include <cstring>
#include <iostream>

#include "HeadlessRun.h"
#include "ImageLoading.h"

namespace toval {

bool IsHeadless(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            return true;
        }
    }
    return false;
}

int HeadlessMain(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const ParsedOptions parsed = ParseHeadlessOptions(QCoreApplication::arguments().mid(1));
    if (!parsed.ok()) {
        std::cerr << "toval-engine: " << parsed.error.toStdString() << " (see toval-engine --headless --help)"
                  << std::endl;
        return ExitUsage;
    }
    if (parsed.options.help) {
        std::cout << HeadlessHelp().toStdString();
        return ExitBuilt;
    }
    // The settings window's tile choice replaces the floor tile in use.
    SpriteSet sprites = LoadSpriteSet();
    sprites.picTile1 = LoadSpriteSurface(TileOptionPictures[static_cast<std::size_t>(parsed.options.tile)]);
    return RunHeadless(parsed.options, std::move(sprites), std::cerr);
}

}  // namespace toval
