// Editing the room on the stage with the mouse, on the offscreen platform: the switch (E, the Options
// entry) and the tools (1 to 6), the ghost under the pointer drawn on the screen only and its
// refusals, a click editing one cell and a drag every cell it passes as one step of the history, the
// grid boxes following byte for byte, edits waiting for the character's action, and editing held off
// while the grids make a room "Run" refuses.
#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "DefaultRoom.h"
#include "GridBox.h"
#include "ProgramFixture.h"
#include "RoomDocument.h"
#include "SettingsHistory.h"
#include "StageEdit.h"
#include "StageEditing.h"
#include "StageView.h"
#include "TileMiddle.h"

using namespace toval;

class StageEditingTest : public QObject {
    Q_OBJECT
    ShownRoom shown;

    TestProgram& program() { return *shown.program; }
    SettingsWindow& settings() { return program().frmSettings; }
    StageView& stage() { return shown.frmMain->stageView(); }
    StageEditing& editing() { return *settings().stageEditing(); }
    Session& session() { return program().session; }
    QString boxText(const char* name) { return program().settingsControl<GridBox>(name)->text(); }
    QAction& action(const char* name) { return *settings().findChild<QAction*>(name); }

    // The widget point over the middle of a cell's tile.
    QPoint over(GridCell cell) {
        const Room& room = session().room();
        const SpriteSet& sprites = session().host().Sprites();
        const PicturePoint middle = TileMiddle(room, sprites, cell);
        return stage().PictureToWidget(QPoint(middle.x, middle.y)).toPoint();
    }
    void switchOn() {
        QTest::keyClick(&stage(), Qt::Key_E);
        QVERIFY(editing().isEditing());
    }
    void clickCell(GridCell cell) {
        QTest::mouseMove(&stage(), over(cell));
        QTest::mouseClick(&stage(), Qt::LeftButton, {}, over(cell));
    }
    // The middle of a cell's tile as the X server's pointer reaches it, in the screen's device pixels.
    QString screenAt(GridCell cell) {
        const QPoint global = stage().mapToGlobal(over(cell));
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        return QString("%1 %2").arg(qRound(global.x() * ratio)).arg(qRound(global.y() * ratio));
    }
    // Editing with the tool of a key, and a click of the server's pointer off the room, so that the
    // window manager has given the window the pointer's clicks before a stroke begins.
    void startServerStroke(Qt::Key tool) {
        QTest::qWait(300);
        switchOn();
        QTest::keyClick(&stage(), tool);
        const QPoint corner = stage().mapToGlobal(QPoint(12, 12));
        const QStringList settle = {
            "mousemove", QString("%1 %2").arg(corner.x()).arg(corner.y()), "click", "1", "sleep", "0.3"};
        QCOMPARE(QProcess::execute("xdotool", settle.join(' ').split(' ')), 0);
        QTest::qWait(200);
    }
    char16_t code(std::u16string SettingsTexts::*text, GridCell cell) {
        const std::u16string& grid = session().texts().*text;
        std::size_t at = 0;
        for (int row = 1; row < cell.row; ++row) {
            at = grid.find(u"\r\n", at) + 2;
        }
        return grid[at + static_cast<std::size_t>(cell.column - 1)];
    }

private slots:
    void init() { shown.open(); }
    void cleanup() { shown.close(); }

    void theKeyEAndTheOptionsEntrySwitchEditingAndTheDigitsChooseTheTools() {
        QVERIFY(!editing().isWanted());
        QVERIFY(!editing().toolStrip()->isVisible());
        QTest::keyClick(&stage(), Qt::Key_E);
        QVERIFY(editing().isEditing());
        QVERIFY(editing().toolStrip()->isVisible());
        QVERIFY(editing().menuEntry()->isChecked());
        const std::pair<Qt::Key, EditTool> keys[] = {
            {Qt::Key_3, EditTool::ItemBox},        {Qt::Key_1, EditTool::Floor},
            {Qt::Key_2, EditTool::NoFloor},        {Qt::Key_4, EditTool::DrinkMachine},
            {Qt::Key_5, EditTool::ClearFurniture}, {Qt::Key_6, EditTool::Character},
        };
        for (const auto& [key, tool] : keys) {
            QTest::keyClick(&stage(), key);
            QCOMPARE(editing().tool(), tool);
            QVERIFY(
                editing()
                    .toolStrip()
                    ->findChild<QToolButton*>(QStringLiteral("editTool%1").arg(static_cast<int>(tool) + 1))
                    ->isChecked());
        }
        editing().toolStrip()->findChild<QToolButton*>("editTool4")->click();
        QCOMPARE(editing().tool(), EditTool::DrinkMachine);
        editing().menuEntry()->trigger();
        QVERIFY(!editing().isWanted());
        QVERIFY(!editing().toolStrip()->isVisible());
        editing().menuEntry()->trigger();
        QVERIFY(editing().isEditing());
        QTest::keyClick(&stage(), Qt::Key_E);
        QVERIFY(!editing().isWanted());
        // The keys still reach the room: E went into the key buffer and out again, as ever.
        QVERIFY(session().keyBuffer().empty());
    }

