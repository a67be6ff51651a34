#include <gtest/gtest.h>

#include <string>

#include "BuiltRoom.h"
#include "Floor.h"

namespace toval {
namespace {

using FloorTest = BuiltRoom;

struct CellCase {
    int row, column, x, y;
};

TEST_F(FloorTest, DefaultRoomCellPositions) {
    runDefault();
    EXPECT_EQ(room.TileCount, 110);
    EXPECT_EQ(room.TileX.size(), 110);
    for (const CellCase c :
         {CellCase{1, 1, 294, 203}, {1, 11, 554, 333}, {10, 1, 60, 320}, {10, 11, 320, 450}}) {
        EXPECT_EQ(room.TileX.at(cell(c.row, c.column)), c.x) << c.row << "," << c.column;
        EXPECT_EQ(room.TileY.at(cell(c.row, c.column)), c.y) << c.row << "," << c.column;
    }
}

TEST_F(FloorTest, EveryCellIsHalfATileFromItsNeighbours) {
    runDefault();
    // X0 = 294, Y0 = 190: a column on is (+26, +13), a row on (-26, +13).
    for (int row = 1; row <= 10; ++row) {
        for (int column = 1; column <= 11; ++column) {
            ASSERT_EQ(room.TileX.at(cell(row, column)), 294 + 26 * (column - row)) << row << "," << column;
            ASSERT_EQ(room.TileY.at(cell(row, column)), 190 + 13 * (row + column - 1))
                << row << "," << column;
        }
    }
}

TEST_F(FloorTest, CellsWithoutFloorGetAPositionButNoTile) {
    runDefault();
    const Color before = 0x00123456;
    stage().fill(before);
    DrawFloor(room, host);
    // The middle of a tile's diamond, which no neighbouring tile reaches.
    const auto middle = [&](int row, int column) {
        const int n = cell(row, column);
        return GetPixel(stage(), room.TileX.at(n) + 27, room.TileY.at(n) + 15);
    };
    EXPECT_EQ(middle(9, 9), TestColor::Tile);
    EXPECT_EQ(middle(10, 9), TestColor::Tile);
    for (auto [row, column] : {std::pair{9, 10}, {9, 11}, {10, 10}, {10, 11}}) {
        EXPECT_EQ(middle(row, column), before) << row << "," << column;
    }
    EXPECT_EQ(room.TileX.at(cell(10, 11)), 320);
}

// The start point for each number of rows: half of an odd stage height always leaves a half, which
// goes to the even neighbour.
struct StartCase {
    int rows, Y0;
};
class FloorStart : public BuiltRoom, public ::testing::WithParamInterface<StartCase> {};

TEST_P(FloorStart, RowsMoveTheStartPointUp) {
    const StartCase c = GetParam();
    run(RepeatedGridText(c.rows, u"OOO"), RepeatedGridText(c.rows, u"XXX"), RepeatedGridText(c.rows, u"000"));
    ASSERT_EQ(room.TileCount, 3 * c.rows);
    EXPECT_EQ(room.TileX.at(1), 294);        // X0 + 26
    EXPECT_EQ(room.TileY.at(1) - 13, c.Y0);  // Y0 + 13
}

INSTANTIATE_TEST_SUITE_P(Floor, FloorStart,
                         ::testing::Values(StartCase{1, 342}, StartCase{2, 326}, StartCase{3, 308},
                                           StartCase{4, 292}, StartCase{5, 274}, StartCase{6, 258},
                                           StartCase{7, 240}, StartCase{8, 224}, StartCase{9, 206},
                                           StartCase{10, 190}, StartCase{11, 172}, StartCase{12, 156}),
                         [](const ::testing::TestParamInfo<StartCase>& caseInfo) {
                             return "Rows" + std::to_string(caseInfo.param.rows);
                         });

// The three floor corners after a build, the first build either on fresh windows or after the
// default room, whose corners (61, 333), (321, 203), (607, 346) no later build keeps: every floor
// gives all three, the back one from the top tip of cell (1, 1) and the right one from the right tip
// of the last cell of row 1, also where that cell gives another corner as well.
struct CornerCase {
    const char* name;
    std::u16string map;
    bool afterDefault;
    PicturePoint left, back, right;
};
class FloorCorners : public BuiltRoom, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(FloorCorners, AreTheTipsOfTheOuterTiles) {
    const CornerCase& c = GetParam();
    if (c.afterDefault) {
        runDefault();
    }
    std::u16string others;
    for (char16_t ch : c.map)
        others += (ch == u'\r' || ch == u'\n') ? ch : u'0';
    run(c.map, others, others);
    ASSERT_EQ(room.SettingsInvalid, False);
    EXPECT_EQ(room.FloorCorner[0], c.left);
    EXPECT_EQ(room.FloorCorner[1], c.back);
    EXPECT_EQ(room.FloorCorner[2], c.right);
}

INSTANTIATE_TEST_SUITE_P(
    Floor, FloorCorners,
    ::testing::Values(
        CornerCase{"DefaultRoom", GridText(DefaultMapLines), false, {61, 333}, {321, 203}, {607, 346}},
        // Cell (1, 1) gives the left and the back corner of one row: the back one is its top tip, no
        // longer (0, 0) on fresh windows nor the default room's (321, 203) after it.
        CornerCase{"OneRowFresh", GridText({u"OOO"}), false, {295, 368}, {321, 355}, {399, 394}},
        CornerCase{"OneRowAfterAnotherRoom", GridText({u"OOO"}), true, {295, 368}, {321, 355}, {399, 394}},
        // The only cell of row 1 gives the back and the right corner of one column: the right one is its
        // right tip, no longer the default room's (607, 346).
        CornerCase{"OneColumnAfterAnotherRoom",
                   GridText({u"O", u"O", u"O"}),
                   true,
                   {243, 360},
                   {321, 321},
                   {347, 334}},
        // Cell (1, 1) gives the left and the back corner: the back one is (321, 321), no longer the
        // default room's (321, 203).
        CornerCase{"SecondRowWithoutFloorInFront",
                   GridText({u"OOO", u"XOO", u"OOO"}),
                   true,
                   {295, 334},
                   {321, 321},
                   {399, 360}},
        // Row 5 is the first row that no floor row follows; rows 7 and 8 begin with floor again.
        CornerCase{"Row5IsTheFirstNotFollowedByFloor",
                   GridText({u"OOO", u"OOO", u"OOO", u"OOO", u"OOO", u"XOO", u"OOO", u"OOO"}),
                   true,
                   {191, 302},
                   {321, 237},
                   {399, 276}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Positions are 32-bit: the cells of the longest row go on far past the first stage, one step each.
TEST_F(FloorTest, ALongRowIsLaidOutToItsLastCell) {
    const std::u16string line(32767, u'O');
    run(GridText({line}), GridText({std::u16string(32767, u'X')}), GridText({std::u16string(32767, u'0')}));
    ASSERT_EQ(room.TileCount, 32767);
    EXPECT_EQ(room.TileX.at(1249), 32742);  // 268 + 26 x 1249
    EXPECT_EQ(room.TileX.at(1250), 32768);  // the first past the 16-bit range
    EXPECT_EQ(room.TileX.at(32767), 268 + 26 * 32767);
    EXPECT_EQ(room.TileY.at(2494), 32764);  // 355 + 13 x 2493
    EXPECT_EQ(room.TileY.at(32767), 355 + 13 * 32766);
    EXPECT_EQ(room.FloorCorner[2], (PicturePoint{268 + 26 * 32767 + 53, 355 + 13 * 32766 + 13}));
    EXPECT_TRUE(host.mainWindowVisible());
}

TEST_F(FloorTest, ALongColumnIsBuiltToo) {
    run(RepeatedGridText(32767, u"O"), RepeatedGridText(32767, u"X"), RepeatedGridText(32767, u"0"));
    ASSERT_EQ(room.TileCount, 32767);
    EXPECT_EQ(room.TileX.size(), 32767);
    EXPECT_TRUE(host.mainWindowVisible());
}

}  // namespace
}  // namespace toval
