// The view over rooms larger than the stage, without windows and with the test sprites of the real
// sizes: "Run" of the largest room against the default room's, a pan by a quarter of the view against
// drawing the whole view afresh, a straight walk in the largest room against the same walk in the
// default room, and the whole largest room scaled into the view.

#include <benchmark/benchmark.h>

#include <QImage>

#include "DefaultRoom.h"
#include "Keys.h"
#include "RoomPicture.h"
#include "ScreenlessHost.h"
#include "Session.h"
#include "TestRoom.h"
#include "TestSprites.h"
#include "ViewImage.h"

namespace toval {
namespace {

struct Played {
    explicit Played(int size) {
        session.texts() = ScatteredRoomTexts(size);
        session.PressRun();
    }
    ScreenlessHost host{MakeTestSprites()};
    Session session{host};
};

// "Run" to the built room with its view framed: the default room, then the 181 x 181 room.
void BM_Run(benchmark::State& state) {
    Played p(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        p.session.PressRun();
        benchmark::DoNotOptimize(p.host.Stage()->scanline(0));
    }
}
BENCHMARK(BM_Run)->Arg(0)->Arg(181)->Unit(benchmark::kMicrosecond);

// The whole stage of the 181 x 181 room drawn afresh, character and all: what every pan would cost
// without the pixels it already holds.
void BM_FullStageRedraw(benchmark::State& state) {
    Played p(181);
    Surface& stage = *p.host.Stage();
    const std::optional<GridCell> character = CharacterCell(p.session.room());
    for (auto _ : state) {
        DrawRoomPicture(p.session.room(), p.host.Sprites(), stage, character);
        benchmark::DoNotOptimize(stage.scanline(0));
    }
}
BENCHMARK(BM_FullStageRedraw)->Unit(benchmark::kMicrosecond);

// A pan by a quarter of the view's width, right then left, in the 181 x 181 room: the shared pixels
// copied, the uncovered strip drawn.
void BM_PanQuarter(benchmark::State& state) {
    Played p(181);
    const int quarter = p.session.view().frame.width / 4;
    int direction = 1;
    for (auto _ : state) {
        p.session.PanBy(direction * quarter, 0);
        direction = -direction;
        benchmark::DoNotOptimize(p.host.Stage()->scanline(0));
    }
}
BENCHMARK(BM_PanQuarter)->Unit(benchmark::kMicrosecond);

// One straight walk, right then left, with the view following: the default room, then the middle of
// the 181 x 181 room. In the default room the character first steps down to the second row, where
// both keys walk (on the first an item box stands to its right and the edge to its left, so both
// keys would only turn it).
void BM_StraightWalk(benchmark::State& state) {
    Played p(static_cast<int>(state.range(0)));
    if (state.range(0) == 0) {
        p.session.PressKey(KeyCode::Down);
        p.session.ReleaseKey();
    }
    bool right = true;
    for (auto _ : state) {
        p.session.PressKey(right ? KeyCode::Right : KeyCode::Left);
        p.session.ReleaseKey();
        right = !right;
    }
}
BENCHMARK(BM_StraightWalk)->Arg(0)->Arg(181)->Unit(benchmark::kMicrosecond);

// The whole 181 x 181 room scaled into a view of the stage's size, drawn in blocks.
void BM_WholeRoom(benchmark::State& state) {
    Played p(181);
    const Room& room = p.session.room();
    const SpriteSet& sprites = p.host.Sprites();
    const std::optional<GridCell> character = CharacterCell(room);
    for (auto _ : state) {
        const QImage overview = OverviewImage(
            p.session.view().area, QSize(DefaultViewWidth, DefaultViewHeight),
            [&](Area part) { return RoomPictureMeets(room, sprites, part); },
            [&](Surface& part) { DrawRoomPicture(room, sprites, part, character); });
        benchmark::DoNotOptimize(overview.constBits());
    }
}
BENCHMARK(BM_WholeRoom)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace toval

BENCHMARK_MAIN();
