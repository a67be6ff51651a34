// Talking in the room through real key and mouse events: the chat line, the Account box's name, the
// bubbles over the character on the screen only, and the chat log window. The chat's clock is the
// test's, so bubbles stand and fade when the test says.
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "ChatLogWindow.h"
#include "ChatTime.h"
#include "Controls.h"
#include "ImageLoading.h"
#include "ProgramFixture.h"
#include "StageChat.h"
#include "StageView.h"

using namespace toval;

namespace {

// The paint events of a widget: the region each one painted.
struct PaintRecorder : QObject {
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

}  // namespace

class ChatWindowTest : public QObject, ShownRoom {
    Q_OBJECT

    ChatClock now_ = 100000;

    QLineEdit* line() { return frmMain->findChild<QLineEdit*>("txtMessage"); }
    StageView& stage() { return frmMain->stageView(); }
    const Chat& chat() { return program->session.chat(); }
    QString caption() { return frmMain->findChild<QWidget*>("formcaption")->property("text").toString(); }

    // Types a line in the chat line, which has the keyboard, and presses Enter.
    void say(const QString& text) {
        line()->setFocus();
        line()->setText(text);
        QTest::keyClick(line(), Qt::Key_Return);
    }
    // The clock moves on and the bubbles follow it, as the timer would have them.
    void at(ChatClock moment) {
        now_ = moment;
        frmMain->chat().Refresh();
    }
    // Every bubble's rectangle in the stage widget.
    QRegion bubbleRegion() {
        QRegion region;
        for (const PlacedBubble& b : stage().bubbles()) {
            region += b.covers.translated(SurfaceView::Border, SurfaceView::Border);
        }
        return region;
    }

private slots:
    void init() {
        SetChatClock([this] { return now_; });
        open();
    }
    void cleanup() {
        close();
        SetChatClock(nullptr);
    }

