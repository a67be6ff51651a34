// Each action of the character in the program's own windows, from the key release on the stage to
// the refreshed stage, through the real Qt event pump, against one full repaint of the stage widget
// in the same run. Key events are posted to the stage and the event loop delivers them; the time is
// that of the release's delivery, whose handler ends with the stage's refresh (and then runs the
// events that came in meanwhile). A last pair of benchmarks posts events from another thread while
// the character walks or a repaint runs, and reports how long they waited to run.
//
// The platform is offscreen, on one screen of 1920 x 1080 so that the windows open at their first
// sizes, unless QT_QPA_PLATFORM says otherwise, e.g. under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb toval-action-bench

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include "BodySprites.h"
#include "ChatTime.h"
#include "DefaultRoom.h"
#include "GridBox.h"
#include "MainWindow.h"
#include "Program.h"
#include "Projection.h"
#include "SettingsWindow.h"
#include "StageChat.h"
#include "StageEditing.h"
#include "StageView.h"
#include "TestRoom.h"
#include "TileMiddle.h"

namespace toval {
namespace {

using Clock = std::chrono::steady_clock;

// The application, timing the delivery of each key release to the stage.
class TimingApplication : public QApplication {
public:
    using QApplication::QApplication;

    QObject* stage = nullptr;
    const MainWindow* window = nullptr;
    Clock::duration lastRelease{};  // the last release that found keys to dispatch
    Clock::duration lastOffCpu{};   // of that time, how long this thread did not run
    long lastWaits = 0;             // times it waited for something (the window system) meanwhile
    long lastPreemptions = 0;       // times another process took the processor from it
    std::atomic<bool> inAction{false};

    bool notify(QObject* receiver, QEvent* event) override {
        // A release that finds no keys (the other key of a chord) starts nothing.
        if (receiver != stage || event->type() != QEvent::KeyRelease || inAction ||
            window->keyBuffer().empty()) {
            return QApplication::notify(receiver, event);
        }
        inAction = true;
        const Clock::time_point start = Clock::now();
        const std::chrono::nanoseconds cpuStart = ThreadCpu();
        const rusage before = ThreadUsage();
        const bool handled = QApplication::notify(receiver, event);
        lastRelease = Clock::now() - start;
        lastOffCpu = lastRelease - (ThreadCpu() - cpuStart);
        const rusage after = ThreadUsage();
        lastWaits = after.ru_nvcsw - before.ru_nvcsw;
        lastPreemptions = after.ru_nivcsw - before.ru_nivcsw;
        inAction = false;
        return handled;
    }

private:
    static rusage ThreadUsage() {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return usage;
    }
    // The processor time this thread has used.
    static std::chrono::nanoseconds ThreadCpu() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
};

TimingApplication& App() {
    return *static_cast<TimingApplication*>(QCoreApplication::instance());
}

// The program as main() starts it, with the default room run: the main window shows it.
struct BenchProgram : Program {
    Room& room = session.room();
    MainWindow* frmMain = nullptr;

    BenchProgram() {
        frmSettings.show();
        frmSettings.findChild<QPushButton*>("Command1")->click();
        frmMain = host.frmMain();
        if (!QTest::qWaitForWindowExposed(frmMain)) {
            qFatal("the main window did not show");
        }
        App().stage = &frmMain->stageView();
        App().window = frmMain;
    }

    StageView& stage() { return frmMain->stageView(); }

    // Refreshes the stage and waits until the window system has taken its pixels, so that what is
    // timed next starts with nothing of the window system's left to wait for.
    void ShowStage() {
        host.RefreshStage();
        QGuiApplication::sync();
    }

    // The grids typed into their boxes, then "Run" pressed, and the new room shown.
    void RunRoom(const SettingsTexts& texts) {
        for (const auto& [box, text] : {std::pair{"MapRTF", texts.mapText},
                                        {"CharRTF", texts.charText},
                                        {"FurniRTF", texts.furniText}}) {
            frmSettings.findChild<GridBox*>(box)->setText(QString::fromStdU16String(text));
        }
        frmSettings.findChild<QPushButton*>("Command1")->click();
        ShowStage();
    }

    // Moves the character to a cell as a walk in that facing would leave it.
    void Place(int row, int column, std::int32_t facing, bool drinking) {
        EraseCharacter(room, host);
        for (int r = 1; r <= room.CharGrid.rows(); ++r)
            for (int c = 1; c <= room.CharGrid.columns(); ++c)
                room.CharGrid.set(r, c, Cell(u'X'));
        room.CharGrid.set(row, column, Cell(u'O'));
        const int n = TileIndex(room, row, column);
        const bool tall = facing == FacingUp || facing == FacingLeft;
        room.CharX = room.TileX.at(n) + 8;
        room.CharY = room.TileY.at(n) - (tall ? 79 : 78);
        room.Facing = facing;
        room.IsDrinking = ToBoolean(drinking);
        SetBodyMetrics(room, host);
        DrawBody(room, host, facing);
    }

