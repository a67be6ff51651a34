#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuiltRoom.h"
#include "RoomPicture.h"
#include "TestRoom.h"

namespace toval {
namespace {

// A block of floor with rows and columns of cells without floor around it, on any of its four sides.
struct BorderCase {
    const char* name;
    int top, left, bottom, right;
};

class FloorEdges : public ::testing::TestWithParam<BorderCase> {};

std::u16string Grid(int rows, int columns, char16_t fill, int top, int left, int blockRows, int blockColumns,
                    char16_t block) {
    std::vector<std::u16string> lines = GridLines(rows, columns, fill);
    for (int row = 0; row < blockRows; ++row)
        for (int column = 0; column < blockColumns; ++column)
            lines[static_cast<std::size_t>(top + row)][static_cast<std::size_t>(left + column)] = block;
    return GridText(std::vector<std::u16string_view>(lines.begin(), lines.end()));
}

// The walls stand on the floor's own edges: the bordered room shows the block's floor and walls exactly
// as the block alone shows them, moved by where its first cell lies, and nothing else.
TEST_P(FloorEdges, WallsStandOnTheFloorAsOnTheBlockAlone) {
    const BorderCase& c = GetParam();
    constexpr int blockRows = 4;
    constexpr int blockColumns = 5;
    const int rows = c.top + blockRows + c.bottom;
    const int columns = c.left + blockColumns + c.right;
    TestRoom alone(MakeTestSprites());
    alone.run(Grid(blockRows, blockColumns, u'O', 0, 0, 0, 0, u'O'),
              Grid(blockRows, blockColumns, u'X', 0, 0, 0, 0, u'X'),
              Grid(blockRows, blockColumns, u'0', 0, 0, 0, 0, u'0'), u"200,100,50");
    TestRoom bordered(MakeTestSprites());
    bordered.run(Grid(rows, columns, u'X', c.top, c.left, blockRows, blockColumns, u'O'),
                 Grid(rows, columns, u'X', 0, 0, 0, 0, u'X'), Grid(rows, columns, u'0', 0, 0, 0, 0, u'0'),
                 u"200,100,50");
    ASSERT_EQ(alone.room.SettingsInvalid, False);
    ASSERT_EQ(bordered.room.SettingsInvalid, False);

    const int first = bordered.cell(c.top + 1, c.left + 1);
    const int dx = bordered.room.TileX.at(first) - alone.room.TileX.at(1);
    const int dy = bordered.room.TileY.at(first) - alone.room.TileY.at(1);
    // Both pictures whole on the first stage, drawn afresh, so the comparison sees every pixel.
    const Area all{-300, -300, 1000, 850};
    Surface a(all.width(), all.height());
    a.setOrigin(all.left, all.top);
    Surface b = a;
    DrawRoomPicture(alone.room, alone.host.Sprites(), alone.host.Sprites().picTile1, a, std::nullopt);
    DrawRoomPicture(bordered.room, bordered.host.Sprites(), bordered.host.Sprites().picTile1, b,
                    std::nullopt);
    int walls = 0;
    for (int y = all.top + 150; y < all.bottom - 150; ++y) {
        for (int x = all.left + 150; x < all.right - 150; ++x) {
            ASSERT_EQ(GetPixel(b, x + dx, y + dy), GetPixel(a, x, y)) << "(" << x << ", " << y << ")";
            walls += GetPixel(a, x, y) == 0x3264C8;
        }
    }
    EXPECT_GT(walls, 1000);  // the walls were there to compare
    // The stage of each shows what the fresh drawing shows.
    EXPECT_TRUE(bordered.stage() == [&] {
        Surface s = bordered.stage();
        DrawRoomPicture(bordered.room, bordered.host.Sprites(), bordered.host.Sprites().picTile1, s,
                        std::nullopt);
        return s;
    }());
}

INSTANTIATE_TEST_SUITE_P(Walls, FloorEdges,
                         ::testing::Values(BorderCase{"RowAbove", 1, 0, 0, 0},
                                           BorderCase{"ColumnBefore", 0, 1, 0, 0},
                                           BorderCase{"RowAndColumn", 1, 1, 0, 0},
                                           BorderCase{"AllRound", 1, 1, 1, 1},
                                           BorderCase{"TwoRowsThreeColumns", 2, 3, 0, 0}),
                         CaseName());

}  // namespace
}  // namespace toval
