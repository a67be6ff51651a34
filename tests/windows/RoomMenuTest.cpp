// The settings window's room as a document: the Room menu, the recent rooms, the caption and its
// modified mark, the question before unsaved changes are lost, a dropped room file, the live marks of
// the grids, and the keys that press "Run".
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include "DefaultRoom.h"
#include "GridBox.h"
#include "GridFont.h"
#include "ProgramFixture.h"
#include "Remembered.h"
#include "RoomDocument.h"

using namespace toval;

namespace {

// Answers the next question box with `button`, and records its text.
void AnswerQuestion(QMessageBox::StandardButton button, QString* text = nullptr) {
    // The zero timer fires when an event loop next runs, and a modal box runs one of its own. Call
    // this before the step that asks, since that step does not return until the box is answered.
    QTimer::singleShot(0, [button, text] {
        // With no question box on top the cast gives null. QVERIFY then records a failure and
        // leaves this lambda, while the test function itself goes on.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        if (text) {
            *text = box->text();
        }
        // The box must offer this button, as `button()` returns null for one it does not have.
        box->button(button)->click();
    });
}

// Reads the native window's title, in which Qt has already turned the `[*]` placeholder into a
// star or nothing; `windowTitle()` would still hold the placeholder. The native window must exist,
// which the wait in `init()` sees to.
QString ShownTitle(const QWidget& window) {
    return window.windowHandle()->title();
}

// Two rows of two codes in each grid, each row ended by CR LF, with tile option 1. Tests pass
// another colour to tell one such room from another.
RoomSettings SmallRoom(const char16_t* color = u"1,2,3") {
    return {{color, u"OO\r\nOO\r\n", u"OX\r\nXX\r\n", u"0D\r\n00\r\n"}, 1};
}

}  // namespace