    void enterSaysTheTrimmedLineAndEmptiesIt() {
        QTest::mouseClick(line(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), line());
        QTest::keyClicks(line(), "  hello there ");
        QTest::keyClick(line(), Qt::Key_Return);
        QCOMPARE(line()->text(), QString());
        QCOMPARE(chat().log().size(), std::size_t(1));
        QVERIFY(chat().log().back().text == u"hello there");
        QVERIFY(chat().log().back().name == u"Guest");
        QVERIFY(program->messages.empty());  // no box about chat any more
        QCOMPARE(stage().bubbles().size(), std::size_t(1));
        // The keypad's Enter says too; a blank line says nothing and is emptied.
        QTest::keyClicks(line(), "again");
        QTest::keyClick(line(), Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClicks(line(), "    ");
        QTest::keyClick(line(), Qt::Key_Return);
        QCOMPARE(line()->text(), QString());
        QCOMPARE(chat().log().size(), std::size_t(2));
    }

    void keysTypedInTheLineNeverReachTheStage() {
        const Room before = program->session.room();
        QTest::mouseClick(line(), Qt::LeftButton);
        for (const Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_A,
                                Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(line(), k);
        }
        QTest::keyClick(frmMain, Qt::Key_Return);
        const Room& after = program->session.room();
        QVERIFY(frmMain->keyBuffer().empty());
        QCOMPARE(after.CharX, before.CharX);
        QCOMPARE(after.CharY, before.CharY);
        QCOMPARE(after.Facing, before.Facing);
        QCOMPARE(after.IsDrinking, False);
        QCOMPARE(caption(), QString("Toval Engine Prototype"));
    }

    void enterInTheLineNeverDrinks() {
        // On the cell in front of the drink machine of row 6, column 2, turned toward it: Enter on the
        // stage would drink.
        Room& room = program->session.room();
        const int k = TileIndex(room, 6, 3);
        const QPoint front(room.TileX.at(k) + 26, room.TileY.at(k) + 14);
        QTest::mouseClick(frmMain->windowHandle(), Qt::LeftButton, {},
                          stage().mapTo(frmMain, front + QPoint(SurfaceView::Border, SurfaceView::Border)));
        QTRY_VERIFY_WITH_TIMEOUT(!program->session.IsMouseWalking(), 20000);
        QTest::keyClick(&stage(), Qt::Key_Left);
        QTRY_COMPARE(room.IsWalking, False);
        QCOMPARE(room.Facing, FacingLeft);
        QCOMPARE(room.IsDrinking, False);

        say("cheers");
        QCOMPARE(room.IsDrinking, False);
        QVERIFY(frmMain->keyBuffer().empty());
        QCOMPARE(chat().log().size(), std::size_t(1));
        // The same Enter on the stage drinks.
        QTest::keyClick(&stage(), Qt::Key_Return);
        QCOMPARE(room.IsDrinking, True);
    }

    void escapeAndAClickOnTheStageHandTheKeyboardBack() {
        QTest::mouseClick(line(), Qt::LeftButton);
        QTest::keyClicks(line(), "half a thought");
        QTest::keyClick(line(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), &stage());
        QCOMPARE(line()->text(), QString("half a thought"));  // kept for later
        QTest::keyPress(&stage(), Qt::Key_Down);
        QCOMPARE(frmMain->keyBuffer(), std::string("40;"));
        QTest::keyRelease(&stage(), Qt::Key_Down);

        QTest::mouseClick(line(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), line());
        QTest::mouseClick(frmMain->windowHandle(), Qt::LeftButton, {}, stage().mapTo(frmMain, QPoint(5, 5)));
        QCOMPARE(QApplication::focusWidget(), &stage());
    }

    void aLineTooLongSaysItWillBeCutThenIsCut() {
        auto* note = frmMain->findChild<QLabel*>("lblChatCut");
        QVERIFY(note);
        line()->setFocus();
        line()->setText(QString(200, 'a'));
        QVERIFY(!note->isVisible());
        QTest::keyClick(line(), Qt::Key_B);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QString("201 characters: cut at 200"));
        QTest::keyClick(line(), Qt::Key_Return);
        QVERIFY(!note->isVisible());
        QCOMPARE(QString::fromStdU16String(chat().log().back().text), QString(200, 'a') + QChar(0x2026));

        // A megabyte pasted: the line holds what it can, the note says so, Enter says 200 characters.
        QApplication::clipboard()->setText(QString(1024 * 1024, 'x'));
        line()->paste();
        QVERIFY(note->isVisible());
        QTest::keyClick(line(), Qt::Key_Return);
        QCOMPARE(chat().log().back().text.size(), std::size_t(201));
    }

    void bubblesStackFollowAndFadeOnTheTestsClock() {
        say("one");
        at(now_ + 10);
        say("two");
        QCOMPARE(stage().bubbles().size(), std::size_t(2));
        QCOMPARE(stage().bubbles()[0].serial, chat().log().size());  // the newest sits lowest
        QVERIFY(stage().bubbles()[1].body.bottom() < stage().bubbles()[0].body.top());
        const std::optional<QPoint> head = HeadInView(program->session, stage());
        QVERIFY(head);
        QCOMPARE(stage().bubbles()[0].tailTip, *head - QPoint(0, 1));

        // The character walks down: the bubbles go with its head.
        QTest::keyClick(&stage(), Qt::Key_Down);
        QTRY_COMPARE(program->session.room().IsWalking, False);
        const std::optional<QPoint> moved = HeadInView(program->session, stage());
        QVERIFY(moved != head);
        QCOMPARE(stage().bubbles()[0].tailTip, *moved - QPoint(0, 1));

        // "one" stands 4000 + 3 x 40 ms from when it was said, then fades.
        const ChatClock said = chat().log().front().at;
        at(said + 4119);
        QCOMPARE(stage().bubbles()[1].opacity, 1.0);
        const QRect place = stage().bubbles()[1].body;
        at(said + 4120 + 100);
        QVERIFY(stage().bubbles()[1].opacity < 1.0);
        QCOMPARE(stage().bubbles()[1].body, place);  // fading, it does not move
        at(said + 4120 + 250);
        QCOMPARE(stage().bubbles().size(), std::size_t(1));
        at(said + 10 + 4120 + 250);
        QVERIFY(stage().bubbles().empty());
    }

