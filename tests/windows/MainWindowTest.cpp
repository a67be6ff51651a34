// The main window: its controls and colours, the lit buttons and the Options menu under the pointer,
// the drag, the chat line, and the keys of the stage, all through real mouse and key events.
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include "ProgramFixture.h"
#include "StageView.h"

using namespace toval;

namespace {

// Where the pointer goes, and which of the lit close button, lit minimise button and Options frame
// show once it is there.
struct PointerStep {
    // In the coordinates of frmMain, because the test replays each step as a mouse move on that
    // widget.
    QPoint at;
    bool closeLit;
    bool minLit;
    bool options;
};

}  // namespace

// addColumn and QFETCH pass their values through Qt's meta type system, so a list of steps has to
// be declared there to serve as a table column. The macro specialises a Qt template and therefore
// stands outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<PointerStep>)

class MainWindowTest : public QObject, ShownRoom {
    Q_OBJECT

    QWidget* control(const char* name) { return frmMain->findChild<QWidget*>(name); }
    // Events sent to this native window take Qt's own route to the widget under the point, with
    // hit testing and mouse grab, instead of going straight to a chosen widget. Positions are then
    // those of the whole window.
    QWindow* window() { return frmMain->windowHandle(); }
    // A key press or release as the window system delivers it to the active window.
    void key(bool press, Qt::Key code, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false) {
        // The repeat flag goes through unchanged; the held key test uses it to tell the keyboard's
        // repeats from a real press or release.
        QTest::simulateEvent(window(), press, code, modifiers, QString(), autoRepeat);
    }

    // The text is read through the property system, so the control's class need not be known here.
    // control gives null for a name that does not exist and the result is used at once, so the
    // name must be a real one.
    QString caption() { return control("formcaption")->property("text").toString(); }

    // A room of 5 by 5 open cells with the character in its corner (row 1, column 1), facing right.
    void openOpenRoom() {
        // Each grid is five rows of five characters, every row closed by a newline. The second
        // grid differs from row to row only in its first character, the O that marks row 1, column
        // 1.
        program->SetGrids(QString("OOOOO\n").repeated(5), "OXXXX\n" + QString("XXXXX\n").repeated(4),
                          QString("00000\n").repeated(5));
        // The room is run in the window that is already open. The check after it makes sure
        // frmMain still points to the program's window, since the tests go on using that pointer.
        program->Run();
        QCOMPARE(program->host.frmMain(), frmMain);
        // Simulated keys are meant for the active window, so no test may send one before the
        // window has become active.
        QVERIFY(QTest::qWaitForWindowActive(frmMain));
    }

private slots:
    // Qt Test calls init before and cleanup after every test function, and again for every row of
    // a data table. Each row therefore starts with a freshly opened window, and a test may move,
    // minimise or close it without putting it back.
    void init() { open(); }
    void cleanup() { close(); }

    void isABorderlessGreyWindow() {
        QCOMPARE(frmMain->size(), QSize(720, 658));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(frmMain->frameGeometry()));
        QVERIFY(frmMain->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(frmMain->windowTitle(), QString("Toval Engine"));
        QCOMPARE(control("formcaption")->property("text").toString(), QString("Toval Engine Prototype"));
        QCOMPARE(control("mnuOptions")->property("text").toString(), QString("Options"));
        QCOMPARE(control("frmOptions")->property("title").toString(), QString("Options"));
        // The stage reports the outer size of Picture1, 705 by 553, with the border counted in.
        QCOMPARE(frmMain->stage().Width(), 705);
        QCOMPARE(frmMain->stage().Height(), 553);
    }