// Each test gets a new program and an empty folder. The file choosers and the failure message are
// replaced by callbacks that use the fields below, while the question about unsaved changes stays
// a real modal box, so a test that expects it must call `AnswerQuestion` beforehand.
class RoomMenuTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgram> program;
    // Holds the room files of one test and deletes them with itself.
    std::unique_ptr<QTemporaryDir> folder;
    // What the document reported as failed, oldest first. It is emptied before each test, so tests
    // can count entries and index them.
    QStringList failures;
    // The answer to the next request for a save path. `init()` does not reset it, so a value lasts
    // into the next test and a test that saves under a new name sets it first.
    QString nextSavePath;
    // The answer to the next request for a file to open; like the save path, it is not reset
    // between tests.
    QString nextOpenPath;

    // This reference and those from the helpers below point into `program` and end with it.
    SettingsWindow& window() { return program->frmSettings; }
    RoomDocument& document() { return window().document(); }
    GridBox& box(const char* name) { return *program->settingsControl<GridBox>(name); }
    // The name must be that of an existing action, because the pointer is followed unchecked.
    QAction& action(const char* name) { return *window().findChild<QAction*>(name); }
    QString file(const QString& name) { return folder->filePath(name); }
    // `WriteRoomFile` returns an empty text on success. The check is QTEST_ASSERT because QVERIFY
    // leaves with a bare `return`, which a function with a result cannot do; a failure here
    // therefore stops the whole run.
    QString writeRoom(const QString& name, const RoomSettings& room) {
        const QString path = file(name);
        const QString error = WriteRoomFile(path, room);
        QTEST_ASSERT(error.isEmpty());
        return path;
    }
    // A change typed into the Map box, at its end.
    void typeIntoMap(const QString& keys) {
        // The default map ends with a line end, so the keys land on a new last row that has none:
        // a change to the room, but one that leaves its ten full rows alone.
        GridBox& map = box("MapRTF");
        map.setFocus();
        QTest::keyClick(&map, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(&map, keys);
    }

private slots:
    // The program must come first, since `document()` reaches through it, and the callbacks must
    // be in place before a test triggers an action that would ask for a path.
    void init() {
        program = std::make_unique<TestProgram>();
        folder = std::make_unique<QTemporaryDir>();
        failures.clear();
        document().tellFailure = [this](const QString& message) { failures << message; };
        document().askSavePath = [this](const QString&) { return nextSavePath; };
        document().askOpenPath = [this] { return nextOpenPath; };
        // Titles are read from the native window and pictures are taken of the grids, so tests
        // start once the window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }
    // The program goes before the folder, so it is gone when its room files are deleted. A test
    // may already have reset the program; resetting an empty pointer does nothing.
    void cleanup() {
        program.reset();
        folder.reset();
    }

    void theRoomMenuOffersItsCommandsWithTheStandardKeys() {
        const QList<QAction*> menus = window().menuBar()->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->text(), QString("&Room"));
        QCOMPARE(menus[1]->text(), QString("&Edit"));
        QStringList texts;
        for (const QAction* entry : menus[0]->menu()->actions())
            texts << entry->text();
        // The empty texts are separators, which are actions too and so count in the order.
        QCOMPARE(texts, (QStringList{"&New", "&Open...", "Open &Recent", "&Import...", "", "&Save",
                                     "Save &As...", "", "&Quit"}));
        const std::pair<const char*, QKeySequence::StandardKey> keys[] = {{"actNew", QKeySequence::New},
                                                                          {"actOpen", QKeySequence::Open},
                                                                          {"actSave", QKeySequence::Save},
                                                                          {"actSaveAs", QKeySequence::SaveAs},
                                                                          {"actQuit", QKeySequence::Quit}};
        for (const auto& [name, key] : keys) {
            // The platform decides these keys and may have none for a command. Then the test asks
            // just that the action has some shortcut, as checked on the next line.
            const QList<QKeySequence> standard = QKeySequence::keyBindings(key);
            QVERIFY2(!action(name).shortcuts().isEmpty(), name);
            if (!standard.isEmpty()) {
                QCOMPARE(action(name).shortcuts(), standard);
            }
        }
        // With nothing opened yet, there is nothing recent.
        QVERIFY(!window().findChild<QMenu*>("mnuRecent")->isEnabled());
    }

    void savingNamesTheFileInTheCaptionAndMarksChanges() {
        QCOMPARE(ShownTitle(window()), QString("Toval Engine [Settings]"));
        typeIntoMap("O");
        QVERIFY(window().isWindowModified());
        // Without a file the star follows the whole caption; once there is one, it follows the
        // file's name, as in `hall.tovalroom*` below.
        QCOMPARE(ShownTitle(window()), QString("Toval Engine [Settings]*"));

        nextSavePath = file("hall");  // the suffix is added
        action("actSaveAs").trigger();
        QVERIFY(failures.isEmpty());
        QCOMPARE(document().filePath(), file("hall.tovalroom"));
        QVERIFY(!window().isWindowModified());
        QCOMPARE(ShownTitle(window()), QString("hall.tovalroom \u2014 Toval Engine [Settings]"));
        QCOMPARE(window().windowFilePath(), file("hall.tovalroom"));
        QVERIFY(ReadRoomFile(file("hall.tovalroom")).room.value() == window().shownRoom());

        // A change and its undoing: modified, then not.
        typeIntoMap("X");
        QCOMPARE(ShownTitle(window()), QString("hall.tovalroom* \u2014 Toval Engine [Settings]"));
        // Taking the letter back clears the mark, so being modified depends on how the room
        // compares with the saved one, not on whether a key was pressed.
        QTest::keyClick(&box("MapRTF"), Qt::Key_Backspace);
        QVERIFY(!window().isWindowModified());
        // A tile choice is a change too; Save writes to the same file without asking.
        QTest::mouseClick(program->settingsControl<QToolButton>("optTile5"), Qt::LeftButton);
        QVERIFY(window().isWindowModified());
        // With the path emptied, a Save that asked for one would not be given `hall` again, so the
        // file read below shows that the known path was used.
        nextSavePath.clear();
        QTest::keySequence(&window(), QKeySequence::Save);
        QVERIFY(!window().isWindowModified());
        QCOMPARE(ReadRoomFile(file("hall.tovalroom")).room->tileOption, 5);
    }

    void openingShowsTheRoomExactlyAndNewGoesBackToTheDefault() {
        // Texts that tidying would damage: characters outside the 16-bit plane, which take two
        // UTF-16 units, rows of unequal length, an empty row, and last rows without a line end.
        const RoomSettings odd = {{u"\U0001F3A8 9,9,9", u"OO\r\nO\U0001F600\r\nOX", u"O\r\n\r\n", u"00\r\n0"},
                                  2};
        const QString path = writeRoom("odd.tovalroom", odd);
        nextOpenPath = path;
        action("actOpen").trigger();
        QVERIFY(failures.isEmpty());
        QVERIFY(window().shownRoom() == odd);
        QVERIFY(program->settingsControl<QToolButton>("optTile2")->isChecked());
        QVERIFY(!window().isWindowModified());
        QCOMPARE(ShownTitle(window()), QString("odd.tovalroom \u2014 Toval Engine [Settings]"));

        action("actNew").trigger();
        // Giving just the texts leaves the tile option at its default, so New must put back the
        // tile as well as the grids.
        QVERIFY(window().shownRoom() == RoomSettings{DefaultSettingsTexts()});
        QCOMPARE(ShownTitle(window()), QString("Toval Engine [Settings]"));
        QVERIFY(document().filePath().isEmpty());
    }

    void aFileThatCannotBeOpenedChangesNothing() {
        typeIntoMap("OOO");
        const RoomSettings before = window().shownRoom();
        QFile bad(file("bad.tovalroom"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // Well-formed JSON of the right format with a version too high, so the refusal comes from
        // the version and not from the parsing.
        bad.write(R"({"format": "toval-room", "version": 7})");
        bad.close();
        for (const QString& path : {file("bad.tovalroom"), file("missing.tovalroom")}) {
            // The typed letters are unsaved, so each `open` asks first. Even after Discard the
            // room must stay until the new file has been read, which is why the second pass is
            // asked again.
            AnswerQuestion(QMessageBox::Discard);
            QVERIFY(!document().open(path));
        }
        QCOMPARE(failures.size(), 2);
        QVERIFY(failures[0].contains("newer than this program reads"));
        QVERIFY(failures[1].contains("does not exist"));
        QVERIFY(window().shownRoom() == before);
        QVERIFY(window().isWindowModified());
    }

    void theRecentListKeepsTheLastTenLatestFirst() {
        QStringList paths;
        for (int i = 0; i < 12; ++i) {
            // Prepending keeps the latest first: after the loop `paths[0]` is room11 and
            // `paths[11]` is room0.
            paths.prepend(writeRoom(QStringLiteral("room%1.tovalroom").arg(i), SmallRoom()));
            QVERIFY(document().open(paths.front()));
        }
        // Twelve were opened and ten are kept, room11 down to room2; room1 and room0 have dropped
        // off the end.
        QCOMPARE(RecentRoomFiles(), paths.mid(0, 10));
        // Opening one again brings it to the head of the list.
        QVERIFY(document().open(paths[4]));
        // `paths[4]` is room7, which was already listed. It moves to the head instead of being
        // added twice, so the count stays at ten.
        QCOMPARE(RecentRoomFiles().front(), paths[4]);
        QCOMPARE(RecentRoomFiles().size(), 10);

        // The menu lists them; its entry opens one, and one that has gone is refused and forgotten.
        QMenu* recent = window().findChild<QMenu*>("mnuRecent");
        QVERIFY(recent->isEnabled());
        QCOMPARE(recent->actions().size(), 10);
        // The order is now room7, room11, room10 and so on, so entry 1 is `paths[0]`. Comparing
        // the end leaves room for whatever the entry shows before the path.
        QVERIFY(recent->actions()[1]->text().endsWith(QDir::toNativeSeparators(paths[0])));
        QFile::remove(paths[0]);
        recent->actions()[1]->trigger();
        QCOMPARE(failures.size(), 1);
        QVERIFY(!RecentRoomFiles().contains(paths[0]));
        QCOMPARE(recent->actions().size(), 9);
        // With room11 forgotten, entry 1 has become room10, which is `paths[1]`.
        recent->actions()[1]->trigger();
        QCOMPARE(document().filePath(), paths[1]);
    }

    void closingWithChangesAsksSaveDiscardOrCancel() {
        // The untouched default room, and a change taken back, never ask.
        typeIntoMap("O");
        QTest::keyClick(&box("MapRTF"), Qt::Key_Backspace);
        QVERIFY(document().mayDiscard());  // no question: it would wait for an answer
        typeIntoMap("O");

        QString question;
        AnswerQuestion(QMessageBox::Cancel, &question);
        // `close()` returns false when the window refuses to close, which is how Cancel shows
        // here.
        QVERIFY(!window().close());
        QCOMPARE(question, QString("The room has changes that are not saved."));
        QVERIFY(window().isVisible());

        nextSavePath = file("kept.tovalroom");
        AnswerQuestion(QMessageBox::Save);
        // Taken before the close, to compare with what the Save answer writes. The room has no
        // file yet, so that save asks for a path and gets `nextSavePath`.
        const RoomSettings typed = window().shownRoom();
        QVERIFY(window().close());
        QVERIFY(ReadRoomFile(nextSavePath).room.value() == typed);
    }

    void discardingLetsTheWindowClose() {
        typeIntoMap("O");
        AnswerQuestion(QMessageBox::Discard);
        // Quit goes through the same question as closing the window, so it needs an answer waiting
        // too.
        action("actQuit").trigger();
        QVERIFY(!window().isVisible());
    }

    void aSaveThatFailsKeepsTheChangesAndTheWindow() {
        typeIntoMap("O");
        nextSavePath = file("missing/room.tovalroom");  // in a folder that does not exist
        AnswerQuestion(QMessageBox::Save);
        // A failed save counts like Cancel: the window stays open, so the changes are not lost
        // with it.
        QVERIFY(!window().close());
        QCOMPARE(failures.size(), 1);
        QVERIFY(failures[0].startsWith("Cannot save the room"));
        QVERIFY(window().isVisible());
        QVERIFY(window().isWindowModified());
    }

    void aDroppedRoomFileOpens_data() {
        // An empty target is the settings window itself, and a plain name is a control on it.
        // After `main:` comes the name of a control on the main window, or nothing for that window
        // itself.
        QTest::addColumn<QString>("target");
        QTest::newRow("window") << "";
        QTest::newRow("grid box") << "CharRTF";
        QTest::newRow("colour box") << "Text1";
        // The main window, and the controls on it that take a drop of their own.
        QTest::newRow("main window") << "main:";
        QTest::newRow("main window's stage") << "main:Picture1";
        QTest::newRow("main window's chat line") << "main:txtMessage";
    }
    void aDroppedRoomFileOpens() {
        QFETCH(QString, target);
        const QString path = writeRoom("dropped.tovalroom", SmallRoom(u"9,8,7"));
        QWidget* receiver = &window();
        if (target.startsWith("main:")) {
            MainWindow& main = program->RunRoom();
            // Drops the five characters of `main:`, so `main:Picture1` gives `Picture1` and
            // `main:` alone gives an empty name.
            const QString control = target.mid(5);
            receiver = control.isEmpty() ? &main : main.findChild<QWidget*>(control);
        } else if (!target.isEmpty()) {
            receiver = program->settingsControl<QWidget>(qPrintable(target));
            if (auto* grid = qobject_cast<GridBox*>(receiver)) {
                // A scrolling widget gets its drag and drop events through its viewport, so that
                // is where they must be sent.
                receiver = grid->viewport();
            }
        }
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // The path is offered as text too, which a text field could insert as if it were typed.
        // The file must win over the text, and the room comparison below would show a path that
        // landed in the colour box.
        data.setText(path);
        const QPoint middle = receiver->rect().center();
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &drop);
        QVERIFY(drop.isAccepted());
        // The room may open after the drop event has returned, so the check is repeated until it
        // holds or time runs out.
        QTRY_COMPARE(document().filePath(), path);
        QVERIFY(window().shownRoom() == SmallRoom(u"9,8,7"));

        // Anything else is no room to open.
        QMimeData text;
        // The file does not exist and need not: the drag is refused on its name, before a drop.
        text.setUrls({QUrl::fromLocalFile(file("notes.txt"))});
        QDragEnterEvent other(QPoint(1, 1), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver->window(), &other);
        QVERIFY(!other.isAccepted());
    }

    void gridBoxesShowGridsAndWhereTheCursorIs() {
        GridBox& map = box("MapRTF");
        QVERIFY(HasEvenAdvances(map.font()));
        // A row longer than the box stays one line and scrolls sideways.
        const int lines = map.lineCount();
        QTest::keyClick(&map, Qt::Key_Home, Qt::ControlModifier);
        // Sixty more codes in the first row make it wider than the box. If rows wrapped, the line
        // count would grow.
        QTest::keyClicks(&map, QString(60, 'X'));
        QCOMPARE(map.lineCount(), lines);
        QVERIFY(map.horizontalScrollBar()->maximum() > 0);
        QVERIFY(map.horizontalScrollBar()->value() > 0);
        // Kept to show at the end that the changing title of the frame does not shift the layout.
        const QRect placeBefore = map.geometry();
        auto* Frame3 = program->settingsControl<QGroupBox>("Frame3");
        QCOMPARE(Frame3->title(), QString("HeightMap Values"));

        box("FurniRTF").setFocus();
        QTest::keyClick(&box("FurniRTF"), Qt::Key_Down);
        QTest::keyClick(&box("FurniRTF"), Qt::Key_Right);
        QTest::keyClick(&box("FurniRTF"), Qt::Key_Right);
        // Rows and columns are counted from 1: one step down from row 1 and two to the right from
        // column 1.
        QCOMPARE(Frame3->title(), QString("Row 2, Col 3"));
        program->settingsControl<QLineEdit>("Text1")->setFocus();
        QCOMPARE(Frame3->title(), QString("HeightMap Values"));
        QCOMPARE(map.geometry(), placeBefore);
    }

    // Every misfit is marked on its line with its reason, the colour box when it is not three
    // numbers; a room without misfit marks is one that "Run" builds, and one with them one it refuses.
    void theLiveMarks_data() {
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("chars");
        QTest::addColumn<QString>("furni");
        QTest::addColumn<QStringList>("marks");  // box:line:tooltip, line from 0; "*" for a notice
        // The default texts end their rows with CR LF, while the rows here are built with a single
        // `\n`. That makes a row of eleven codes twelve characters long, which the cuts below
        // count on.
        const QString map = QString::fromStdU16String(DefaultSettingsTexts().mapText).replace("\r\n", "\n");
        const QString chars =
            QString::fromStdU16String(DefaultSettingsTexts().charText).replace("\r\n", "\n");
        const QString furni =
            QString::fromStdU16String(DefaultSettingsTexts().furniText).replace("\r\n", "\n");
        QTest::newRow("fits") << "26,26,26" << map << chars << furni << QStringList{};
        QTest::newRow("colour") << "26,26" << map << chars << furni
                                << QStringList{
                                       "Text1:0:The wallpaper colour is not three numbers red,green,blue."};
        // Replaces the eleven codes of the first row with nine and leaves its line end, so the
        // other rows keep their line numbers.
        QTest::newRow("short char row")
            << "26,26,26" << map << QString(chars).replace(0, 11, "OXXXXXXXX") << furni
            << QStringList{"CharRTF:0:Char row 1: the first row has 9 codes; the Map's first row needs 11."};
        QTest::newRow("furniture rows missing")
            << "26,26,26" << map << chars << furni.left(12 * 4)
            << QStringList{
                   "FurniRTF:4:Furniture row 5: the Furniture grid has 5 lines; the Map has 10 rows."};
        QTest::newRow("unended map line")
            << "26,26,26" << map + "OOO" << chars << furni
            << QStringList{
                   "*MapRTF:10:Map row 11: the last line has no line end, so \"Run\" does not read it."};
        // Two reasons fall on one line and are joined by a line break. One of them is a misfit, so
        // the mark has no star and the room is refused.
        QTest::newRow("no map row") << "26,26,26"
                                    << "OOOOOOOOOOO" << chars << furni
                                    << QStringList{
                                           "MapRTF:0:Map row 1: the Map has no row; every row ends with a "
                                           "line end.\nMap row 1: the last line has no line end, so "
                                           "\"Run\" does not read it."};
    }
    void theLiveMarks() {
        QFETCH(QString, color);
        QFETCH(QString, map);
        QFETCH(QString, chars);
        QFETCH(QString, furni);
        QFETCH(QStringList, marks);
        program->settingsControl<QLineEdit>("Text1")->setText(color);
        program->SetGrids(map, chars, furni);

        QStringList shown;
        bool refuses = false;
        // This order, with the colour box added after the grids, is the order in which the
        // expected marks must be listed.
        for (const char* name : {"MapRTF", "CharRTF", "FurniRTF"}) {
            GridBox& grid = box(name);
            for (const auto& [line, mark] : grid.marks()) {
                const bool notice = mark.mark == GridBox::Mark::Notice;
                // A single misfit is enough to refuse the room; a notice leaves the result as it
                // was.
                refuses |= !notice;
                shown << QStringLiteral("%1%2:%3:%4").arg(notice ? "*" : "", name).arg(line).arg(mark.text);
                // The mark lies on its line, in the colour of its kind, and the lines around it have none.
                grid.setCursorPosition(grid.lineStart(line));
                const QImage picture = grid.viewport()->grab().toImage();
                // A column near the right edge, inside the margin, where the colour behind the row
                // can be read away from the codes at its start.
                const int right = picture.width() - GridBox::Margin - 2;
                const auto colourOf = [&](int l) {
                    return picture.pixelColor(right, grid.lineRect(l).center().y());
                };
                QCOMPARE(colourOf(line), GridBox::MarkColor(mark.mark));
                for (const int other : {line - 1, line + 1}) {
                    // Skips neighbours above the first visible line, which also rules out line -1,
                    // those cut off at the bottom, and those with a mark of their own.
                    if (other >= grid.topLine() && grid.lineRect(other).bottom() < picture.height() &&
                        !grid.marks().count(other)) {
                        QCOMPARE(colourOf(other), grid.palette().color(QPalette::Base));
                    }
                }
                QCOMPARE(grid.markText(line), mark.text);
            }
        }
        auto* Text1 = program->settingsControl<QLineEdit>("Text1");
        // The colour box has no list of marks: an empty tooltip means that its text fits.
        if (!Text1->toolTip().isEmpty()) {
            refuses = true;
            shown << "Text1:0:" + Text1->toolTip();
            QCOMPARE(Text1->palette().color(QPalette::Base), GridBox::MarkColor(GridBox::Mark::Misfit));
        } else {
            QVERIFY(Text1->palette().color(QPalette::Base) != GridBox::MarkColor(GridBox::Mark::Misfit));
        }
        QCOMPARE(shown, marks);

        program->Run();
        // Ties the marks to the real check: "Run" must refuse exactly when a misfit was shown, and
        // then tell it in one message.
        QCOMPARE(program->room.SettingsInvalid, refuses ? True : False);
        QCOMPARE(program->messages.size(), refuses ? std::size_t(1) : std::size_t(0));
    }

    void runHasItsKeys() {
        // Ctrl+R, F5, and Enter in the colour box each press "Run".
        for (int press = 0; press < 3; ++press) {
            // Shortcuts reach the active window, and the main window opened by the press before
            // may have taken that place.
            window().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window()));
            // Set to the opposite of the expected result, so that False below proves this press
            // ran the check and is not left over from the one before.
            program->room.SettingsInvalid = True;
            if (press == 0) {
                QTest::keyClick(&window(), Qt::Key_R, Qt::ControlModifier);
            } else if (press == 1) {
                QTest::keyClick(&window(), Qt::Key_F5);
            } else {
                auto* Text1 = program->settingsControl<QLineEdit>("Text1");
                Text1->setFocus();
                QTest::keyClick(Text1, Qt::Key_Return);
            }
            QCOMPARE(program->room.SettingsInvalid, False);
            QVERIFY(program->host.frmMain());
            program->host.frmMain()->close();
        }
    }

    void whereTheWindowsWereLeftIsKept() {
        // The main window opens where it was closed, and the settings window where the program ended.
        // Where it was left it covers nothing of the settings window, now on the screen's right.
        window().move(1100, 300);
        MainWindow& first = program->RunRoom();
        first.move(QPoint(40, 30));
        // Read back rather than assumed, since the window system may put the window somewhere
        // other than asked.
        const QPoint moved = first.pos();
        first.close();
        MainWindow& second = program->RunRoom();
        QCOMPARE(second.pos(), moved);

        // A small step makes this place differ from the one before, so an older remembered place
        // cannot pass the check.
        window().move(window().pos() + QPoint(3, 4));
        const QPoint settingsPlace = window().pos();
        window().close();
        QCOMPARE(RememberedPlace(WindowName::Settings).value_or(QPoint()), settingsPlace);
        // The first program must end before the next one starts, as in two runs one after the
        // other.
        program.reset();
        // `KeepSettings` lets this program start with what the last one remembered, without which
        // there would be no place to return to.
        const TestProgram again(TestProgram::KeepSettings);
        QCOMPARE(again.frmSettings.pos(), settingsPlace);
    }
};

// Runs the private slots as tests, with `init()` and `cleanup()` around each one and once for each
// row of a matching `_data` slot. The include after it brings in the code moc makes for a Q_OBJECT
// class declared in a .cpp file; without it the program does not link.
QTEST_MAIN(RoomMenuTest)
#include "RoomMenuTest.moc"