    void inALargeRoomTheBubblesSitOverTheHeadWhereTheViewShowsIt() {
        // A 60 x 60 room, the character in its middle: the view opens on it and follows its walk.
        QString map, chars, furniture;
        for (int row = 1; row <= 60; ++row) {
            map += QString(60, 'O') + '\n';
            chars += (row == 30 ? QString(29, 'X') + 'O' + QString(30, 'X') : QString(60, 'X')) + '\n';
            furniture += QString(60, '0') + '\n';
        }
        program->SetGrid("MapRTF", map);
        program->SetGrid("CharRTF", chars);
        program->SetGrid("FurniRTF", furniture);
        frmMain = &program->RunRoom();
        stage().setFocus();
        for (int i = 0; i < 15; ++i) {
            QTest::keyClick(&stage(), Qt::Key_Right);
            QTRY_COMPARE(program->session.room().IsWalking, False);
        }
        const ViewFrame& frame = program->session.view().frame;
        QVERIFY(frame.cameraX > 0);  // the view went along, away from the first stage

        say("far from the door");
        const Room& room = program->session.room();
        const auto headOnScreen = [&] {
            return QPoint(room.CharX + room.CharWidth / 2 - frame.cameraX, room.CharY - frame.cameraY);
        };
        QCOMPARE(HeadInView(program->session, stage()), std::optional<QPoint>(headOnScreen()));
        QCOMPARE(stage().bubbles().size(), std::size_t(1));
        QCOMPARE(stage().bubbles()[0].tailTip, headOnScreen() - QPoint(0, 1));
        // On the screen, over the room's picture where the view shows it.
        QApplication::processEvents();
        const QImage screen = stage().grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Inside the body's edge, left of its text: the bubble's light fill over the floor's green.
        const QRect body = stage().bubbles()[0].body.translated(SurfaceView::Border, SurfaceView::Border);
        QVERIFY(QColor(screen.pixel(body.left() + 2, body.center().y())).lightness() > 200);

        // A pan that leaves the head at the view's left edge: the bubble moves in, whole.
        program->session.MoveCameraTo(room.CharX + room.CharWidth / 2 - 3, room.CharY - 300);
        frmMain->chat().Refresh();
        const PlacedBubble& moved = stage().bubbles()[0];
        QVERIFY(stage().bubbleView().contains(moved.covers));
        QCOMPARE(moved.covers.bottom(), headOnScreen().y() - 1);
        QVERIFY(moved.body.left() > headOnScreen().x() - moved.body.width() / 2);

        // Zoomed in, the head is twice as far from the camera on the screen; the bubble keeps its size.
        const QSize size = moved.body.size();
        frmMain->findChild<QAction*>("actZoom2")->trigger();
        frmMain->chat().Refresh();
        const QPoint zoomed(2 * (room.CharX + room.CharWidth / 2 - frame.cameraX),
                            2 * (room.CharY - frame.cameraY));
        QCOMPARE(HeadInView(program->session, stage()), std::optional<QPoint>(zoomed));
        QCOMPARE(stage().bubbles()[0].body.size(), size);
        QVERIFY(stage().bubbleView().contains(stage().bubbles()[0].covers));

        // The whole room: over the head where the overview shows it, inside the view.
        frmMain->findChild<QAction*>("actWholeRoom")->trigger();
        frmMain->chat().Refresh();
        const std::optional<QPoint> small = HeadInView(program->session, stage());
        QVERIFY(small && stage().bubbleView().contains(*small));
        QVERIFY(stage().bubbleView().contains(stage().bubbles()[0].covers));
        QVERIFY(std::abs(stage().bubbles()[0].tailTip.x() - small->x()) <= 1);
    }

