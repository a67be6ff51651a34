#pragma once

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <memory>
#include <vector>

#include "GridBox.h"
#include "MainWindow.h"
#include "Program.h"
#include "RememberedFile.h"

namespace toval {

// One message box as the program asked for it.
struct Message {
    QString text;
    MessageIcon icon;
    QString reason;  // shown under the text
};

// What the program remembers (recent rooms, the windows' places) goes to Qt's test area, emptied
// for each program unless it is to find what the one before left, never to the user's own settings.
struct ScratchSettings {
    explicit ScratchSettings(bool keep) {
        QStandardPaths::setTestModeEnabled(true);
        // The test area's folder of this process goes with the process.
        static const struct Forget {
            ~Forget() {
                if (const std::optional<QString> path = RememberedFile::DefaultPath()) {
                    QDir(QFileInfo(*path).path()).removeRecursively();
                }
            }
        } forget;
        if (!keep) {
            QFile::remove(RememberedFile::DefaultPath().value_or(QString()));
        }
        // Read afresh, as a program that starts.
        ReadRememberedAgain();
    }
};

// The program as main() starts it, with message boxes recorded instead of shown (a modal box would
// wait for a user).
struct TestProgram : ScratchSettings, Program {
    static constexpr bool KeepSettings = true;
    Room& room = session.room();
    std::vector<Message> messages;

    explicit TestProgram(bool keepSettings = false) : ScratchSettings(keepSettings) {
        host.setMessageBox([this](const QString& text, MessageIcon icon, const QString& reason) {
            messages.push_back({text, icon, reason});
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
    void SetGrid(const char* name, const QString& text) { settingsControl<GridBox>(name)->setText(text); }
    // The three grid boxes take a room's texts: Map, Char, Furniture.
    void SetGrids(const QString& map, const QString& chars, const QString& furni) {
        SetGrid("MapRTF", map);
        SetGrid("CharRTF", chars);
        SetGrid("FurniRTF", furni);
    }
};

// A room shown in the main window of a new program, with the settings window out of the way and the
// pointer outside every window, so that the pointer over the main window meets no other window.
struct ShownRoom {
    std::unique_ptr<TestProgram> program;
    MainWindow* frmMain = nullptr;

    void open() {
        program = std::make_unique<TestProgram>();
        frmMain = &program->RunRoom();
        program->frmSettings.move(-2000, -2000);
        QCursor::setPos(-1000, -1000);
    }
    void close() {
        program.reset();
        frmMain = nullptr;
    }
};

}  // namespace toval
