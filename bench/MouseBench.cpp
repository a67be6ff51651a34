#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "DefaultRoom.h"
#include "KeyDispatch.h"
#include "Loading.h"
#include "MouseWalk.h"
#include "Picking.h"
#include "ScreenlessHost.h"
#include "TestRoom.h"
#include "TestSprites.h"

namespace toval {
namespace {

// A 181 x 181 room (argument 181), the largest there is, whose rows of item boxes leave one gap each,
// at the right and the left end in turn, so that the way from one corner to the other runs the whole
// maze (16,560 moves); or the default room (argument 0).
SettingsTexts RoomTexts(int size) {
    if (size == 0) {
        return DefaultSettingsTexts();
    }
    return SquareRoomTexts(size, [size](int row, int column) {
        const int gap = row % 4 == 2 ? size : 1;
        return row % 2 == 0 && column != gap ? u'I' : u'0';
    });
}

struct BuiltRoom {
    explicit BuiltRoom(int size) { RunSettings(room, host, colors, RoomTexts(size)); }
    Room room;
    ScreenlessHost host{MakeTestSprites()};
    ColorComponents colors;
};

// One straight walk of the character, the measure of the others: Down, then Up, and so on, in the
// default room without windows (8000 passes, four frames, the overlap repaint).
void BM_StraightWalk(benchmark::State& state) {
    BuiltRoom b(0);
    std::string KeyBuffer;
    bool down = true;
    for (auto _ : state) {
        KeyDown(KeyBuffer, down ? KeyCode::Down : KeyCode::Up);
        DispatchKeys(b.room, b.host, KeyBuffer);
        down = !down;
    }
}
BENCHMARK(BM_StraightWalk)->Unit(benchmark::kMicrosecond);

// The plan of a click from one corner of the room to the far one: every reachable cell found, the
// path and the keys of each of its moves.
void BM_PlanMouseWalk(benchmark::State& state) {
    BuiltRoom b(static_cast<int>(state.range(0)));
    const GridCell far = state.range(0) == 0 ? GridCell{9, 8} : GridCell{181, 181};
    std::size_t moves = 0;
    for (auto _ : state) {
        const std::vector<PlannedMove> plan = PlanMouseWalk(b.room, far);
        moves = plan.size();
        benchmark::DoNotOptimize(plan.data());
    }
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["cells"] = b.room.TileCount;
}
BENCHMARK(BM_PlanMouseWalk)->Arg(0)->Arg(181)->Unit(benchmark::kMicrosecond);

// The cell under a point, at points spread over the whole stage in turn: the same time whatever the
// size of the room.
void BM_PickCell(benchmark::State& state) {
    BuiltRoom b(static_cast<int>(state.range(0)));
    std::vector<std::pair<int, int>> points;
    for (int y = 0; y < StageAreaHeight; y += 7) {
        for (int x = 0; x < StageAreaWidth; x += 11) {
            points.emplace_back(x, y);
        }
    }
    const SpriteSet& sprites = b.host.Sprites();
    std::size_t next = 0;
    int found = 0;
    for (auto _ : state) {
        const auto [x, y] = points[next];
        next = next + 1 == points.size() ? 0 : next + 1;
        const std::optional<GridCell> cell = PickCell(b.room, sprites, x, y);
        found += cell.has_value();
        benchmark::DoNotOptimize(cell);
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_PickCell)->Arg(0)->Arg(181);

}  // namespace
}  // namespace toval

BENCHMARK_MAIN();
