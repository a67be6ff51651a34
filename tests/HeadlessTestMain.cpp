#include <gtest/gtest.h>

#include <QGuiApplication>

// The headless tests run files and processes through Qt, which wants its application object; the
// speech bubbles are laid out in fonts, so it is one of Qt's pictures, on the offscreen platform.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