    // Posts the key presses, then the releases in reverse order, and lets the event loop deliver
    // them. Returns the time of the release that dispatched them.
    Clock::duration Press(std::initializer_list<Qt::Key> keys) {
        for (Qt::Key key : keys)
            QApplication::postEvent(&stage(), new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
            QApplication::postEvent(&stage(), new QKeyEvent(QEvent::KeyRelease, *key, Qt::NoModifier));
        App().lastRelease = {};
        host.pump().Flush();
        host.pump().Flush();
        return App().lastRelease;
    }
};

std::unique_ptr<BenchProgram> TheProgram;

// One action: where the character stands, and the keys.
struct ActionSetup {
    std::int32_t facing;
    bool drinking;
    int row, column;
    std::initializer_list<Qt::Key> keys;
};

// Down from the corner: the four-frame walk of 8000 passes, and the repaint at the new cell.
constexpr ActionSetup StraightWalk{FacingRight, false, 1, 1, {Qt::Key_Down}};
// Right then Down from the corner: one step along the diagonal.
constexpr ActionSetup DiagonalStep{FacingRight, false, 1, 1, {Qt::Key_Right, Qt::Key_Down}};
// Enter facing up at the drink machine on (3, 7).
constexpr ActionSetup DrinkSwitch{FacingUp, false, 4, 7, {Qt::Key_Return}};
// Enter with nothing to use, drinking and facing up on (2, 5), right behind the drink machine of
// (3, 7) and the item boxes of (2, 6) and (3, 6): the largest repaint of the default room.
constexpr ActionSetup LargestRepaint{FacingUp, true, 2, 5, {Qt::Key_Return}};

// Runs an action from the same starting state on every iteration and times its key release. The
// counters say what it did, from one more run: whether the character changed cell or started
// drinking, and how many times it yielded.
void TimeAction(benchmark::State& state, const ActionSetup& a) {
    BenchProgram& p = *TheProgram;
    p.Place(a.row, a.column, a.facing, a.drinking);
    const Room start = p.room;
    const Surface stage = *p.host.Stage();
    auto reset = [&] {
        p.room = start;
        *p.host.Stage() = stage;
        p.ShowStage();
    };
    // The processor time the action's thread used, apart from the time it was off the processor: on
    // a busy machine other programs take it, and the wall time then says more of them than of the action.
    Clock::duration onCpu{};
    long actions = 0;
    for (auto _ : state) {
        reset();
        const Clock::duration took = p.Press(a.keys);
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        onCpu += took - App().lastOffCpu;
        ++actions;
    }
    state.counters["cpu_us"] =
        actions > 0 ? std::chrono::duration<double, std::micro>(onCpu).count() / static_cast<double>(actions)
                    : 0;
    reset();
    long yields = 0;
    p.host.pump().onYield = [&yields] { ++yields; };
    p.Press(a.keys);
    p.host.pump().onYield = nullptr;
    state.counters["cell_moved"] = p.room.CharGrid == start.CharGrid ? 0 : 1;
    state.counters["drinking"] = p.room.IsDrinking != False;
    state.counters["yields"] = static_cast<double>(yields);
}

void BM_StraightWalk(benchmark::State& state) {
    TimeAction(state, StraightWalk);
}
// The same walk with four speech bubbles over the character, following its head at every frame. The
// chat's clock stands still while it is timed, so none fades; afterwards it jumps past their fades.
void BM_StraightWalkWithFourBubbles(benchmark::State& state) {
    BenchProgram& p = *TheProgram;
    SetChatClock([] { return ChatClock{0}; });
    for (const char16_t* line :
         {u"Hello there!", u"A second line, long enough to wrap over two lines in its bubble.", u"third",
          u"and the fourth, a little longer"}) {
        p.session.Say(line, 0);
    }
    p.frmMain->chat().Refresh();
    TimeAction(state, StraightWalk);
    state.counters["bubbles"] = static_cast<double>(p.stage().bubbles().size());
    SetChatClock([] { return ChatClock{1000000}; });
    p.frmMain->chat().Refresh();
    SetChatClock(nullptr);
}
void BM_DiagonalStep(benchmark::State& state) {
    TimeAction(state, DiagonalStep);
}
void BM_DrinkSwitch(benchmark::State& state) {
    TimeAction(state, DrinkSwitch);
}
void BM_LargestRepaint(benchmark::State& state) {
    TimeAction(state, LargestRepaint);
}

// A repaint of the stage widget, the whole of it or a part, as a refresh asks for it; like the actions
// it starts with the window system idle and ends when the pixels are handed to it.
void TimeRepaint(benchmark::State& state, const QRect& part) {
    StageView& stage = TheProgram->stage();
    for (auto _ : state) {
        QGuiApplication::sync();
        const Clock::time_point start = Clock::now();
        stage.repaint(part);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void BM_StageRepaint(benchmark::State& state) {
    TimeRepaint(state, TheProgram->stage().rect());
}
// What a refresh after an action repaints: about the character's place.
void BM_StageRepaintCharacter(benchmark::State& state) {
    TimeRepaint(state, QRect(300, 120, 50, 110));
}

// "Run" pressed in the settings window while the main window shows a room, to the new room's first
// frame on the screen: the grid texts read from their boxes, the build, the view framed and the
// stage widget painted. The default room (argument 0), then the 181 x 181 room of the view's figures.
void BM_RunToFirstFrame(benchmark::State& state) {
    BenchProgram& p = *TheProgram;
    p.RunRoom(ScatteredRoomTexts(static_cast<int>(state.range(0))));
    QPushButton* run = p.frmSettings.findChild<QPushButton*>("Command1");
    for (auto _ : state) {
        p.ShowStage();
        QCoreApplication::processEvents();
        const Clock::time_point start = Clock::now();
        run->click();                       // ends with the stage's refresh, painted at once
        QCoreApplication::processEvents();  // and whatever paint it left for the next pass of the loop
        QGuiApplication::sync();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    p.RunRoom(DefaultSettingsTexts());
}

// One cell's edit in the windows, in the 181 x 181 room of the view's figures: a click on the stage
// while editing, from the press to the stage painted again, through the three grid boxes written, the
// settings checked, the step recorded and the ghost shown. An item box is put on the free cell beside
// the character and taken off again by the next click; the tools are chosen between the clicks.
void BM_EditCellInTheWindows(benchmark::State& state) {
    BenchProgram& p = *TheProgram;
    p.RunRoom(ScatteredRoomTexts(181));
    StageEditing& editing = *p.frmSettings.stageEditing();
    editing.setWanted(true);
    const GridCell cell{181 / 2 + 2, 181 / 2 + 1};
    const PicturePoint middle = TileMiddle(p.room, p.host.Sprites(), cell);
    const QPoint at = p.stage().PictureToWidget(QPoint(middle.x, middle.y)).toPoint();
    QTest::mouseMove(&p.stage(), at);
    bool put = true;
    int edited = 0;
    for (auto _ : state) {
        editing.chooseTool(put ? EditTool::ItemBox : EditTool::ClearFurniture);
        p.ShowStage();
        QCoreApplication::processEvents();
        const Clock::time_point start = Clock::now();
        QTest::mouseClick(&p.stage(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        QGuiApplication::sync();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        edited += p.room.FurniGrid.at(cell.row, cell.column) == (put ? u'I' : u'0');
        put = !put;
    }
    state.counters["edited"] =
        static_cast<double>(edited) / static_cast<double>(std::max<long>(state.iterations(), 1));
    editing.setWanted(false);
    p.RunRoom(DefaultSettingsTexts());
}

// A code typed into the middle row of the Map box and taken back with Backspace, both painted: the
// box's change, the window's marks of the whole room and the history's step. The default room
// (argument 0), then a room of 32,767 rows of one cell each.
void BM_TypeInMapBox(benchmark::State& state) {
    BenchProgram& p = *TheProgram;
    const int rows = static_cast<int>(state.range(0));
    const auto show = [&p](const SettingsTexts& texts) {
        for (const auto& [box, text] : {std::pair{"MapRTF", texts.mapText},
                                        {"CharRTF", texts.charText},
                                        {"FurniRTF", texts.furniText}}) {
            p.frmSettings.findChild<GridBox*>(box)->setText(QString::fromStdU16String(text));
        }
    };
    if (rows > 0) {
        const auto column = [rows](std::u16string_view code) {
            std::u16string text;
            for (int row = 0; row < rows; ++row) {
                text += code;
                text += u"\r\n";
            }
            return text;
        };
        SettingsTexts tall = DefaultSettingsTexts();
        tall.mapText = column(u"O");
        tall.charText = column(u"X");
        tall.charText[0] = u'O';
        tall.furniText = column(u"0");
        show(tall);
    }
    GridBox* map = p.frmSettings.findChild<GridBox*>("MapRTF");
    p.frmSettings.activateWindow();
    map->setFocus();
    map->setCursorPosition(map->lineStart(map->lineCount() / 2));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        QTest::keyClick(map, Qt::Key_X);
        QCoreApplication::processEvents();
        QTest::keyClick(map, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        QGuiApplication::sync();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    p.RunRoom(DefaultSettingsTexts());
}

// A yield with nothing pending, as every pass of a walk makes it.
void BM_YieldNothingPending(benchmark::State& state) {
    EventPump& pump = TheProgram->host.pump();
    for (auto _ : state)
        pump.Yield();
}

// An event that arrives while an action runs: posted by another thread with the time it was sent.
class ArrivalEvent : public QEvent {
public:
    static inline const QEvent::Type Kind = static_cast<QEvent::Type>(QEvent::registerEventType());
    ArrivalEvent(Clock::time_point at, bool inAction) : QEvent(Kind), sent(at), duringAction(inAction) {}
    Clock::time_point sent;
    bool duringAction;
};

// Records how long the events that arrived during an action waited before they ran.
class ArrivalCounter : public QObject {
public:
    std::vector<double> waits;  // microseconds

    bool event(QEvent* e) override {
        if (e->type() != ArrivalEvent::Kind) {
            return QObject::event(e);
        }
        const auto* arrival = static_cast<ArrivalEvent*>(e);
        if (arrival->duringAction) {
            waits.push_back(std::chrono::duration<double, std::micro>(Clock::now() - arrival->sent).count());
        }
        return true;
    }
};

// Runs the action over and over while another thread posts an event every 100 microseconds;
// reports the median, the 99th percentile and the longest wait of those sent while the action ran,
// and the longest time an action's thread spent off the processor (preempted on a busy machine, or
// waiting for the X server to take the stage's pixels): an event cannot run while it does. Of the
// 1000 actions, how many waited for something and how many were preempted at least once.
// A fixed count of runs, so that every run sees events.
void EventsDuringAction(benchmark::State& state, const ActionSetup& a) {
    BenchProgram& p = *TheProgram;
    p.Place(a.row, a.column, a.facing, a.drinking);
    const Room start = p.room;
    const Surface stage = *p.host.Stage();
    ArrivalCounter counter;
    std::atomic<bool> stop{false};
    std::thread sender([&] {
        while (!stop) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            QCoreApplication::postEvent(&counter, new ArrivalEvent(Clock::now(), App().inAction));
        }
    });
    Clock::duration offCpu{};
    long waited = 0;
    long preempted = 0;
    for (auto _ : state) {
        p.room = start;
        *p.host.Stage() = stage;
        p.ShowStage();
        state.SetIterationTime(std::chrono::duration<double>(p.Press(a.keys)).count());
        offCpu = std::max(offCpu, App().lastOffCpu);
        waited += App().lastWaits > 0;
        preempted += App().lastPreemptions > 0;
    }
    stop = true;
    sender.join();
    QCoreApplication::sendPostedEvents(&counter);
    std::vector<double>& w = counter.waits;
    if (w.empty()) {
        state.SkipWithError("no event arrived during an action");
        return;
    }
    std::sort(w.begin(), w.end());
    state.counters["events"] = static_cast<double>(w.size());
    state.counters["wait_median_us"] = w[w.size() / 2];
    state.counters["wait_p99_us"] = w[w.size() * 99 / 100];
    state.counters["wait_max_us"] = w.back();
    state.counters["off_cpu_max_us"] = std::chrono::duration<double, std::micro>(offCpu).count();
    state.counters["actions_that_waited"] = static_cast<double>(waited);
    state.counters["actions_preempted"] = static_cast<double>(preempted);
}

void BM_EventsDuringWalk(benchmark::State& state) {
    EventsDuringAction(state, StraightWalk);
}
void BM_EventsDuringRepaint(benchmark::State& state) {
    EventsDuringAction(state, LargestRepaint);
}

BENCHMARK(BM_StageRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageRepaintCharacter)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StraightWalk)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StraightWalkWithFourBubbles)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiagonalStep)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrinkSwitch)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargestRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunToFirstFrame)->Arg(0)->Arg(181)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeInMapBox)->Arg(0)->Arg(32767)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditCellInTheWindows)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YieldNothingPending);
BENCHMARK(BM_EventsDuringWalk)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventsDuringRepaint)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace toval

int main(int argc, char** argv) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TOVAL_DESKTOP_SCREEN);
    toval::TimingApplication app(argc, argv);
    // The windows remember their places; a benchmark leaves the user's own settings alone.
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    toval::TheProgram = std::make_unique<toval::BenchProgram>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    toval::TheProgram.reset();  // the windows go before the application
    return 0;
}
