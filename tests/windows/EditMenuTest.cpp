// The room's history in the windows: typing, the colour and the tile undone and redone byte for byte
// by the Edit menu and its keys in both windows, the modified mark following, a fresh history for
// every room opened, new or imported, and Room > Import... with its list of levels.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "DefaultRoom.h"
#include "GridBox.h"
#include "ProgramFixture.h"
#include "RoomDocument.h"
#include "SettingsHistory.h"

using namespace toval;

// The document's dialogs are replaced in init by callbacks into these fields: a test sets nextPath
// and nextLevel before it triggers an action, and reads failures and levelsOffered after it. No
// dialog for a path, a level or a failure then waits for a user.
class EditMenuTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgram> program;
    std::unique_ptr<QTemporaryDir> folder;
    QStringList failures;
    QString nextPath;
    int nextLevel = 0;
    QStringList levelsOffered;

    SettingsWindow& window() { return program->frmSettings; }
    RoomDocument& document() { return window().document(); }
    GridBox& box(const char* name) { return *program->settingsControl<GridBox>(name); }
    QAction& action(const char* name) { return *window().findChild<QAction*>(name); }
    // Focus is set first because the undo keys are later sent to whichever widget has it. A grid
    // box also gets Ctrl+End, so the keys are appended after its last character, past a final line
    // break; other widgets take them at their own cursor.
    void typeInto(QWidget& widget, const QString& keys) {
        widget.setFocus();
        if (auto* grid = qobject_cast<GridBox*>(&widget)) {
            QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        }
        QTest::keyClicks(&widget, keys);
    }
    QString writeFile(const QString& name, const QByteArray& contents) {
        QFile file(folder->filePath(name));
        // QTEST_ASSERT stops the whole run, unlike QVERIFY, whose bare return would not compile in
        // a function that returns a string. The file is flushed and closed when it goes out of
        // scope, before the caller uses the path.
        QTEST_ASSERT(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return file.fileName();
    }

private slots:
    void init() {
        program = std::make_unique<TestProgram>();
        folder = std::make_unique<QTemporaryDir>();
        failures.clear();
        levelsOffered.clear();
        document().tellFailure = [this](const QString& message) { failures << message; };
        // The callbacks read nextPath when they are called, not now, so a test may change it
        // between two actions. Its value also outlives a test, so one that opens or saves sets it
        // first.
        document().askSavePath = [this](const QString&) { return nextPath; };
        document().askOpenPath = [this] { return nextPath; };
        document().askImportPath = [this] { return nextPath; };
        document().askLevel = [this](const QStringList& levels) {
            levelsOffered = levels;
            return nextLevel;
        };
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }
    void cleanup() {
        // The program goes first, while the folder its document may refer to still exists.
        program.reset();
        folder.reset();
    }

    void theEditMenuNamesWhatUndoAndRedoWouldDo() {
        QMenu* edit = window().findChild<QMenu*>("mnuEdit");
        QVERIFY(edit);
        QVERIFY(!action("actUndo").isEnabled());
        typeInto(box("CharRTF"), "XY");
        QCOMPARE(action("actUndo").text(), QString("&Undo typing in the Char grid"));
        QVERIFY(action("actUndo").shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
        QVERIFY(action("actRedo").shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
        QVERIFY(action("actRedo").shortcuts().contains(QKeySequence(Qt::Key_Redo)));
        action("actUndo").trigger();
        QCOMPARE(action("actRedo").text(), QString("&Redo typing in the Char grid"));
    }

    // Typing in the boxes, the colour and a tile, undone by the keys where they were typed: each box's
    // typing is one step, and every byte comes back, an unended last line included.
    void undoAndRedoRestoreEveryByte() {
        box("MapRTF").setText("OO\nOO\nO");
        // The history is emptied after the text is set, so that the count of 4 below covers just
        // the three boxes and the tile, and undoing everything stops at this text.
        window().history().history().clear();
        const RoomSettings start = window().shownRoom();
        typeInto(box("MapRTF"), "XX");
        typeInto(box("FurniRTF"), "D\t");
        typeInto(*program->settingsControl<QLineEdit>("Text1"), ",9");
        QTest::mouseClick(program->settingsControl<QToolButton>("optTile0"), Qt::LeftButton);
        const RoomSettings typed = window().shownRoom();
        // Two keys in each of three boxes and one click on a tile make four steps, not seven: the
        // keys typed in one box are merged until another place is changed.
        QCOMPARE(window().history().history().stack().count(), 4);

        box("MapRTF").setFocus();
        for (int step = 0; step < 4; ++step) {
            // The focused widget is asked for anew at each step, so the keys still arrive if an
            // undo moves the focus to another box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        }
        QVERIFY(window().shownRoom() == start);
        // The tile is checked in the session as well as in the shown room, because the undo must
        // reach both.
        QCOMPARE(program->session.tileOption(), DefaultTileOption);
        for (int step = 0; step < 4; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QVERIFY(window().shownRoom() == typed);
        QCOMPARE(program->session.tileOption(), 0);
        // Nothing left to redo: the key does nothing, and the box's own redo is gone too.
        QTest::keyClick(&box("MapRTF"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(window().shownRoom() == typed);
    }

    void undoingBackToTheSavedRoomClearsTheMark() {
        // The steps are 1 for the O and 2 for the X, with the save at 1. Undoing 2 returns to the
        // saved point and clears the mark; undoing 1 goes past it to 0 and sets the mark again,
        // since the room now differs from the file.
        nextPath = folder->filePath("room.tovalroom");
        typeInto(box("MapRTF"), "O");
        action("actSave").trigger();
        QVERIFY(!window().isWindowModified());
        typeInto(box("CharRTF"), "X");
        QVERIFY(window().isWindowModified());
        action("actUndo").trigger();
        QVERIFY(!window().isWindowModified());
        action("actUndo").trigger();
        QVERIFY(window().isWindowModified());

        // A save that fails keeps the history whole.
        nextPath = folder->filePath("missing/room.tovalroom");
        action("actSaveAs").trigger();
        QCOMPARE(failures.size(), 1);
        // From 0 the redo returns to step 1, where the mark clears: the failed save has not moved
        // the saved point. Step 2 is still there to redo.
        action("actRedo").trigger();
        QVERIFY(!window().isWindowModified());
        QVERIFY(action("actRedo").isEnabled());
    }

    void theKeysUndoInTheMainWindowToo() {
        program->RunRoom();
        typeInto(box("FurniRTF"), "I");
        const RoomSettings typed = window().shownRoom();
        MainWindow* main = program->host.frmMain();
        QVERIFY(QTest::qWaitForWindowActive(main));
        // The key goes to the native window instead of a widget, so it passes through shortcut
        // handling as a press on the keyboard does. That is why the window has to be active first.
        QTest::keyClick(main->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window().shownRoom().texts.furniText == DefaultSettingsTexts().furniText);
        QTest::keyClick(main->windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(window().shownRoom() == typed);
    }

    void openNewAndImportStartAFreshHistory() {
        // Each time with a change typed, discarded at the question.
        const auto typeAndDiscard = [this] {
            typeInto(box("MapRTF"), "O");
            QVERIFY(action("actUndo").isEnabled());
            QTimer::singleShot(0, [] {
                auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(question);
                question->button(QMessageBox::Discard)->click();
            });
        };
        nextPath = folder->filePath("a.tovalroom");
        // WriteRoomFile returns an error text, empty when the file was written.
        QVERIFY(WriteRoomFile(nextPath, {{u"1,1,1", u"O\r\n", u"O\r\n", u"0\r\n"}, 2}).isEmpty());
        typeAndDiscard();
        QVERIFY(document().open(nextPath));
        QVERIFY(!action("actUndo").isEnabled());

        // Import, with a file of two levels: the list offers both; the second opens untitled and changed.
        nextPath = writeFile("levels.txt", "; first\n###\n#@#\n###\n\n; second\n####\n#@$#\n####\n");
        // Levels are counted from 0 here, though the list names them from 1: index 1 is "Level 2:
        // second".
        nextLevel = 1;
        typeAndDiscard();
        QVERIFY(document().importRoom());
        QCOMPARE(levelsOffered, (QStringList{"Level 1: first", "Level 2: second"}));
        QVERIFY(window().shownRoom().texts.mapText == u"XXXX\r\nXOOX\r\nXXXX\r\n");
        QVERIFY(window().shownRoom().texts.furniText == u"0000\r\n00I0\r\n0000\r\n");
        QVERIFY(document().filePath().isEmpty());
        QVERIFY(window().isWindowModified());
        QVERIFY(!action("actUndo").isEnabled());

        // New: the default room, and again nothing to undo.
        typeAndDiscard();
        action("actNew").trigger();
        QVERIFY(window().shownRoom() == RoomSettings{DefaultSettingsTexts()});
        QVERIFY(!action("actUndo").isEnabled());
    }

    void anImportThatGivesNoRoomChangesNothing() {
        const RoomSettings before = window().shownRoom();
        // The header and the rows agree, so the file is well formed and the size alone, 200 x 200
        // = 40000 cells, is the reason for the refusal that the message must give.
        QByteArray big = "type octile\nheight 200\nwidth 200\nmap\n";
        for (int row = 0; row < 200; ++row)
            big += QByteArray(200, '.') + '\n';
        nextPath = writeFile("big.map", big);
        QVERIFY(!document().importRoom());
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures[0].contains("200 rows by 200 columns, 40000 cells"), qPrintable(failures[0]));
        nextPath = writeFile("empty.txt", "");
        QVERIFY(!document().importRoom());
        QVERIFY2(failures[1].contains("no Sokoban level"), qPrintable(failures[1]));
        // Checked after both refusals: neither the room nor its modified mark may be touched by an
        // import that returns false.
        QVERIFY(window().shownRoom() == before);
        QVERIFY(!window().isWindowModified());
    }
};

// The moc output is included below because a Q_OBJECT class defined in a source file needs its
// generated code in the same translation unit.
QTEST_MAIN(EditMenuTest)
#include "EditMenuTest.moc"