    void aZoomThatShowsTheScrollBarsKeepsTheBubblesOffThem() {
        // From a zoom that shows the whole room without bars to one that needs them: the bubbles are
        // placed off the bars in the same refresh that shows them.
        auto* right = stage().findChild<QScrollBar*>("stageScrollY");
        auto* bottom = stage().findChild<QScrollBar*>("stageScrollX");
        frmMain->findChild<QAction*>("actZoomHalf")->trigger();
        QApplication::processEvents();
        QVERIFY(right->isHidden() && bottom->isHidden());
        say("over the bars");
        frmMain->findChild<QAction*>("actZoom4")->trigger();
        QApplication::processEvents();
        QVERIFY(!right->isHidden() || !bottom->isHidden());
        QCOMPARE(stage().bubbles().size(), std::size_t(1));
        const QRect covers = stage().bubbles()[0].covers.translated(SurfaceView::Border, SurfaceView::Border);
        for (const QScrollBar* bar : {right, bottom}) {
            QVERIFY(bar->isHidden() || !covers.intersects(bar->geometry()));
        }
        QVERIFY(stage().bubbleView().contains(stage().bubbles()[0].covers));
    }

    void aFadeFrameRepaintsOnlyTheBubblesRectangles() {
        say("first line");
        say("a second line, which stands longer");
        QApplication::processEvents();
        PaintRecorder recorder;
        stage().installEventFilter(&recorder);
        const ChatClock said = chat().log().front().at;
        at(said + Chat::StandingTime(u"first line") + 50);
        const QRegion fading(
            stage().bubbles()[1].covers.translated(SurfaceView::Border, SurfaceView::Border));
        QTRY_VERIFY(recorder.paints > 0);
        QCOMPARE(recorder.painted, fading);

        // A new line: the new bubble, and the older ones where they were and where they go.
        const QRegion before = bubbleRegion();
        recorder.painted = QRegion();
        recorder.paints = 0;
        say("third");
        QTRY_VERIFY(recorder.paints > 0);
        QCOMPARE(recorder.painted, before + bubbleRegion());
        stage().removeEventFilter(&recorder);
    }