    void controlsSitAtTheirPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("frmOptions, moved by the load") << "frmOptions" << QRect(7, 25, 185, 104);
        QTest::newRow("Picture1") << "Picture1" << QRect(8, 48, 705, 553);
        QTest::newRow("PicRealBck") << "PicRealBck" << QRect(0, 96, 25, 33);
        QTest::newRow("txtMessage") << "txtMessage" << QRect(24, 614, 673, 17);
        QTest::newRow("Image1") << "Image1" << QRect(8, 600, 705, 44);
        QTest::newRow("mnuOptions") << "mnuOptions" << QRect(16, 25, 49, 17);
        QTest::newRow("MenuBar") << "MenuBar" << QRect(1, 25, 718, 15);
        // The hover pictures have exactly the rectangles of the plain buttons below, so a button
        // is lit by showing a second control on the same spot.
        QTest::newRow("imgMinBtnHover") << "imgMinBtnHover" << QRect(665, 3, 20, 20);
        QTest::newRow("imgCloseBtnHover") << "imgCloseBtnHover" << QRect(690, 3, 20, 20);
        QTest::newRow("imgCloseBtn") << "imgCloseBtn" << QRect(690, 3, 20, 20);
        QTest::newRow("imgMinBtn") << "imgMinBtn" << QRect(665, 3, 20, 20);
        QTest::newRow("Label2") << "Label2" << QRect(656, 0, 65, 25);
        QTest::newRow("formcaption") << "formcaption" << QRect(0, 4, 657, 17);
    }
    void controlsSitAtTheirPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        // A wrong name fails its row here; without this check the next line would use a null
        // pointer.
        QVERIFY(control(qPrintable(name)));
        QCOMPARE(control(qPrintable(name))->geometry(), geometry);
    }

    // A larger window: the stage takes what it grows by, the chat line keeps to the bottom, the
    // buttons to the right, the bands of the title and menu bars stretch.
    void controlsFollowALargerWindow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // The expected values are written as first value plus growth, 180 across and 90 down, to
        // show which part of a control takes the growth. Picture1 grows both ways, Image1 moves
        // down by 90 and widens by 180, and the buttons only move right.
        QTest::newRow("Picture1") << "Picture1" << QRect(8, 48, 705 + 180, 553 + 90);
        QTest::newRow("txtMessage") << "txtMessage" << QRect(24, 614 + 90, 673 + 180, 17);
        QTest::newRow("Image1") << "Image1" << QRect(8, 600 + 90, 705 + 180, 44);
        QTest::newRow("mnuOptions") << "mnuOptions" << QRect(16, 25, 49, 17);
        QTest::newRow("MenuBar") << "MenuBar" << QRect(1, 25, 718 + 180, 15);
        QTest::newRow("imgMinBtn") << "imgMinBtn" << QRect(665 + 180, 3, 20, 20);
        QTest::newRow("imgCloseBtnHover") << "imgCloseBtnHover" << QRect(690 + 180, 3, 20, 20);
        QTest::newRow("Label2") << "Label2" << QRect(656 + 180, 0, 65, 25);
        QTest::newRow("formcaption") << "formcaption" << QRect(0, 4, 657 + 180, 17);
        QTest::newRow("frmOptions") << "frmOptions" << QRect(7, 25, 185, 104);
    }
    void controlsFollowALargerWindow() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        // The geometry is read straight after the resize with no event loop in between, so the
        // controls must be laid out within the resize itself.
        frmMain->resize(720 + 180, 658 + 90);
        QCOMPARE(control(qPrintable(name))->geometry(), geometry);
        // Back at the first size, every control is where it was.
        frmMain->resize(720, 658);
        QCOMPARE(control("Picture1")->geometry(), QRect(8, 48, 705, 553));
        QCOMPARE(control("txtMessage")->geometry(), QRect(24, 614, 673, 17));
    }

    // The window's own edges and corner resize it (here the window follows the pointer itself, as
    // where the window system offers no resize of its own), never below its first size; a press
    // elsewhere on its surface drags it.
    void theEdgesResizeTheWindow_data() {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QRect>("geometry");  // relative to where the window was
        // An edge follows the pointer only across itself: with a travel of (50, 20) the right edge
        // takes the 50, giving 770, and ignores the 20, so the height stays 658.
        QTest::newRow("right edge") << QPoint(719, 300) << QPoint(50, 20) << QRect(0, 0, 770, 658);
        QTest::newRow("bottom edge") << QPoint(300, 657) << QPoint(20, 40) << QRect(0, 0, 720, 698);
        QTest::newRow("bottom right corner") << QPoint(719, 657) << QPoint(30, 40) << QRect(0, 0, 750, 698);
        // On the left edge the position and the width change together, so that the right edge
        // stays put: x goes down by 30 while the width rises from 720 to 750.
        QTest::newRow("left edge, outward") << QPoint(0, 300) << QPoint(-30, 0) << QRect(-30, 0, 750, 658);
        QTest::newRow("top left corner") << QPoint(1, 2) << QPoint(-10, -20) << QRect(-10, -20, 730, 678);
        QTest::newRow("right edge, inward: held at the first size")
            << QPoint(718, 300) << QPoint(-50, 0) << QRect(0, 0, 720, 658);
        // Five pixels in from the side is already surface, while the corner row above still grips
        // at (1, 2). The width of the gripping strip lies between these values.
        QTest::newRow("surface beside the edge: a drag")
            << QPoint(5, 300) << QPoint(30, 20) << QRect(30, 20, 720, 658);
    }
    void theEdgesResizeTheWindow() {
        QFETCH(QPoint, press);
        QFETCH(QPoint, by);
        QFETCH(QRect, geometry);
        // Leaves room on the screen for the rows that grow to the left and upward; the top left
        // corner row ends at (290, 180).
        frmMain->move(300, 200);
        const QRect start = frmMain->geometry();
        QTest::mousePress(window(), Qt::LeftButton, {}, press);
        // The pointer travels in two steps, for the right edge (25, 10) and then (50, 20), so the
        // last move meets a window whose resize or drag is already under way.
        QTest::mouseMove(window(), press + by / 2);
        QTest::mouseMove(window(), press + by);
        // The release is given in window coordinates, so the distance the window itself has moved
        // is taken off. For the left edge that is (0, 300) + (-30, 0) - (-30, 0), which is (0,
        // 300) again.
        QTest::mouseRelease(window(), Qt::LeftButton, {}, press + by - (frmMain->pos() - start.topLeft()));
        QCOMPARE(frmMain->geometry(), geometry.translated(start.topLeft()));
        // The stage must take the whole growth: for the right edge 770 - 720 is 50, so its width
        // becomes 755 and its height stays 553.
        QCOMPARE(control("Picture1")->size(), QSize(705, 553) + (geometry.size() - QSize(720, 658)));
    }

    // A double click on the title text maximises the window and another gives it back its place.
    void aDoubleClickOnTheTitleMaximises() {
        const QRect before = frmMain->geometry();
        QTest::mouseDClick(window(), Qt::LeftButton, {}, QPoint(100, 8));
        // The window system may report a new state only after a while, so the state is polled. The
        // geometry at the end is polled too, because it can arrive later than the state.
        QTRY_VERIFY(frmMain->isMaximized());
        QTest::mouseDClick(window(), Qt::LeftButton, {}, QPoint(100, 8));
        QTRY_VERIFY(!frmMain->isMaximized());
        QTRY_COMPARE(frmMain->geometry(), before);
    }

    // What the window shows at points where one control decides the colour.
    void colours_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("title bar outline") << QPoint(0, 0) << QColor(0, 0, 0);
        QTest::newRow("light band") << QPoint(300, 2) << QColor(192, 192, 192);
        QTest::newRow("mid band over the light one") << QPoint(5, 9) << QColor(128, 128, 128);
        // The title text covers y from 4 to 20, so this point lies on its last row and shows that
        // the band is painted over the text.
        QTest::newRow("dark band over the title text") << QPoint(5, 20) << QColor(64, 64, 64);
        // The title text reaches x 656, so the outline at 655 also has to be painted over it.
        QTest::newRow("button area outline") << QPoint(655, 10) << QColor(0, 0, 0);
        QTest::newRow("upper red band") << QPoint(658, 4) << QColor(192, 0, 0);
        QTest::newRow("lower red band") << QPoint(658, 20) << QColor(128, 0, 0);
        QTest::newRow("menu bar") << QPoint(300, 30) << QColor(192, 192, 192);
        QTest::newRow("content outline") << QPoint(0, 300) << QColor(0, 0, 0);
        QTest::newRow("window surface") << QPoint(4, 300) << QColor(128, 128, 128);
        QTest::newRow("stage, left of the room") << QPoint(30, 560) << QColor(0, 0, 0);
    }
    void colours() {
        QFETCH(QPoint, at);
        QFETCH(QColor, colour);
        // grab renders the window and its children into an image, so other windows on the screen
        // cannot change the colours read.
        QCOMPARE(frmMain->grab().toImage().pixelColor(at), colour);
    }

    void theTitleTextIsDarkRed() {
        const QImage title = control("formcaption")->grab().toImage();
        int darkRed = 0;
        for (int y = 0; y < title.height(); ++y) {
            for (int x = 0; x < title.width(); ++x)
                darkRed += title.pixelColor(x, y) == QColor(128, 0, 0);
        }
        // Only pixels of exactly this red are counted. Smoothed edges of letters blend with the
        // background and fall out, and fonts differ between machines, so the test asks for a lower
        // bound and not for an exact number.
        QVERIFY(darkRed > 20);
    }

    void pointerLightsButtonsAndOpensOptions_data() {
        QTest::addColumn<QList<PointerStep>>("steps");
        // The close button spans x 690 to 709 and the minimise button 665 to 684, so 687 falls
        // between them, where only Label2 lies.
        const QPoint closeBtn(700, 13), minBtn(675, 13), gap(687, 13), stage(300, 300), menuBar(300, 30);
        const QPoint options(30, 32), surface(4, 300), optionsFrame(100, 80);
        QTest::newRow("close, then stage")
            << QList<PointerStep>{{closeBtn, true, false, false}, {stage, false, false, false}};
        QTest::newRow("close, across Label2, minimise") << QList<PointerStep>{
            {closeBtn, true, false, false}, {gap, false, false, false}, {minBtn, false, true, false}};
        QTest::newRow("minimise, then window surface")
            << QList<PointerStep>{{minBtn, false, true, false}, {surface, false, false, false}};
        // The Options frame lies over part of the stage: (100, 80) is inside both rectangles. The
        // frame has to stay open there and close only once the pointer reaches the uncovered
        // stage.
        QTest::newRow("Options, then stage") << QList<PointerStep>{
            {options, false, false, true}, {optionsFrame, false, false, true}, {stage, false, false, false}};
        QTest::newRow("Options, then menu bar")
            << QList<PointerStep>{{options, false, false, true}, {menuBar, false, false, false}};
        // Moving onto the title buttons does not close the Options frame, so here a lit button and
        // the open frame show at the same time.
        QTest::newRow("Options stay over Label2") << QList<PointerStep>{
            {options, false, false, true}, {closeBtn, true, false, true}, {gap, false, false, true}};
    }
    void pointerLightsButtonsAndOpensOptions() {
        QFETCH(QList<PointerStep>, steps);
        // The steps of a row share one window, so each expectation depends on the steps before it:
        // the same gap point shows the Options frame in one row and not in another.
        for (const PointerStep& step : steps) {
            QTest::mouseMove(frmMain, step.at);
            QCOMPARE(control("imgCloseBtnHover")->isVisible(), step.closeLit);
            QCOMPARE(control("imgMinBtnHover")->isVisible(), step.minLit);
            QCOMPARE(control("frmOptions")->isVisible(), step.options);
        }
    }

    void theLitCloseButtonUnloadsTheWindow() {
        QPointer<MainWindow> window = frmMain;
        // The click goes straight to the plain button, without the pointer having lit it first,
        // and must leave the window loaded.
        QTest::mouseClick(control("imgCloseBtn"), Qt::LeftButton);  // not lit: nothing
        QCOMPARE(program->host.frmMain(), frmMain);
        QTest::mouseMove(frmMain, QPoint(700, 13));
        // The local pointer hides the member function of the same name, hence the this. The click
        // is sent through the window, so it lands on whatever control is on top at that point, now
        // the lit one.
        QTest::mouseClick(this->window(), Qt::LeftButton, {}, QPoint(700, 13));
        QVERIFY(!program->host.frmMain());
        // The program lets go of the window at once, but the object may be deleted only when
        // events run next. QPointer turns null at that moment, so it can be polled safely.
        QTRY_VERIFY(window.isNull());
    }

    void theLitMinimiseButtonMinimises() {
        QTest::mouseMove(frmMain, QPoint(675, 13));
        QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(675, 13));
        QVERIFY(frmMain->isMinimized());
        // A minimised window stays loaded, unlike one that is closed.
        QCOMPARE(program->host.frmMain(), frmMain);
    }

    void dragging_data() {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<bool>("moves");
        QTest::newRow("title text") << QPoint(100, 8) << true;
        // The dark band covers the text at this height, yet a press there must still drag the
        // window.
        QTest::newRow("title text under the dark band") << QPoint(100, 20) << true;
        QTest::newRow("window surface") << QPoint(4, 300) << true;
        QTest::newRow("menu bar") << QPoint(300, 30) << false;
        QTest::newRow("Options label") << QPoint(20, 30) << false;
        QTest::newRow("button area") << QPoint(687, 13) << false;
        QTest::newRow("stage") << QPoint(300, 300) << false;
    }
    void dragging() {
        QFETCH(QPoint, press);
        QFETCH(bool, moves);
        const QPoint start = frmMain->pos();
        const QPoint by(30, 20);
        QTest::mousePress(window(), Qt::LeftButton, {}, press);
        QTest::mouseMove(window(), press + by);
        // The release where the pointer is, in the coordinates of the window wherever it now is.
        QTest::mouseRelease(window(), Qt::LeftButton, {}, press + by - (frmMain->pos() - start));
        // In the rows that do not drag, the window has moved by nothing, so the release falls at
        // press + by and the position must be the first one.
        QCOMPARE(frmMain->pos(), moves ? start + by : start);
    }

    void aClickOnTheStageTakesTheKeyboardBack() {
        // Puts the keyboard in the chat line first; otherwise the stage could hold the focus
        // already and the next click would prove nothing.
        QTest::mouseClick(control("txtMessage"), Qt::LeftButton);
        QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(300, 300));
        QCOMPARE(QApplication::focusWidget(), &frmMain->stageView());
        key(true, Qt::Key_Up);
        // The key is not released, because the release would hand the buffer on and empty it.
        QCOMPARE(frmMain->keyBuffer(), std::string("38;"));
    }

    void keysReachTheBufferAsTheirCodes_data() {
        // Keys and modifiers travel as plain integers, which need no meta type of their own, and
        // are turned back into Qt's types in the test.
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("buffer");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "13;";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "13;";
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << "37;";
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << "38;";
        QTest::newRow("Right") << int(Qt::Key_Right) << 0 << "39;";
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << "40;";
        QTest::newRow("keypad Up without Num Lock") << int(Qt::Key_Up) << int(Qt::KeypadModifier) << "38;";
        QTest::newRow("Shift") << int(Qt::Key_Shift) << 0 << "16;";
        QTest::newRow("A") << int(Qt::Key_A) << 0 << "65;";
        QTest::newRow("7") << int(Qt::Key_7) << 0 << "55;";
        // The code belongs to the key and not to the character: Qt reports a shifted 1 as an
        // exclamation mark, and the buffer still gets 49. The keypad digits, in contrast, have
        // codes of their own, such as 104 for the 8.
        QTest::newRow("shifted 1") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << "49;";
        QTest::newRow("keypad 8") << int(Qt::Key_8) << int(Qt::KeypadModifier) << "104;";
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << "112;";
        // A key with no code is not dropped; it leaves an entry of 0.
        QTest::newRow("a key without a code") << int(Qt::Key_LaunchMail) << 0 << "0;";
    }
    void keysReachTheBufferAsTheirCodes() {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(QString, buffer);
        key(true, Qt::Key(qtKey), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QString::fromStdString(frmMain->keyBuffer()), buffer);
    }

    void aChordIsDispatchedAtTheFirstRelease() {
        // From its corner the character steps one grid diagonal, to row 2, column 2, facing the
        // chord's second key.
        key(true, Qt::Key_Right);
        key(true, Qt::Key_Down);
        QCOMPARE(frmMain->keyBuffer(), std::string("39;40;"));
        // The first release of either key hands on the whole buffer, both codes together, which
        // makes one diagonal step out of two straight ones.
        key(false, Qt::Key_Right);
        QVERIFY(frmMain->keyBuffer().empty());
        QCOMPARE(caption(), QString("Y=2 X=2"));
        // QCOMPARE wants the same type on both sides, so the enumerator is converted to the type
        // of the field.
        QCOMPARE(program->room.Facing, std::int32_t(FacingDown));
        // The other key's release finds nothing left to do.
        key(false, Qt::Key_Down);
        QCOMPARE(caption(), QString("Y=2 X=2"));
        QCOMPARE(program->room.IsDispatching, False);
    }

    void aHeldKeyWalksOnceAtItsRealRelease() {
        openOpenRoom();
        key(true, Qt::Key_Down);
        for (int i = 0; i < 3; ++i) {
            // A held key arrives as pairs of release and press, both flagged as repeats. A flagged
            // release must not start the walk, or the character would move while the key is still
            // down.
            key(false, Qt::Key_Down, {}, true);
            key(true, Qt::Key_Down, {}, true);
        }
        // One real press and three repeats leave four entries, yet the release below makes a
        // single step, from row 1 to row 2.
        QCOMPARE(frmMain->keyBuffer(), std::string("40;40;40;40;"));
        QCOMPARE(program->room.Facing, std::int32_t(FacingRight));  // nothing moved yet
        key(false, Qt::Key_Down);
        QVERIFY(frmMain->keyBuffer().empty());
        QCOMPARE(caption(), QString("Y=2 X=1"));
        QCOMPARE(program->room.Facing, std::int32_t(FacingDown));
    }

    void closingTheWindowDuringAWalk() {
        openOpenRoom();
        QPointer<MainWindow> window = frmMain;
        // The close is asked for as the key comes up, so it arrives while the walk lets events run.
        struct CloseAtRelease : QObject {
            MainWindow* window;
            explicit CloseAtRelease(MainWindow* w) : window(w) {}
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::KeyRelease) {
                    // A timer of zero fires the next time events are processed. The filter sees
                    // the release before the stage does, so the close is already waiting when the
                    // walk begins. With the window as its context, the timer lapses if the window
                    // is destroyed first.
                    QTimer::singleShot(0, window, &QWidget::close);
                }
                return false;
            }
        } closer(frmMain);
        // The filter sits on the stage view because that is the widget the keys are delivered to.
        frmMain->stageView().installEventFilter(&closer);
        key(true, Qt::Key_Down);
        key(false, Qt::Key_Down);
        // The release returns only after the walk has ended, so these checks need no waiting. The
        // room outlives its window, and both of its flags must be cleared although the walk was
        // cut short.
        QVERIFY(!program->host.frmMain());
        QCOMPARE(program->room.IsWalking, False);
        QCOMPARE(program->room.IsDispatching, False);
        QTRY_VERIFY(window.isNull());
        // The window has been destroyed, so the fixture's pointer is cleared before cleanup runs,
        // as it would otherwise point to a deleted object.
        frmMain = nullptr;
    }

    void theStageShowsItsSurfaceAtARefresh() {
        StageView& stage = frmMain->stageView();
        int paints = 0;
        struct PaintCounter : QObject {
            int& count;
            explicit PaintCounter(int& c) : count(c) {}
            bool eventFilter(QObject*, QEvent* event) override {
                count += event->type() == QEvent::Paint;
                return false;
            }
        } counter(paints);
        stage.installEventFilter(&counter);

        SetPixel(*program->host.Stage(), 10, 20, 0x0000FF);  // red, as 0x00BBGGRR
        // Gives any pending repaint its chance to run, so that the zero below shows that drawing
        // on the surface alone repaints nothing.
        QCoreApplication::processEvents();
        QCOMPARE(paints, 0);
        program->host.RefreshStage();
        // No events are processed after the refresh, so the paint must happen within the call. The
        // count is checked before the grab, which makes the stage paint once more.
        QCOMPARE(paints, 1);
        // The stage's drawing area starts inside its 2-pixel border.
        QCOMPARE(stage.grab().toImage().pixelColor(12, 22), QColor(255, 0, 0));
    }

    // The screen already shows the rest of the stage, so a refresh paints only what was drawn since
    // the last one, and nothing when nothing was.
    void aRefreshPaintsWhatWasDrawnSinceTheLast() {
        StageView& stage = frmMain->stageView();
        QList<QRect> painted;
        struct PaintRecorder : QObject {
            QList<QRect>& rects;
            explicit PaintRecorder(QList<QRect>& r) : rects(r) {}
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint) {
                    rects.append(static_cast<QPaintEvent*>(event)->rect());
                }
                return false;
            }
        } recorder(painted);
        // Clears out earlier drawing before the recorder is installed; otherwise the first
        // recorded rectangle would include it.
        program->host.RefreshStage();  // whatever the room's build left
        stage.installEventFilter(&recorder);

        SetPixel(*program->host.Stage(), 10, 20, 0x0000FF);
        SetPixel(*program->host.Stage(), 30, 25, 0x00FF00);
        program->host.RefreshStage();
        program->host.RefreshStage();
        // One rectangle encloses both pixels: (10, 20) and (30, 25), each moved by the 2-pixel
        // border, give the corners (12, 22) and (32, 27), both included. The single entry also
        // shows that the second refresh painted nothing. The comparison has to come before the
        // grab, whose own painting would be recorded as well.
        QCOMPARE(painted, QList<QRect>{QRect(QPoint(12, 22), QPoint(32, 27))});
        const QImage shown = stage.grab().toImage();
        QCOMPARE(shown.pixelColor(12, 22), QColor(255, 0, 0));
        QCOMPARE(shown.pixelColor(32, 27), QColor(0, 255, 0));
    }
};

// Creates the QApplication the widgets need and runs the private slots as tests, with each _data
// slot filling the table of its namesake. The moc output is included below because the class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