    void aClickEditsOneCellTheBoxesFollowAndUndoGivesThemBack() {
        const QString furniBefore = boxText("FurniRTF");
        const GridCell cell{3, 3};
        const std::optional<CharacterPose> pose = PoseOf(session().room());
        QVERIFY(pose);
        switchOn();
        QTest::keyClick(&stage(), Qt::Key_3);
        clickCell(cell);
        QCOMPARE(code(&SettingsTexts::furniText, cell), u'I');
        QCOMPARE(session().room().FurniGrid.at(cell.row, cell.column), u'I');
        QVERIFY(boxText("FurniRTF") != furniBefore);
        QVERIFY(settings().isWindowModified());
        // The character stands as it stood; the click walked nowhere.
        QCOMPARE(PoseOf(session().room())->cell, pose->cell);
        QVERIFY(!session().IsMouseWalking());
        QCOMPARE(action("actUndo").text(), QString("&Undo item box (1 cell)"));
        action("actUndo").trigger();
        QCOMPARE(boxText("FurniRTF"), furniBefore);
        QVERIFY(!settings().isWindowModified());
        QCOMPARE(session().room().FurniGrid.at(cell.row, cell.column), u'0');
        action("actRedo").trigger();
        QCOMPARE(session().room().FurniGrid.at(cell.row, cell.column), u'I');
    }

    // A room built again under an edit or an undo leaves the windows as they stand: the window where
    // the undo was asked for keeps the keyboard, and only "Run" brings the main window to the front.
    void aRebuildLeavesTheKeyboardWhereItIs() {
        switchOn();
        QTest::keyClick(&stage(), Qt::Key_6);
        const std::uint32_t builds = session().room().BuildCount;
        clickCell({3, 3});
        QCOMPARE(PoseOf(session().room())->cell, (GridCell{3, 3}));
        QVERIFY(session().room().BuildCount != builds);  // the character moved: the room was built again
        settings().activateWindow();
        QTRY_VERIFY(settings().isActiveWindow());
        action("actUndo").trigger();
        QCOMPARE(code(&SettingsTexts::charText, {3, 3}), u'X');
        // The stage follows the undo: the character is back on the cell the Char grid gives it.
        QCOMPARE(PoseOf(session().room())->cell, (GridCell{1, 1}));
        QTest::qWait(50);
        QVERIFY(settings().isActiveWindow());
        program().settingsControl<QPushButton>("Command1")->click();
        QTRY_VERIFY(shown.frmMain->isActiveWindow());
    }

    void aDragEditsEveryCellItPassesAsOneStep() {
        const QString mapBefore = boxText("MapRTF");
        switchOn();
        QTest::keyClick(&stage(), Qt::Key_2);
        // From row 2 to row 9 of column 8, in one move of the pointer: no row between is skipped.
        const GridCell from{2, 8};
        const GridCell to{9, 8};
        QTest::mouseMove(&stage(), over(from));
        QTest::mousePress(&stage(), Qt::LeftButton, {}, over(from));
        QTest::mouseMove(&stage(), over(to));
        QTest::mouseRelease(&stage(), Qt::LeftButton, {}, over(to));
        for (int row = from.row; row <= to.row; ++row) {
            QVERIFY2(session().room().MapGrid.at(row, 8) != u'O', qPrintable(QString("row %1").arg(row)));
        }
        QCOMPARE(action("actUndo").text(), QString("&Undo no floor (8 cells)"));
        action("actUndo").trigger();
        QCOMPARE(boxText("MapRTF"), mapBefore);
        QVERIFY(!action("actUndo").isEnabled());
    }

