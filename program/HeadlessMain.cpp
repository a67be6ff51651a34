#include "HeadlessMain.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstring>
#include <iostream>
#include <memory>

#include "CommandLine.h"
#include "HeadlessOptions.h"
#include "HeadlessRun.h"
#include "Sprites.h"
#include "Version.h"

namespace toval {

namespace {

// The speech bubbles are text laid out in fonts, which only an application of Qt's pictures reaches;
// it runs on the offscreen platform, so the run still needs no display.
std::unique_ptr<QCoreApplication> headlessApplication(int& argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--render-overlays", std::strlen("--render-overlays")) == 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

int HeadlessMain(int argc, char* argv[]) {
    const std::unique_ptr<QCoreApplication> application = headlessApplication(argc, argv);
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
