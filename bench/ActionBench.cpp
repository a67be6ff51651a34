// The time from a key release on the stage to the refreshed stage, for each kind of action, through
// the real Qt event pump: a widget shows the stage, key events are posted to it, and its key release
// handler dispatches the keys and runs the events that arrived meanwhile, as the main window does.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include <chrono>
#include <optional>
#include <string>

#include "BodySprites.h"
#include "DefaultRoom.h"
#include "EventPump.h"
#include "HeadlessHost.h"
#include "ImageLoading.h"
#include "KeyDispatch.h"
#include "Loading.h"

namespace toval {
namespace {

using Clock = std::chrono::steady_clock;

// A Host whose stage is shown by a widget: a refresh repaints the widget at once, a yield goes
// through the throttled pump.
class BenchHost : public HeadlessHost {
public:
    BenchHost(SpriteSet sprites, QWidget& view, EventPump& pump)
        : HeadlessHost(std::move(sprites)), view_(view), pump_(pump) {}
    void RefreshStage() override { view_.repaint(); }
    void Yield() override {
        ++yields;
        pump_.Yield();
    }
    long yields = 0;

private:
    QWidget& view_;
    EventPump& pump_;
};

// The stage as the main window shows it, with the main window's key handlers.
class StageView : public QWidget {
public:
    StageView() {
        setFixedSize(StageAreaWidth, StageAreaHeight);
        setFocusPolicy(Qt::StrongFocus);
    }

    void Attach(Room& room, BenchHost& host, EventPump& pump) {
        room_ = &room;
        host_ = &host;
        pump_ = &pump;
    }

    std::string KeyBuffer;
    long paints = 0;
    // From the arrival of the release that started an action to the refreshed stage.
    std::optional<Clock::duration> lastRelease;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        if (host_ == nullptr || host_->Stage() == nullptr)
            return;
        const Surface& stage = *host_->Stage();
        const QImage image(reinterpret_cast<const uchar*>(stage.scanline(0)), stage.areaWidth(),
                           stage.areaHeight(), stage.bytesPerLine(), QImage::Format_RGB32);
        QPainter(this).drawImage(0, 0, image);
    }
    void keyPressEvent(QKeyEvent* event) override { KeyDown(KeyBuffer, VirtualKey(event->key())); }
    void keyReleaseEvent(QKeyEvent*) override {
        const Clock::time_point start = Clock::now();
        const bool startsAction = !KeyBuffer.empty();  // a chord's second release finds nothing to do
        ReleaseStageKey(*room_, *host_, KeyBuffer, *pump_, *this);
        if (startsAction) {
            lastRelease = Clock::now() - start;
        }
    }

private:
    static int VirtualKey(int key) {
        switch (key) {
            case Qt::Key_Return:
                return KeyCode::Enter;
            case Qt::Key_Left:
                return KeyCode::Left;
            case Qt::Key_Up:
                return KeyCode::Up;
            case Qt::Key_Right:
                return KeyCode::Right;
            case Qt::Key_Down:
                return KeyCode::Down;
            default:
                return key & 0xFF;
        }
    }

    Room* room_ = nullptr;
    BenchHost* host_ = nullptr;
    EventPump* pump_ = nullptr;
};

// The default room built on a shown stage.
struct Stage {
    StageView view;
    EventPump pump;
    Room room;
    BenchHost host{LoadSpriteSet(), view, pump};

    Stage() {
        ColorComponents colors;
        RunSettings(room, host, colors, DefaultSettingsTexts());
        view.Attach(room, host, pump);
        view.show();
        pump.Flush();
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

    // Posts the key presses, then the releases in reverse order, and runs the events until the first
    // release has been handled. Returns that release's time.
    Clock::duration Press(std::initializer_list<Qt::Key> keys) {
        for (Qt::Key key : keys)
            QApplication::postEvent(&view, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
            QApplication::postEvent(&view, new QKeyEvent(QEvent::KeyRelease, *key, Qt::NoModifier));
        view.lastRelease.reset();
        pump.Flush();
        pump.Flush();
        return view.lastRelease.value_or(Clock::duration::zero());
    }
};

Stage& TheStage() {
    static Stage stage;
    return stage;
}

// Runs an action from the same starting state on every iteration and times its key release.
void TimeAction(benchmark::State& state, std::int32_t facing, bool drinking, int row, int column,
                std::initializer_list<Qt::Key> keys) {
    Stage& s = TheStage();
    s.Place(row, column, facing, drinking);
    const Room start = s.room;
    const Surface stage = *s.host.Stage();
    const long yieldsBefore = s.host.yields;
    for (auto _ : state) {
        s.room = start;
        *s.host.Stage() = stage;
        const Clock::duration took = s.Press(keys);
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
    state.counters["cell_moved"] = s.room.CharGrid == start.CharGrid ? 0 : 1;
    state.counters["drinking"] = s.room.IsDrinking != False;
    state.counters["yields"] =
        static_cast<double>(s.host.yields - yieldsBefore) / static_cast<double>(state.iterations());
}

// Down from the corner: the four-frame walk of 8000 passes, and the repaint at the new cell.
void BM_StraightWalk(benchmark::State& state) {
    TimeAction(state, FacingRight, false, 1, 1, {Qt::Key_Down});
}

// Right then Down from the corner: one step along the diagonal.
void BM_DiagonalStep(benchmark::State& state) {
    TimeAction(state, FacingRight, false, 1, 1, {Qt::Key_Right, Qt::Key_Down});
}

// Enter facing up at the drink machine on (3, 7).
void BM_DrinkSwitch(benchmark::State& state) {
    TimeAction(state, FacingUp, false, 4, 7, {Qt::Key_Return});
}

// Enter with nothing to use, drinking and facing up on (2, 5), right behind the drink machine of
// (3, 7) and the item boxes of (2, 6) and (3, 6): the largest repaint of the default room.
void BM_LargestRepaint(benchmark::State& state) {
    TimeAction(state, FacingUp, true, 2, 5, {Qt::Key_Return});
}

// A yield with nothing pending, throttled as in every action, and unthrottled for comparison.
void BM_YieldNothingPending(benchmark::State& state) {
    EventPump& pump = TheStage().pump;
    for (auto _ : state)
        pump.Yield();
}

void BM_Refresh(benchmark::State& state) {
    Stage& s = TheStage();
    const long before = s.view.paints;
    for (auto _ : state)
        s.host.RefreshStage();
    state.counters["paints"] =
        static_cast<double>(s.view.paints - before) / static_cast<double>(state.iterations());
}

void BM_ProcessEventsNothingPending(benchmark::State& state) {
    TheStage();
    for (auto _ : state)
        QCoreApplication::processEvents();
}

BENCHMARK(BM_StraightWalk)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiagonalStep)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrinkSwitch)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargestRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YieldNothingPending);
BENCHMARK(BM_ProcessEventsNothingPending);
BENCHMARK(BM_Refresh);

}  // namespace
}  // namespace toval

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
