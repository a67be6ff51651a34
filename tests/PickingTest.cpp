#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "DrawMasked.h"
#include "Picking.h"
#include "TestRoom.h"
#include "TestSprites.h"

namespace toval {
namespace {

// The floor as the stage shows it, each tile painted through the tile mask in a colour of its own,
// in the order the floor is drawn: the cell index where a tile shows, 0 where none does.
Surface CellIndexPicture(const Room& room, const SpriteSet& sprites) {
    Surface picture(StageAreaWidth, StageAreaHeight);
    const Surface& mask = sprites.PicTile1Mask;
    for (int row = 1; row <= room.MapGrid.rows(); ++row) {
        for (int column = 1; column <= room.MapWidth; ++column) {
            if (!(room.MapGrid.at(row, column) == u'O')) {
                continue;
            }
            const int k = TileIndex(room, row, column);
            Surface tile(mask.areaWidth(), mask.areaHeight());
            for (int y = 0; y < mask.areaHeight(); ++y) {
                for (int x = 0; x < mask.areaWidth(); ++x) {
                    if (GetPixel(mask, x, y) == 0) {
                        SetPixel(tile, x, y, static_cast<Color>(k));
                    }
                }
            }
            DrawMasked(picture, room.TileX.at(k), room.TileY.at(k), tile, mask);
        }
    }
    return picture;
}

// The cell of index k (from 1), nothing for 0.
std::optional<GridCell> CellOfIndex(const Room& room, Color k) {
    if (k == 0) {
        return std::nullopt;
    }
    const int index = static_cast<int>(k) - 1;
    return GridCell{index / room.MapWidth + 1, index % room.MapWidth + 1};
}

struct RoomCase {
    const char* name;
    std::vector<std::u16string> map;
};

class PickEveryPixel : public ::testing::TestWithParam<RoomCase> {};

// Every pixel around the floor, and beyond the stage's edges, picks the cell whose tile the stage
// shows there: the last drawn of the diamonds that hold it.
TEST_P(PickEveryPixel, PicksTheTileTheStageShows) {
    const std::vector<std::u16string>& map = GetParam().map;
    const int rows = static_cast<int>(map.size());
    const int columns = static_cast<int>(map.front().size());
    std::vector<std::u16string> chars = GridLines(rows, columns, u'X');
    chars[0][0] = u'O';
    TestRoom t(map, chars, GridLines(rows, columns, u'0'));
    const Surface picture = CellIndexPicture(t.room, t.host.Sprites());

    const auto& xs = t.room.TileX.items();
    const auto& ys = t.room.TileY.items();
    const int left = *std::min_element(xs.begin(), xs.end()) - 3;
    const int right = *std::max_element(xs.begin(), xs.end()) + 57;
    const int top = *std::min_element(ys.begin(), ys.end()) - 3;
    const int bottom = *std::max_element(ys.begin(), ys.end()) + 33;
    int picked = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // Off the stage nothing is shown, so nothing is picked.
            const std::optional<GridCell> shown =
                picture.contains(x, y) ? CellOfIndex(t.room, GetPixel(picture, x, y)) : std::nullopt;
            const std::optional<GridCell> pick = PickCell(t.room, t.host.Sprites(), x, y);
            ASSERT_EQ(pick.has_value(), shown.has_value()) << "at " << x << "," << y;
            if (pick) {
                ASSERT_EQ(*pick, *shown) << "at " << x << "," << y;
                ++picked;
            }
        }
    }
    EXPECT_GT(picked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Picking, PickEveryPixel,
    ::testing::Values(RoomCase{"FloorWithHoles", {u"XOOOO", u"OOXOO", u"OOOOX", u"OXOOO"}},
                      RoomCase{"DefaultRoomFloor",
                               GridLines(10, 11, u'O',
                                         {{9, 10, u'X'}, {9, 11, u'X'}, {10, 10, u'X'}, {10, 11, u'X'}})},
                      // Runs past the stage's right edge.
                      RoomCase{"PastTheStageEdge", GridLines(2, 17, u'O')},
                      // A floor of one tile: nothing overlaps it.
                      RoomCase{"OneTile", {u"O"}}),
    CaseName());

// The edges and corners of a lone tile's diamond, against the tile mask: a black diamond 54 x 30
// with 2-pixel points at columns 26 and 27 of its top and bottom rows, full width on rows 13 to 16,
// two pixels narrower on each side for each row further out.
struct EdgeCase {
    const char* name;
    int x;  // from the tile's top left
    int y;
    bool inside;
};

class PickDiamondEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(PickDiamondEdge, FollowsTheMask) {
    const EdgeCase& c = GetParam();
    TestRoom t({u"XXX", u"XOX", u"XXX"}, {u"XXX", u"XOX", u"XXX"}, GridLines(3, 3, u'0'));
    const int k = TileIndex(t.room, 2, 2);
    const std::optional<GridCell> pick =
        PickCell(t.room, t.host.Sprites(), t.room.TileX.at(k) + c.x, t.room.TileY.at(k) + c.y);
    EXPECT_EQ(pick, c.inside ? std::optional<GridCell>(GridCell{2, 2}) : std::nullopt);
    EXPECT_EQ(MaskCovers(t.host.Sprites().PicTile1Mask, c.x, c.y), c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    Picking, PickDiamondEdge,
    ::testing::Values(EdgeCase{"TopTipLeft", 26, 0, true}, EdgeCase{"TopTipRight", 27, 0, true},
                      EdgeCase{"BesideTopTip", 25, 0, false}, EdgeCase{"AboveTopTip", 26, -1, false},
                      EdgeCase{"BottomTip", 27, 29, true}, EdgeCase{"BelowBottomTip", 27, 30, false},
                      EdgeCase{"LeftTipTop", 0, 13, true}, EdgeCase{"LeftTipBottom", 0, 16, true},
                      EdgeCase{"AboveLeftTip", 0, 12, false}, EdgeCase{"LeftOfLeftTip", -1, 14, false},
                      EdgeCase{"RightTip", 53, 15, true}, EdgeCase{"RightOfRightTip", 54, 15, false},
                      EdgeCase{"UpperLeftEdge", 2, 12, true},
                      EdgeCase{"JustOutsideUpperLeftEdge", 1, 12, false},
                      EdgeCase{"LowerRightEdge", 51, 17, true},
                      EdgeCase{"JustOutsideLowerRightEdge", 52, 17, false}, EdgeCase{"Middle", 26, 14, true},
                      EdgeCase{"BoxCorner", 0, 0, false}),
    CaseName());

TEST(Picking, NothingBeforeARoomIsBuilt) {
    const Room room;
    EXPECT_EQ(PickCell(room, MakeTestSprites(), 320, 240), std::nullopt);
}

TEST(Picking, ACellWithoutFloorOrOffTheStageIsNothing) {
    TestRoom t({u"OOO", u"OXO", u"OOO"}, {u"OXX", u"XXX", u"XXX"}, GridLines(3, 3, u'0'));
    const int k = TileIndex(t.room, 2, 2);
    EXPECT_EQ(PickCell(t.room, t.host.Sprites(), t.room.TileX.at(k) + 26, t.room.TileY.at(k) + 14),
              std::nullopt);
    for (const auto& [x, y] : {std::pair{-1, 200}, std::pair{StageAreaWidth, 200}, std::pair{300, -1},
                               std::pair{300, StageAreaHeight}}) {
        EXPECT_EQ(PickCell(t.room, t.host.Sprites(), x, y), std::nullopt) << x << "," << y;
    }
}

}  // namespace
}  // namespace toval
