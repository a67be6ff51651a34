#include "HeadlessMain.h"

#include <QCoreApplication>

#include <iostream>

#include "CommandLine.h"
#include "HeadlessOptions.h"
#include "HeadlessRun.h"
#include "Sprites.h"
#include "Version.h"

namespace toval {

int HeadlessMain(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const ParsedOptions parsed = ParseHeadlessOptions(QCoreApplication::arguments().mid(1));
    if (parsed.options.help)
        return PrintAnswer(HeadlessHelp());
    if (parsed.options.version)
        return PrintAnswer(VersionText());
    if (!parsed.ok())
        return RefuseCommandLine(parsed.error, "toval-engine --headless --help");
    return RunHeadless(parsed.options, LoadSpriteSet(), std::cout, std::cerr, LoadTilePictures());
}

}  // namespace toval
