#include <benchmark/benchmark.h>

#include <string>

#include "DefaultRoom.h"
#include "DrawMasked.h"
#include "Floor.h"
#include "Furniture.h"
#include "Loading.h"
#include "RoomBuild.h"
#include "ScreenlessHost.h"
#include "TestRoom.h"
#include "TestSprites.h"
#include "Walls.h"

namespace toval {
namespace {

// The default room (argument 0) or a square room of that many rows and columns, all floor, the
// character in the back corner and furniture scattered over it.
SettingsTexts RoomTexts(int size) {
    if (size == 0) {
        return DefaultSettingsTexts();
    }
    return SquareRoomTexts(size, [](int row, int column) {
        return (row * column) % 11 == 0 ? u'D' : (row + column) % 5 == 0 ? u'I' : u'0';
    });
}

// One step of the room build, run over and over on a loaded room; the time per tile is shown too.
template <void (*Step)(Room&, Host&)>
void BM_Step(benchmark::State& state) {
    Room room;
    ScreenlessHost host{MakeTestSprites()};
    ColorComponents colors;
    RunSettings(room, host, colors, RoomTexts(static_cast<int>(state.range(0))));
    if (room.SettingsInvalid != False) {
        state.SkipWithError("the room does not load");
        return;
    }
    for (auto _ : state) {
        Step(room, host);
        benchmark::DoNotOptimize(host.Stage()->scanline(0));
    }
    state.counters["tiles"] = room.TileCount;
    state.counters["per_tile"] = benchmark::Counter(
        room.TileCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Step<BuildRoom>)->Name("BuildRoom")->Arg(0)->Arg(181)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step<DrawFloor>)->Name("DrawFloor")->Arg(0)->Arg(181)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step<DrawWalls>)->Name("DrawWalls")->Arg(0)->Arg(181)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step<DrawFurniture>)->Name("DrawFurniture")->Arg(0)->Arg(181)->Unit(benchmark::kMicrosecond);

// One floor tile through its mask, on the stage.
void BM_DrawMaskedTile(benchmark::State& state) {
    const SpriteSet sprites = MakeTestSprites();
    Surface stage(StageAreaWidth, StageAreaHeight);
    for (auto _ : state) {
        DrawMasked(stage, 294, 203, sprites.picTile1, sprites.PicTile1Mask);
        benchmark::DoNotOptimize(stage.scanline(203));
    }
}
BENCHMARK(BM_DrawMaskedTile);

}  // namespace
}  // namespace toval

BENCHMARK_MAIN();
