#include "HeadlessMain.h"

#include <QCoreApplication>

#include <cstring>
#include <iostream>

#include "HeadlessRun.h"
#include "Sprites.h"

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
    return RunHeadless(parsed.options, LoadSpriteSet(), std::cerr, LoadTilePictures());
}

}  // namespace toval
