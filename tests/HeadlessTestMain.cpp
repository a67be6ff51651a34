#include <gtest/gtest.h>

#include <QCoreApplication>

// The headless tests run files and processes through Qt, which wants its application object.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