    // A stroke over short rows, down to a last line without a line end, is taken back and made again
    // byte for byte in every box.
    void aStrokeOverShortRowsIsUndoneByteForByte() {
        program().SetGrids("OOOOO\nOOOOO\nOOOOO\nOOOOO\n", "OXXXX\nXXXXX\nXXXXX\nXXXXX", "00000\n000\n0\n00");
        program().Run();
        const QStringList before = {boxText("MapRTF"), boxText("CharRTF"), boxText("FurniRTF")};
        switchOn();
        QTest::keyClick(&stage(), Qt::Key_4);
        QTest::mouseMove(&stage(), over({2, 5}));
        QTest::mousePress(&stage(), Qt::LeftButton, {}, over({2, 5}));
        QTest::mouseMove(&stage(), over({4, 5}));
        QTest::mouseRelease(&stage(), Qt::LeftButton, {}, over({4, 5}));
        QCOMPARE(session().room().FurniGrid.at(4, 5), u'D');
        const QStringList after = {boxText("MapRTF"), boxText("CharRTF"), boxText("FurniRTF")};
        QVERIFY(after[2].endsWith("D"));
        QCOMPARE(after.mid(0, 2), before.mid(0, 2));
        action("actUndo").trigger();
        QCOMPARE((QStringList{boxText("MapRTF"), boxText("CharRTF"), boxText("FurniRTF")}), before);
        QCOMPARE(session().texts().furniText, QString(before[2]).replace("\n", "\r\n").toStdU16String());
        QCOMPARE(session().room().FurniGrid.at(4, 5), Cell());
        action("actRedo").trigger();
        QCOMPARE((QStringList{boxText("MapRTF"), boxText("CharRTF"), boxText("FurniRTF")}), after);
        QCOMPARE(session().room().FurniGrid.at(4, 5), u'D');
    }

    void theGhostIsOnTheScreenOnlyAndARefusalSaysWhy() {
        switchOn();
        QTest::keyClick(&stage(), Qt::Key_2);
        const Surface stageBefore = shown.frmMain->stage();
        const GridCell character = PoseOf(session().room())->cell;
        QTest::mouseMove(&stage(), over({2, 2}));
        QVERIFY(stage().ghostPlace());
        QVERIFY(stage().toolTip().isEmpty());
        QTest::mouseMove(&stage(), over(character));
        QVERIFY(stage().ghostPlace());
        QVERIFY2(stage().toolTip().contains("character"), qPrintable(stage().toolTip()));
        // Refused: a click changes nothing.
        const QString mapBefore = boxText("MapRTF");
        QTest::mouseClick(&stage(), Qt::LeftButton, {}, over(character));
        QCOMPARE(boxText("MapRTF"), mapBefore);
        QVERIFY(!action("actUndo").isEnabled());
        QVERIFY(shown.frmMain->stage() == stageBefore);
        QTest::keyClick(&stage(), Qt::Key_E);
        QVERIFY(!stage().ghostPlace());
    }

    void theGhostAndClicksMeetTheCellAtEveryZoom() {
        switchOn();
        QTest::keyClick(&stage(), Qt::Key_3);
        const char* zooms[] = {"actZoom2", "actZoom4", "actZoomHalf", "actZoom1"};
        const GridCell cells[] = {{3, 3}, {4, 4}, {6, 3}, {8, 5}};
        for (std::size_t k = 0; k < std::size(zooms); ++k) {
            shown.frmMain->findChild<QAction*>(zooms[k])->trigger();
            const GridCell cell = cells[k];
            QTest::mouseMove(&stage(), over(cell));
            QVERIFY2(stage().ghostPlace(), zooms[k]);
            // The ghost is the item box standing on the cell's tile, where the click puts it.
            const QPoint ghost = *stage().ghostPlace();
            QTest::mouseClick(&stage(), Qt::LeftButton, {}, over(cell));
            QVERIFY2(code(&SettingsTexts::furniText, cell) == u'I', zooms[k]);
            const Room& room = session().room();
            const int n = TileIndex(room, cell.row, cell.column);
            QCOMPARE(room.FurniX.at(n), room.TileX.at(n));
            QCOMPARE(ghost, QPoint(room.FurniX.at(n), room.FurniY.at(n)));
        }
    }

    void gridsRunRefusesHoldEditingOffWithTheReasonUntilTheyFit() {
        switchOn();
        const QString chars = boxText("CharRTF");
        program().SetGrid("CharRTF", "XX\n");
        QVERIFY(editing().isWanted());
        QVERIFY(!editing().isEditing());
        auto* reason = editing().toolStrip()->findChild<QLabel*>("editOffReason");
        QVERIFY(reason->isVisible());
        QVERIFY2(reason->text().contains("Char"), qPrintable(reason->text()));
        // A click walks, as without editing.
        QTest::mouseClick(&stage(), Qt::LeftButton, {}, over({2, 2}));
        QVERIFY(session().IsMouseWalking() || (PoseOf(session().room())->cell == GridCell{2, 2}));
        program().SetGrid("CharRTF", chars);
        QVERIFY(editing().isEditing());
        QVERIFY(!reason->isVisible());
    }

