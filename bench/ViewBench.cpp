// The view over rooms larger than the stage, without windows and with the test sprites of the real
// sizes: "Run" of the largest room against the default room's, a pan by a quarter of the view against
// drawing the whole view afresh, a straight walk in the largest room against the same walk in the
// default room, the whole largest room scaled into the view, and edits of the largest room against
// drawing the whole view afresh.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPoint>

#include <algorithm>
#include <vector>

#include "DefaultRoom.h"
#include "Keys.h"
#include "Projection.h"
#include "RoomHistory.h"
#include "RoomPicture.h"
#include "ScreenlessHost.h"
#include "Session.h"
#include "SessionRoom.h"
#include "StageEdit.h"
#include "TestRoom.h"
#include "TestSprites.h"
#include "TileMiddle.h"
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
        DrawRoomPicture(p.session.room(), p.host.Sprites(), p.session.view().floorTile, stage, character);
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

// The point of the view where the middle of a cell's tile is shown.
QPoint viewPointOf(const Session& session, GridCell cell) {
    const PicturePoint middle = TileMiddle(session.room(), session.host().Sprites(), cell);
    const PicturePoint at = PictureToView(session.view().frame, middle.x, middle.y);
    return {at.x, at.y};
}

// One cell's edit in the 181 x 181 room, from the click to the view drawn again: the cell under a
// point of the view found, an item box put on that free cell beside the character (or taken off
// again), recorded in the room's history as a stroke of its own, and only what it changed drawn.
void BM_EditCell(benchmark::State& state) {
    Played p(181);
    SessionRoom room(p.session);
    RoomHistory history(room);
    const QPoint click = viewPointOf(p.session, {181 / 2 + 2, 181 / 2 + 1});
    bool put = true;
    for (auto _ : state) {
        const std::optional<GridCell> cell = p.session.EditCellAt(click.x(), click.y());
        history.startStroke();
        const EditOutcome outcome =
            cell ? room.edit(history, put ? EditTool::ItemBox : EditTool::ClearFurniture, *cell)
                 : EditOutcome();
        if (!outcome.changed()) {
            state.SkipWithError(cell ? outcome.reason.c_str() : "no cell under the click");
            break;
        }
        put = !put;
        benchmark::DoNotOptimize(p.host.Stage()->scanline(0));
    }
}
BENCHMARK(BM_EditCell)->Unit(benchmark::kMicrosecond);

// A stroke of 1,000 cells over the view of the 181 x 181 room: drink machines on the cells nearest
// the character in the picture, so that the cells cover the view as a drag over all of it would, and
// the stage is drawn again wherever they are.
struct Stroked {
    Stroked() {
        const GridCell middle = *CharacterCell(p.session.room());
        std::vector<GridCell> cells;
        for (int row = 1; row <= 181; ++row) {
            for (int column = 1; column <= 181; ++column) {
                cells.push_back({row, column});
            }
        }
        // How far a cell's tile is from the character's in the picture.
        const CellStep step = CellStepOf(p.host.Sprites().picTile1);
        const auto distance = [middle, step](GridCell cell) {
            const double across = step.x * ((cell.column - middle.column) - (cell.row - middle.row));
            const double down = step.y * ((cell.column - middle.column) + (cell.row - middle.row));
            return across * across + down * down;
        };
        std::stable_sort(cells.begin(), cells.end(),
                         [&](GridCell a, GridCell b) { return distance(a) < distance(b); });
        history.startStroke();
        for (std::size_t i = 0; i < cells.size() && made < 1000; ++i) {
            if (room.edit(history, EditTool::DrinkMachine, cells[i]).changed()) {
                ++made;
            }
        }
    }
    bool oneStep() { return history.stack().count() == 1 && made == 1000; }

    Played p{181};
    SessionRoom room{p.session};
    RoomHistory history{room};
    int made = 0;
};

// The stroke undone, from the undo to the view drawn again; each redo that puts it back is not timed.
void BM_UndoStroke(benchmark::State& state) {
    Stroked s;
    if (!s.oneStep()) {
        state.SkipWithError("the stroke is not one step of 1,000 cells");
    }
    for (auto _ : state) {
        s.history.undo();
        benchmark::DoNotOptimize(s.p.host.Stage()->scanline(0));
        state.PauseTiming();
        s.history.redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoStroke)->Unit(benchmark::kMicrosecond);

// The stroke made again by a redo: the view then holds 1,000 more drink machines to draw than the one
// a full stage redraw draws.
void BM_RedoStroke(benchmark::State& state) {
    Stroked s;
    if (!s.oneStep()) {
        state.SkipWithError("the stroke is not one step of 1,000 cells");
    }
    for (auto _ : state) {
        state.PauseTiming();
        s.history.undo();
        state.ResumeTiming();
        s.history.redo();
        benchmark::DoNotOptimize(s.p.host.Stage()->scanline(0));
    }
}
BENCHMARK(BM_RedoStroke)->Unit(benchmark::kMicrosecond);

// The whole stage drawn afresh with the stroke made: the full redraw of the view the redo shows.
void BM_FullStageRedrawStroked(benchmark::State& state) {
    Stroked s;
    Surface& stage = *s.p.host.Stage();
    const std::optional<GridCell> character = CharacterCell(s.p.session.room());
    for (auto _ : state) {
        DrawRoomPicture(s.p.session.room(), s.p.host.Sprites(), s.p.session.view().floorTile, stage,
                        character);
        benchmark::DoNotOptimize(stage.scanline(0));
    }
}
BENCHMARK(BM_FullStageRedrawStroked)->Unit(benchmark::kMicrosecond);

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
            [&](Surface& part) {
                DrawRoomPicture(room, sprites, p.session.view().floorTile, part, character);
            });
        benchmark::DoNotOptimize(overview.constBits());
    }
}
BENCHMARK(BM_WholeRoom)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace toval

BENCHMARK_MAIN();
