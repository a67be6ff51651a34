// Edits that change cells in place: after any run of them the room, its stage and its snapshot are
// those a build afresh of the same texts gives with the character kept as it stands; the room is built
// afresh only where the changed cells cannot be drawn in place.
#include <gtest/gtest.h>

#include <random>

#include "DefaultRoom.h"
#include "Keys.h"
#include "StageEdit.h"
#include "TestRoom.h"

namespace toval {
namespace {

// What a build afresh must give again: the grids the pictures come from, the places of the tiles and
// the furniture, the character as it stands, the title, and every pixel of the stage and the snapshot.
struct Shown {
    explicit Shown(TestRoom& t)
        : stage(t.stage()),
          snapshot(t.snapshot()),
          map(t.room.MapGrid),
          furniture(t.room.FurniGrid),
          furniX(t.room.FurniX.items()),
          furniY(t.room.FurniY.items()),
          pose(PoseOf(t.room)),
          caption(t.host.caption()) {}

    Surface stage;
    Surface snapshot;
    Grid map;
    Grid furniture;
    std::vector<std::int32_t> furniX;
    std::vector<std::int32_t> furniY;
    std::optional<CharacterPose> pose;
    std::string caption;
};

void ExpectSame(const Shown& edited, const Shown& afresh) {
    EXPECT_TRUE(edited.stage == afresh.stage);
    EXPECT_TRUE(edited.snapshot == afresh.snapshot);
    EXPECT_TRUE(edited.map == afresh.map);
    EXPECT_TRUE(edited.furniture == afresh.furniture);
    EXPECT_EQ(edited.furniX, afresh.furniX);
    EXPECT_EQ(edited.furniY, afresh.furniY);
    ASSERT_EQ(edited.pose.has_value(), afresh.pose.has_value());
    if (edited.pose) {
        EXPECT_EQ(edited.pose->cell, afresh.pose->cell);
        EXPECT_EQ(edited.pose->Facing, afresh.pose->Facing);
        EXPECT_EQ(edited.pose->offsetX, afresh.pose->offsetX);
        EXPECT_EQ(edited.pose->offsetY, afresh.pose->offsetY);
    }
    EXPECT_EQ(edited.caption, afresh.caption);
}

// A room whose first row holds no floor: its walls stand on the floor's own edges.
SettingsTexts WallsOnFloorEdges() {
    SettingsTexts texts =
        SquareRoomTexts(9, [](int row, int column) { return (row + column) % 4 == 3 ? u'I' : u'0'; });
    texts.mapText.replace(0, 9, u"XXXXXXXXX");
    texts.charText.replace(0, 11, u"XXXXXXXXX\r\nXO");
    return texts;
}

TEST(CellRefresh, RandomEditsLeaveTheRoomABuildAfreshGives) {
    const struct {
        const char* name;
        SettingsTexts texts;
        std::vector<int> keys;  // walked before the edits
        int pan;                // the view moved right by so many pixels
    } cases[] = {
        {"TheDefaultRoomAfterAWalk", DefaultSettingsTexts(), {KeyCode::Down, KeyCode::Right, KeyCode::Up}, 0},
        {"ARoomLargerThanTheStageAfterAPan", ScatteredRoomTexts(41), {KeyCode::Right, KeyCode::Down}, 120},
        {"WallsOnTheFloorsOwnEdges", WallsOnFloorEdges(), {KeyCode::Down}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestRoom t;
        t.run(c.texts);
        for (const int key : c.keys) {
            t.Press({key});
        }
        if (c.pan != 0) {
            t.session.PanBy(c.pan, 0);
        }
        std::mt19937 random(7);
        int inPlace = 0;
        int afresh = 0;
        for (int i = 0; i < 150; ++i) {
            const int rows = t.room.MapGrid.rows();
            const int columns = t.room.MapWidth;
            // The character tool seldom, so that most edits keep the character where it walked to.
            const auto tool = static_cast<EditTool>(random() % 16 == 0 ? 5 : random() % 5);
            const GridCell cell{static_cast<int>(random() % static_cast<unsigned>(rows + 1)) + 1,
                                static_cast<int>(random() % static_cast<unsigned>(columns + 1)) + 1};
            const std::uint32_t builds = t.room.BuildCount;
            if (!EditOnStage(t.session, tool, cell).changed()) {
                continue;
            }
            (t.room.BuildCount == builds ? inPlace : afresh) += 1;
            if (i % 5 != 0) {
                continue;  // the changes in place pile up between the checks
            }
            SCOPED_TRACE(testing::Message() << "edit " << i << ": " << EditToolName(tool) << " on ("
                                            << cell.row << ", " << cell.column << ")");
            const Shown edited(t);
            BuildOnStage(t.session, PoseOf(t.room));
            ExpectSame(edited, Shown(t));
            if (HasFailure()) {
                return;
            }
        }
        EXPECT_GT(inPlace, 20);
        EXPECT_GT(afresh, 0);
    }
}

TEST(CellRefresh, TheRoomIsBuiltAfreshOnlyWhereCellsCannotChangeInPlace) {
    const struct {
        const char* name;
        SettingsTexts texts;
        EditTool tool;
        GridCell cell;
        bool afresh;
        void (*before)(Session&) = nullptr;
    } cases[] = {
        {"AnItemBoxInside", ScatteredRoomTexts(21), EditTool::ItemBox, {4, 5}, false},
        {"FurnitureInTheFirstRow", ScatteredRoomTexts(21), EditTool::DrinkMachine, {1, 6}, false},
        {"NoFloorInside", ScatteredRoomTexts(21), EditTool::NoFloor, {4, 5}, false},
        {"NoFloorInTheFirstRow", ScatteredRoomTexts(21), EditTool::NoFloor, {1, 6}, true},
        {"NoFloorInTheFirstColumn", ScatteredRoomTexts(21), EditTool::NoFloor, {6, 1}, true},
        {"FloorInsideWhereTheWallsStandOnTheFloorsEdges",
         WallsOnFloorEdges(),
         EditTool::NoFloor,
         {5, 5},
         true},
        {"FloorThatGrowsTheRoom", ScatteredRoomTexts(21), EditTool::Floor, {22, 3}, true},
        {"TheCharacterMoved", ScatteredRoomTexts(21), EditTool::Character, {4, 4}, true},
        {"AfterTheColourChanged",
         ScatteredRoomTexts(21),
         EditTool::ItemBox,
         {4, 5},
         true,
         [](Session& s) { s.texts().colorText = u"90,26,26"; }},
        {"AfterAnotherTile",
         ScatteredRoomTexts(21),
         EditTool::ItemBox,
         {4, 5},
         true,
         [](Session& s) { s.ChooseTile(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestRoom t;
        t.run(c.texts);
        if (c.before) {
            c.before(t.session);
        }
        const std::uint32_t builds = t.room.BuildCount;
        ASSERT_TRUE(EditOnStage(t.session, c.tool, c.cell).changed());
        EXPECT_EQ(t.room.BuildCount != builds, c.afresh);
        const Shown edited(t);
        BuildOnStage(t.session, PoseOf(t.room));
        ExpectSame(edited, Shown(t));
    }
}

// The title names the character's cell after its first move; an edit that keeps it there keeps the
// title, whether the room changed in place or was built afresh.
TEST(CellRefresh, TheTitleKeepsTheCharacterCell) {
    for (const GridCell cell : {GridCell{5, 5}, GridCell{1, 5}}) {
        TestRoom t;
        t.run(ScatteredRoomTexts(21));
        t.Press({KeyCode::Down});
        const std::string caption = t.host.caption();
        ASSERT_NE(caption, MainTitle);
        ASSERT_TRUE(EditOnStage(t.session, EditTool::NoFloor, cell).changed());
        EXPECT_EQ(t.host.caption(), caption);
    }
}

}  // namespace
}  // namespace toval