    // On a real X server (ctest runs this binary once more under on-x-server.sh): a drag by the server's
    // own pointer, fast moves and all, edits every cell it passes as one step, and ends at the release.
    void aDragOfTheServersPointerIsOneStroke() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("on a real X server only");
        }
        const QString mapBefore = boxText("MapRTF");
        startServerStroke(Qt::Key_2);
        QVERIFY(!action("actUndo").isEnabled());
        const QStringList drag = {
            "mousemove", screenAt({2, 8}), "sleep", "0.2", "mousedown", "1", "sleep", "0.2",
            "mousemove", screenAt({9, 8}), "sleep", "0.2", "mouseup",   "1", "sleep", "0.2",
            "mousemove", screenAt({4, 3}), "sleep", "0.3"};
        QCOMPARE(QProcess::execute("xdotool", drag.join(' ').split(' ')), 0);
        // The window takes the server's events once the test waits; on a loaded machine that is slow.
        QTRY_COMPARE_WITH_TIMEOUT(action("actUndo").text(), QString("&Undo no floor (8 cells)"), 10000);
        QTest::qWait(300);
        for (int row = 2; row <= 9; ++row) {
            QVERIFY2(session().room().MapGrid.at(row, 8) != u'O', qPrintable(QString("row %1").arg(row)));
        }
        // After the release the pointer moved on and edited nothing more.
        QCOMPARE(session().room().MapGrid.at(4, 3), u'O');
        QCOMPARE(action("actUndo").text(), QString("&Undo no floor (8 cells)"));
        action("actUndo").trigger();
        QCOMPARE(boxText("MapRTF"), mapBefore);
    }

    // On a real X server: a drag of the character, each cell of which builds the room again, goes on
    // over moves of the server's pointer; the window stays where it is under the pointer.
    void aDragThatRebuildsTheRoomIsOneStroke() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("on a real X server only");
        }
        startServerStroke(Qt::Key_6);
        // Along the second row, whose first five cells hold no furniture, a cell at a time.
        QStringList drag = {"mousemove", screenAt({2, 1}), "sleep", "0.2", "mousedown", "1", "sleep", "0.2"};
        for (int column = 2; column <= 5; ++column) {
            drag << "mousemove" << screenAt({2, column}) << "sleep"
                 << "0.2";
        }
        drag << "mouseup"
             << "1"
             << "sleep"
             << "0.3";
        QCOMPARE(QProcess::execute("xdotool", drag.join(' ').split(' ')), 0);
        QTRY_COMPARE_WITH_TIMEOUT(action("actUndo").text(), QString("&Undo character (5 cells)"), 10000);
        QCOMPARE(PoseOf(session().room())->cell, (GridCell{2, 5}));
        QCOMPARE(action("actUndo").text(), QString("&Undo character (5 cells)"));
        action("actUndo").trigger();
        QCOMPARE(PoseOf(session().room())->cell, (GridCell{1, 1}));
    }

    // Clicks that come while the character walks wait for the walk to end, and are made in their
    // order the moment it ends, before the key's release returns: nothing looks again later.
    void anEditDuringAnActionWaitsForItsEnd() {
        switchOn();
        QTest::keyClick(&stage(), Qt::Key_3);
        bool waited = false;
        bool clicked = false;
        EventPump& pump = program().host.pump();
        pump.onYield = [&] {
            if (clicked || session().room().IsWalking == False) {
                return;
            }
            clicked = true;
            clickCell({4, 4});
            clickCell({4, 5});
            QTest::keyClick(&stage(), Qt::Key_5);
            clickCell({4, 4});
            waited = code(&SettingsTexts::furniText, {4, 4}) == u'0' &&
                     code(&SettingsTexts::furniText, {4, 5}) == u'0';
        };
        QTest::keyClick(&stage(), Qt::Key_Down);
        pump.onYield = nullptr;
        QVERIFY(clicked);
        QVERIFY(waited);
        QCOMPARE(session().room().IsWalking, False);
        QCOMPARE(code(&SettingsTexts::furniText, {4, 4}), u'0');
        QCOMPARE(code(&SettingsTexts::furniText, {4, 5}), u'I');
        QCOMPARE(action("actUndo").text(), QString("&Undo clear furniture (1 cell)"));
        action("actUndo").trigger();
        QCOMPARE(code(&SettingsTexts::furniText, {4, 4}), u'I');
        QCOMPARE(action("actUndo").text(), QString("&Undo item box (1 cell)"));
    }
};

QTEST_MAIN(StageEditingTest)
#include "StageEditingTest.moc"
