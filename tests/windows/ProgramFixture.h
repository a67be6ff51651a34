#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <memory>
#include <vector>

#include "MainWindow.h"
#include "Program.h"

namespace toval {

// One message box as the program asked for it.
struct Message {
    QString text;
    MessageIcon icon;
};

// The program as main() starts it, with message boxes recorded instead of shown (a modal box would
// wait for a user).
struct TestProgram : Program {
    Room& room = session.room();
    std::vector<Message> messages;

    TestProgram() {
        host.setMessageBox([this](const QString& text, MessageIcon icon) {
            messages.push_back({text, icon});
        });
        frmSettings.show();
    }

    template <typename T>
    T* settingsControl(const char* name) {
        return frmSettings.findChild<T*>(name);
    }

    // A click on "Run".
    void Run() { QTest::mouseClick(settingsControl<QPushButton>("Command1"), Qt::LeftButton); }

    // A click on "Run" that opens the room; the main window is then active with the room on it.
    MainWindow& RunRoom() {
        Run();
        MainWindow* window = host.frmMain();
        QTEST_ASSERT(window);
        QTEST_ASSERT(QTest::qWaitForWindowActive(window));
        return *window;
    }

    // The grid box of the given name takes a new text.
    void SetGrid(const char* name, const QString& text) {
        settingsControl<QPlainTextEdit>(name)->setPlainText(text);
    }
};

}  // namespace toval
