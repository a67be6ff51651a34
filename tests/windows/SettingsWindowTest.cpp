// The settings window: what its load fills in, the tile choice, and "Run" opening, refusing and
// reopening the room.
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include "DefaultRoom.h"
#include "Loading.h"
#include "ProgramFixture.h"
#include "Sprites.h"
#include "StageView.h"

using namespace toval;

// Each test gets a program of its own from init, so no text, tile choice or open room carries over
// to the next. Controls are found by object name through settingsControl, and the tests act on
// them with real key and mouse events or go through the fixture's SetGrid, Run and RunRoom. A test
// that needs the room calls RunRoom first, because the window it returns is what the later checks
// read. Expected pixels are not stored anywhere: stages are compared with stages from the same
// test, or with the loaded tile sprites.
class SettingsWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgram> program;

private slots:
    void init() { program = std::make_unique<TestProgram>(); }
    // Without this reset, the assignment in init would build the next program before destroying
    // the previous one, and two would exist at once.
    void cleanup() { program.reset(); }

    void opensWithTheDefaultRoom() {
        SettingsWindow& w = program->frmSettings;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The title is read from the QWindow, which holds the text as shown; windowTitle() would
        // also give back a "[*]" modified marker if the title has one.
        QCOMPARE(w.windowHandle()->title(), QString("Toval Engine [Settings]"));
        // The client area below the menu bar keeps its size; the window grows by the bar's height.
        const QWidget* client = w.centralWidget();
        QCOMPARE(client->size(), QSize(440, 387));
        // QRect::bottom() is top + height - 1, so the first row below the menu bar is one further
        // down.
        QCOMPARE(client->geometry().top(), w.menuBar()->geometry().bottom() + 1);
        QCOMPARE(w.size(), QSize(440, 387 + w.menuBar()->height()));
        // Equal minimum and maximum sizes are what stop the user from resizing the window.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

        // Each box holds its ten lines, each followed by a line end, which "Run" reads as CR LF.
        const SettingsTexts defaults = DefaultSettingsTexts();
        const std::pair<const char*, std::u16string> boxes[] = {
            {"MapRTF", defaults.mapText}, {"CharRTF", defaults.charText}, {"FurniRTF", defaults.furniText}};
        for (const auto& [name, expected] : boxes) {
            const QString text = program->settingsControl<QPlainTextEdit>(name)->toPlainText();
            // Ten line ends with the last character among them mean ten full lines and an empty
            // one after them; a missing final line end would give nine.
            QCOMPARE(text.count('\n'), 10);
            QVERIFY(text.endsWith('\n'));
            QVERIFY(ToCrLf(text.toStdU16String()) == expected);
        }
        QCOMPARE(program->settingsControl<QLineEdit>("Text1")->text(), QString("26,26,26"));

        // The account box starts empty, showing "Guest", and takes 32 characters at most.
        auto* account = program->settingsControl<QLineEdit>("txtAccount");
        QCOMPARE(account->text(), QString());
        QCOMPARE(account->placeholderText(), QString("Guest"));
        account->setFocus();
        QTest::keyClicks(account, "abcdefghijabcdefghijabcdefghijabcdefghij");
        // Forty characters are typed and the first 32 stay: three times "abcdefghij", then "ab".
        // The rest is dropped rather than replacing earlier text.
        QCOMPARE(account->text(), QString("abcdefghijabcdefghijabcdefghijab"));
    }

    void offersSixTilesWithYellowChosen() {
        const char* captions[] = {"Gray Tile",  "Red Tile",   "BlueTile",
                                  "YellowTile", "Green Tile", "Gray White"};
        for (int i = 0; i < 6; ++i) {
            auto* option = program->settingsControl<QToolButton>(qPrintable(QString("optTile%1").arg(i)));
            QVERIFY(option);
            QCOMPARE(option->text(), QString(captions[i]));
            // Checking all six against i == 3 also proves that exactly one tile is chosen.
            QCOMPARE(option->isChecked(), i == 3);
            QCOMPARE(option->iconSize(), QSize(54, 30));
        }
    }

    // Each row runs as a test of its own under its control's name, with a new program. Left and
    // top count from the control's parent, as geometry() does, so Frame1 and Frame2 can both sit
    // at 120, 120.
    void controlsSitAtTheirPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");  // left, top, width, height in the window's layout unit
        QTest::newRow("Frame1") << "Frame1" << QRect(120, 120, 6375, 5535);
        QTest::newRow("Frame2") << "Frame2" << QRect(120, 120, 1335, 4695);
        QTest::newRow("optTile0") << "optTile0" << QRect(120, 240, 1095, 735);
        QTest::newRow("optTile5") << "optTile5" << QRect(120, 240 + 720 * 5, 1095, 735);
        QTest::newRow("Frame3") << "Frame3" << QRect(1440, 120, 2175, 4695);
        QTest::newRow("MapRTF") << "MapRTF" << QRect(120, 480, 1935, 1335);
        QTest::newRow("CharRTF") << "CharRTF" << QRect(120, 2040, 1935, 1095);
        QTest::newRow("FurniRTF") << "FurniRTF" << QRect(120, 3360, 1935, 1215);
        QTest::newRow("Label2") << "Label2" << QRect(120, 3120, 1935, 255);
        QTest::newRow("Frame5") << "Frame5" << QRect(3720, 120, 2535, 855);
        QTest::newRow("Text1") << "Text1" << QRect(120, 480, 2295, 285);
        QTest::newRow("Frame6") << "Frame6" << QRect(3720, 1080, 2535, 1935);
        QTest::newRow("Picture2") << "Picture2" << QRect(120, 240, 615, 1575);
        QTest::newRow("Frame7") << "Frame7" << QRect(3720, 3120, 2535, 1935);
        QTest::newRow("Image1") << "Image1" << QRect(240, 360, 810, 840);
        QTest::newRow("Image2") << "Image2" << QRect(1440, 360, 855, 885);
        QTest::newRow("Label3") << "Label3" << QRect(120, 1580, 1095, 255);
        QTest::newRow("Frame4") << "Frame4" << QRect(120, 4800, 3495, 615);
        QTest::newRow("Label5") << "Label5" << QRect(120, 260, 1695, 255);
        QTest::newRow("txtAccount") << "txtAccount" << QRect(720, 240, 2655, 285);
        QTest::newRow("Command1") << "Command1" << QRect(3720, 5160, 2535, 255);
    }
    void controlsSitAtTheirPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        // Fifteen layout units make one pixel: a width of 1335 gives 89. Each number is rounded by
        // itself, which matters for the tops of Label3 (1580 / 15 = 105.33, so 105) and Label5
        // (260 / 15 = 17.33, so 17).
        const auto pixels = [](int t) { return qRound(t / 15.0); };
        const QWidget* control = program->settingsControl<QWidget>(qPrintable(name));
        QVERIFY(control);
        QCOMPARE(control->geometry(),
                 QRect(pixels(twips.x()), pixels(twips.y()), pixels(twips.width()), pixels(twips.height())));
    }

    void runOpensTheRoomWithTheStageFocused() {
        MainWindow& frmMain = program->RunRoom();
        QVERIFY(frmMain.isVisible());
        QCOMPARE(program->room.SettingsInvalid, False);
        QVERIFY(program->messages.empty());
        // The addresses are compared, not the pixels: the host must draw on this window's own
        // surface, and an equal copy would not do.
        QVERIFY(program->host.Stage() == &frmMain.stage());
        QCOMPARE(QApplication::focusWidget(), &frmMain.stageView());
        QCOMPARE(frmMain.findChild<QWidget*>("frmOptions")->pos(), QPoint(7, 25));
        for (const char* hidden : {"frmOptions", "imgCloseBtnHover", "imgMinBtnHover"}) {
            QVERIFY2(!frmMain.findChild<QWidget*>(hidden)->isVisible(), hidden);
        }
        // The settings window stays open beside it.
        QVERIFY(program->frmSettings.isVisible());
    }

    void aBadRunLeavesThePreviousRoom() {
        MainWindow& frmMain = program->RunRoom();
        const Surface before = frmMain.stage();
        program->SetGrid("CharRTF", "OXXXXXXXXX\n");  // one column short of the Map
        program->Run();
        // The opening run adds no message, so the single one here belongs to the refused run.
        QCOMPARE(program->messages.size(), std::size_t(1));
        QCOMPARE(program->messages[0].text, QString(MismatchMessage));
        QVERIFY(program->messages[0].icon == MessageIcon::None);
        QCOMPARE(program->room.SettingsInvalid, True);
        // The same address means the refused run neither closed the window nor put another in its
        // place.
        QCOMPARE(program->host.frmMain(), &frmMain);
        QVERIFY(frmMain.isVisible());
        QVERIFY(frmMain.stage() == before);
    }

    void aTileChoiceCountsFromTheNextRun() {
        // A tile shows on the stage by the colour of the middle of its face.
        const auto tilesIn = [](const Surface& stage, const Surface& tile) {
            // 27, 15 is the middle of a 54 by 30 tile, the size the option buttons show. The count
            // below is of pixels in this colour, not of tiles.
            const Color face = GetPixel(tile, 27, 15);
            int count = 0;
            for (int y = 0; y < stage.areaHeight(); ++y) {
                for (int x = 0; x < stage.areaWidth(); ++x)
                    count += GetPixel(stage, x, y) == face;
            }
            return count;
        };
        const Surface yellow = LoadSpriteSurface("YellowTile");
        const Surface red = LoadSpriteSurface("RedTile");
        MainWindow& frmMain = program->RunRoom();
        const Surface yellowRoom = frmMain.stage();
        QVERIFY(tilesIn(yellowRoom, yellow) > 0);
        // Zero here shows that nothing else in the room has the red face's colour, so the red
        // pixels counted after the second run can only come from tiles.
        QCOMPARE(tilesIn(yellowRoom, red), 0);

        QTest::mouseClick(program->settingsControl<QToolButton>("optTile1"), Qt::LeftButton);
        QVERIFY(program->settingsControl<QToolButton>("optTile1")->isChecked());
        QVERIFY(!program->settingsControl<QToolButton>("optTile3")->isChecked());
        // The click changes the host's sprite at once, while the stage keeps its yellow picture
        // until "Run" draws it again.
        QVERIFY(program->host.Sprites().picTile1 == red);
        QVERIFY(frmMain.stage() == yellowRoom);

        program->Run();
        QCOMPARE(tilesIn(frmMain.stage(), yellow), 0);
        // Equal pixel counts show that every visible bit of yellow face turned red, with none lost
        // or added.
        QCOMPARE(tilesIn(frmMain.stage(), red), tilesIn(yellowRoom, yellow));
    }

    void closingTheRoomAndRunningAgain() {
        // A QPointer turns null when its window is deleted, which lets the test see the deletion
        // without touching a dead object.
        QPointer<MainWindow> first = &program->RunRoom();
        const Surface room = first->stage();
        // Set by hand to stand for a walk in progress, which closing the window has to end.
        program->room.IsWalking = True;
        first->close();
        QCOMPARE(program->room.IsWalking, False);
        QVERIFY(!program->host.frmMain());
        QVERIFY(!program->host.Stage());
        QVERIFY(!program->host.Snapshot());
        QVERIFY(program->frmSettings.isVisible());
        // The host's pointers are already null when close() returns, but the window itself may be
        // deleted later from the event loop, so this check keeps the loop running and tries again.
        QTRY_VERIFY(first.isNull());

        // A new window, the room built again on its new stage.
        MainWindow& second = program->RunRoom();
        QVERIFY(second.isVisible());
        QVERIFY(second.stage() == room);
        QCOMPARE(QApplication::focusWidget(), &second.stageView());
    }

    void closingTheSettingsEndsTheProgram() {
        MainWindow& frmMain = program->RunRoom();
        // A zero timer fires only once exec() below is running. Closing the window before that
        // would ask a loop that has not started to quit.
        QTimer::singleShot(0, &program->frmSettings, &QWidget::close);
        // Should the program go on, the test fails instead of waiting for ever.
        QTimer guard;
        guard.setSingleShot(true);
        // Exit code 1 makes exec() return something other than 0, so a program still running after
        // ten seconds fails the comparison below.
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!frmMain.isVisible());
        QVERIFY(!program->frmSettings.isVisible());
    }
};

// The macro makes the application object and runs the private slots as tests, with init and
// cleanup around each test and each data row. The .moc file has to be included after it because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(SettingsWindowTest)
#include "SettingsWindowTest.moc"