    // The stage paints only what changed, and nothing of the room under a standing bubble's inside:
    // what the screen holds after a walk under bubbles and a fade is what a whole paint gives.
    void aWalkUnderBubblesLeavesTheScreenAsAWholePaintWould() {
        const auto sameAsAWholePaint = [&] {
            QApplication::processEvents();
            const QPoint at = stage().mapTo(frmMain, QPoint(0, 0));
            const QImage shown =
                frmMain->screen()
                    ->grabWindow(frmMain->winId(), at.x(), at.y(), stage().width(), stage().height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
            const QImage whole = stage().grab().toImage().convertToFormat(QImage::Format_RGB32);
            return shown == whole;
        };
        say("one");
        at(now_ + 1000);
        say("a second line, long enough to wrap over two lines in its bubble");
        say("three");
        QVERIFY(sameAsAWholePaint());
        for (const Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) {
            QTest::keyClick(&stage(), k);
            QTRY_COMPARE(program->session.room().IsWalking, False);
            QVERIFY(sameAsAWholePaint());
        }
        // The oldest half faded: the room shows through it.
        at(chat().log().front().at + Chat::StandingTime(u"one") + 125);
        QVERIFY(stage().bubbles().back().opacity < 1.0);
        QVERIFY(sameAsAWholePaint());
    }

    void bubblesNeverTouchTheStageOrTheSnapshot() {
        const Surface stageBefore = frmMain->stage();
        const Surface snapshotBefore = frmMain->snapshot();
        for (int i = 0; i < 200; ++i) {  // 200 lines in one second
            at(now_ + 5);
            say(QString("line %1 <b>x</b>").arg(i));
        }
        QCOMPARE(chat().log().size(), std::size_t(200));
        QCOMPARE(stage().bubbles().size(), BubbleLimit);
        QApplication::processEvents();
        QVERIFY(frmMain->stage() == stageBefore);
        QVERIFY(frmMain->snapshot() == snapshotBefore);
        // On the screen they show, and inside the drawing area only.
        const QImage screen = stage().grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage surface = ImageOfSurface(frmMain->stage());
        const QPoint middle = stage().bubbles()[0].body.center();
        QVERIFY(screen.pixel(middle + QPoint(SurfaceView::Border, SurfaceView::Border)) !=
                surface.pixel(middle));
        for (const PlacedBubble& b : stage().bubbles()) {
            QVERIFY(stage().bubbleView().contains(b.covers));
        }
    }

    void theAccountNameSpeaksAndIsRemembered() {
        auto* account = program->settingsControl<QLineEdit>("txtAccount");
        QCOMPARE(account->text(), QString());
        QCOMPARE(account->placeholderText(), QString("Guest"));
        QCOMPARE(account->maxLength(), 32);
        account->setFocus();
        QTest::keyClicks(account, QString(33, 'n'));
        QCOMPARE(account->text(), QString(32, 'n'));
        account->setText("  Mira ");
        say("hi");
        QVERIFY(chat().log().back().name == u"Mira");
        account->setText("Ann\nLee");
        say("hi");
        QCOMPARE(QString::fromStdU16String(chat().log().back().name), QString("Ann Lee"));

        account->setText("Mira");
        close();
        program = std::make_unique<TestProgram>(TestProgram::KeepSettings);
        QCOMPARE(program->settingsControl<QLineEdit>("txtAccount")->text(), QString("Mira"));
        QVERIFY(program->session.accountName() == u"Mira");
    }

    void theChatLogListsSavesAndCopiesEveryLine() {
        say("first");
        say(QString::fromUtf8("caf\xc3\xa9 \xe4\xbd\xa0\xe5\xa5\xbd <b>x</b>"));
        frmMain->ShowChatLog();
        ChatLogWindow* log = frmMain->chatLog();
        QVERIFY(log && log->isVisible());
        auto* list = log->findChild<QPlainTextEdit*>("lstChatLog");
        QCOMPARE(list->blockCount(), 2);
        say("third");
        QCOMPARE(list->blockCount(), 3);
        const QStringList rows = list->toPlainText().split('\n');
        QCOMPARE(rows.size(), 3);
        QVERIFY(
            rows[1].endsWith(QString::fromUtf8("  Guest: caf\xc3\xa9 \xe4\xbd\xa0\xe5\xa5\xbd <b>x</b>")));
        QCOMPARE(rows[0].left(8), ChatTimeOf(chat().log().front().at).toString("HH:mm:ss"));
        QVERIFY(rows[2].endsWith("Guest: third"));
        // Selectable and copyable, not editable.
        QVERIFY(list->isReadOnly());
        list->selectAll();
        list->copy();
        QCOMPARE(QApplication::clipboard()->text(), list->toPlainText());

        QTemporaryDir folder;
        const QString path = folder.filePath("log.txt");
        QCOMPARE(log->SaveTo(path), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), rows.join('\n') + '\n');
        QVERIFY(!log->SaveTo(folder.filePath("no/such/folder/log.txt")).isEmpty());

        // The log keeps the last thousand lines.
        for (int i = 0; i < 1100; ++i) {
            say(QString("n%1").arg(i));
        }
        QCOMPARE(list->blockCount(), 1000);
        QVERIFY(list->toPlainText().endsWith("Guest: n1099"));
    }

    void optionsOffersTheChatLog() {
        QTest::mouseClick(frmMain->findChild<QWidget*>("mnuOptions"), Qt::LeftButton);
        QMenu& menu = frmMain->optionsMenu();
        QTRY_VERIFY(menu.isVisible());
        auto* item = frmMain->findChild<QAction*>("actChatLog");
        QVERIFY(item && menu.actions().contains(item));
        QCOMPARE(item->text(), QString("Chat log"));
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
        QTRY_VERIFY(frmMain->chatLog() && frmMain->chatLog()->isVisible());
    }
};

QTEST_MAIN(ChatWindowTest)
#include "ChatWindowTest.moc"
