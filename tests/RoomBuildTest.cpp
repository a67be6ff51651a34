#include <gtest/gtest.h>

#include <string>

#include "BodySprites.h"
#include "BuiltRoom.h"
#include "DrawMasked.h"
#include "FurnitureOverlap.h"
#include "RoomBuild.h"
#include "TestRoom.h"
#include "TestSprites.h"

namespace toval {
namespace {

using RoomBuildTest = BuiltRoom;

TEST_F(RoomBuildTest, DefaultRoomPlacesTheCharacterAndTheFurniture) {
    runDefault();
    EXPECT_EQ(room.CharX, 301);
    EXPECT_EQ(room.CharY, 125);
    EXPECT_EQ(room.CharWidth, 39);
    EXPECT_EQ(room.CharHeight, 102);
    EXPECT_EQ(room.Facing, FacingRight);
    EXPECT_EQ(room.FurniX.size(), 110);
    EXPECT_EQ(room.FurniX.at(cell(1, 2)), 320);  // item box
    EXPECT_EQ(room.FurniY.at(cell(1, 2)), 187);
    EXPECT_EQ(room.FurniX.at(cell(2, 7)), 420);  // drink machine
    EXPECT_EQ(room.FurniY.at(cell(2, 7)), 214);
    EXPECT_EQ(room.FurniX.at(cell(1, 1)), 0);  // free
    EXPECT_EQ(room.FurniY.at(cell(1, 1)), 0);
    EXPECT_TRUE(host.mainWindowVisible());

    EXPECT_EQ(GetPixel(stage(), 452, 220), TestColor::DrinkMachine);
    // The item box of (1, 2) stands in front of the character and covers its right side.
    EXPECT_EQ(GetPixel(stage(), 330, 200), TestColor::ItemBox);
    EXPECT_EQ(GetPixel(stage(), 310, 150), TestColor::BodyRight);
    // The snapshot holds the room without the character: the wall behind it.
    EXPECT_EQ(snapshot().areaWidth(), StageAreaWidth);
    EXPECT_EQ(snapshot().areaHeight(), StageAreaHeight);
    EXPECT_EQ(GetPixel(snapshot(), 310, 150), 0x001A1A1Au);
    EXPECT_EQ(GetPixel(snapshot(), 330, 200), TestColor::ItemBox);
}

TEST_F(RoomBuildTest, FurnitureBehindTheCharacterStaysBehindItAtTheStart) {
    // The item box of (1, 2) stands behind the character on (2, 2), its picture under the body's: the
    // body shows at (328, 340), where the build once drew the box over it.
    run(GridText({u"OO", u"OO"}), GridText({u"XX", u"XO"}), GridText({u"0I", u"00"}));
    ASSERT_EQ(room.CharX, 301);
    ASSERT_EQ(room.CharY, 287);
    ASSERT_EQ(room.FurniY.at(cell(1, 2)), 323);
    EXPECT_EQ(GetPixel(snapshot(), 328, 340), TestColor::ItemBox);
    EXPECT_EQ(GetPixel(stage(), 328, 340), TestColor::BodyRight);
    EXPECT_EQ(GetPixel(stage(), 310, 340), TestColor::BodyRight);
}

TEST_F(RoomBuildTest, EveryCharacterCellGetsABodyAndTheLastOneKeepsTheState) {
    run(GridText({u"OO", u"OO"}), GridText({u"XO", u"OX"}), GridText({u"00", u"00"}));
    // (1, 2) is drawn at (327, 274), then (2, 1) at (275, 274), which the state keeps.
    EXPECT_EQ(GetPixel(stage(), 327 + 17, 274 + 50), TestColor::BodyRight);
    EXPECT_EQ(GetPixel(stage(), 275 + 17, 274 + 50), TestColor::BodyRight);
    EXPECT_EQ(room.CharX, 275);
    EXPECT_EQ(room.CharY, 274);
}

TEST_F(RoomBuildTest, ACharGridWithoutACharacterKeepsTheLastOne) {
    runDefault();
    run(GridText({u"OO"}), GridText({u"XX"}), GridText({u"00"}));
    EXPECT_EQ(room.CharX, 301);
    EXPECT_EQ(room.CharY, 125);
    EXPECT_EQ(room.CharWidth, 39);
    EXPECT_EQ(room.Facing, FacingRight);
}

TEST_F(RoomBuildTest, FurnitureStandsOnACellWithoutFloor) {
    run(GridText({u"OX"}), GridText({u"XX"}), GridText({u"0I"}));
    EXPECT_EQ(room.FurniX.at(2), room.TileX.at(2));
    EXPECT_EQ(room.FurniY.at(2), room.TileY.at(2) - 29);
    EXPECT_EQ(GetPixel(stage(), room.FurniX.at(2) + 27, room.FurniY.at(2) + 28), TestColor::ItemBox);
}

TEST_F(RoomBuildTest, ASecondBuildStartsFromABlackStage) {
    runDefault();
    run(GridText({u"OO", u"OO"}), GridText({u"XX", u"XO"}), GridText({u"00", u"00"}));
    // The old drink machine and the old character are gone where the small room draws nothing, on
    // the stage and in the new snapshot.
    EXPECT_EQ(GetPixel(stage(), 452, 220), 0u);
    EXPECT_EQ(GetPixel(stage(), 310, 150), 0u);
    EXPECT_EQ(GetPixel(snapshot(), 310, 150), 0u);
    // The new character, at (301, 287), is on the stage only; the snapshot has the wall behind it.
    EXPECT_EQ(GetPixel(stage(), 310, 340), TestColor::BodyRight);
    EXPECT_EQ(GetPixel(snapshot(), 310, 340), 0x001A1A1Au);
}

// Furniture codes that are neither free ("0") nor furniture ("I", "D"): nothing is drawn.
struct CodeCase {
    const char* name;
    std::u16string code;
};

class OtherFurnitureCode : public BuiltRoom, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(OtherFurnitureCode, DrawsNothing) {
    const auto build = [](const std::u16string& secondRow) {
        TestRoom built{MakeTestSprites()};
        built.run(GridText({u"OO", u"OO"}), GridText({u"OX", u"XX"}), GridText({u"00", secondRow}));
        return built.room.SettingsInvalid == False ? *built.host.Stage() : Surface();
    };
    const Surface free = build(u"00");
    ASSERT_EQ(free.areaWidth(), StageAreaWidth);
    run(GridText({u"OO", u"OO"}), GridText({u"OX", u"XX"}), GridText({u"00", u"0" + GetParam().code}));
    ASSERT_EQ(room.SettingsInvalid, False);
    EXPECT_EQ(room.FurniX.at(cell(2, 2)), 0);
    EXPECT_EQ(room.FurniY.at(cell(2, 2)), 0);
    EXPECT_TRUE(stage() == free);
}

INSTANTIATE_TEST_SUITE_P(RoomBuild, OtherFurnitureCode,
                         ::testing::Values(CodeCase{"X", u"X"}, CodeCase{"LowerCaseI", u"i"},
                                           CodeCase{"LowerCaseD", u"d"}, CodeCase{"LowerCaseO", u"o"},
                                           CodeCase{"O", u"O"}, CodeCase{"Space", u" "},
                                           CodeCase{"ShortLine", u""}),
                         CaseName());

// --- The room build and the furniture that stands behind or in front of the character ----------

struct StartCase {
    const char* name;
    std::vector<std::u16string> furniture;  // of a 3 x 3 floor, the character in the middle
};

class CharacterAtTheStart : public BuiltRoom, public ::testing::WithParamInterface<StartCase> {
protected:
    void SetUp() override {
        run(GridText(GridLines(3, 3, u'O')), GridText(GridLines(3, 3, u'X', {{2, 2, u'O'}})),
            GridText(GetParam().furniture));
        ASSERT_EQ(room.SettingsInvalid, False);
    }
};

// The build shows the character as the first move would: erased, drawn again, and the furniture in
// front of its cell put back over it. Furniture behind the cell stays behind the body.
TEST_P(CharacterAtTheStart, LooksAsAfterARepaintOfItsCell) {
    const Surface built = stage();
    EXPECT_EQ(host.caption(), MainTitle);

    EraseCharacter(room, host);
    DrawBody(room, host, room.Facing);
    RepaintFurnitureOverlap(room, host, 2, 2);

    EXPECT_TRUE(stage() == built);
}

INSTANTIATE_TEST_SUITE_P(RoomBuild, CharacterAtTheStart,
                         ::testing::Values(
                             // Behind: one row back, one column back, and both.
                             StartCase{"MachineOneRowBack", GridLines(3, 3, u'0', {{1, 2, u'D'}})},
                             StartCase{"MachineOneColumnBack", GridLines(3, 3, u'0', {{2, 1, u'D'}})},
                             StartCase{"BoxesAllAround", GridLines(3, 3, u'I', {{2, 2, u'0'}})},
                             // In front: the right, front and left cases of the repaint.
                             StartCase{"BoxOnTheRight", GridLines(3, 3, u'0', {{2, 3, u'I'}})},
                             StartCase{"MachineInFront", GridLines(3, 3, u'0', {{3, 3, u'D'}})},
                             StartCase{"MachineOnTheLeft", GridLines(3, 3, u'0', {{3, 2, u'D'}})}),
                         CaseName());

// A drink machine one row further back overlaps the body's upper half: every opaque pixel of the body
// shows after the build, drawn through its mask over the room.
TEST_F(BuiltRoom, AMachineBehindTheCharacterLeavesTheWholeBodyInSight) {
    run(GridText({u"OOO", u"OOO", u"OOO"}), GridText({u"XXX", u"XOX", u"XXX"}),
        GridText({u"0D0", u"000", u"000"}));
    const SpriteSet& sprites = host.Sprites();
    Surface expected = snapshot();
    DrawMasked(expected, room.CharX, room.CharY, sprites.picBodyRight, sprites.picBodyRightMask);
    // The machine of (1, 2) stands at (316, 208), its picture over the body's head at (301, 222).
    const int n = cell(1, 2);
    ASSERT_LT(room.FurniY.at(n), room.CharY);
    ASSERT_EQ(GetPixel(snapshot(), room.CharX + 17, room.CharY + 20), TestColor::DrinkMachine);

    EXPECT_TRUE(stage() == expected);
    EXPECT_EQ(GetPixel(stage(), room.CharX + 17, room.CharY + 20), TestColor::BodyRight);
}

// --- "Run" in an open main window -----------------------------------------------------------------

// The stage's pixels in one number (64-bit FNV-1a), to hold a picture in a test.
// The pixels of the first stage's rectangle of the room picture, (0, 0) to (701, 549).
std::uint64_t PictureHash(const Surface& surface) {
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < StageAreaHeight; ++y) {
        for (int x = 0; x < StageAreaWidth; ++x) {
            hash = (hash ^ ToPixel(GetPixel(surface, x, y))) * 1099511628211ull;
        }
    }
    return hash;
}

// After the default room, in which the character walked a cell down, a room of two rows of 20 cells
// looks exactly as in a new main window: no old tile edges or item boxes around it, on the stage or
// in the snapshot, and the title is the window's own again.
TEST_F(BuiltRoom, ASecondRunStartsFromABlackStageAndTheWindowsTitle) {
    const std::u16string map = RepeatedGridText(2, u"OOOOOOOOOOOOOOOOOOOO");
    const std::u16string chars = GridText({u"OXXXXXXXXXXXXXXXXXXX", u"XXXXXXXXXXXXXXXXXXXX"});
    const std::u16string furniture = RepeatedGridText(2, u"00000000000000000000");
    TestRoom fresh{MakeTestSprites()};
    fresh.run(map, chars, furniture);

    runDefault();
    Press({KeyCode::Down});
    ASSERT_EQ(host.caption(), "Y=2 X=1");
    run(map, chars, furniture);

    EXPECT_TRUE(stage() == fresh.stage());
    EXPECT_TRUE(snapshot() == fresh.snapshot());
    EXPECT_EQ(host.caption(), MainTitle);
    EXPECT_EQ(room.FloorCorner, fresh.room.FloorCorner);
}

struct OwnFloorCase {
    const char* name;
    std::vector<std::u16string> map;
};

class WallsOfItsOwnFloor : public ::testing::TestWithParam<OwnFloorCase> {};

// Floors whose first tile is also their left corner, or also their right corner: the back corner is
// the top tip of cell (1, 1) and the right corner the right tip of the last cell of row 1, whatever
// room stood before, and the walls stand on those corners only.
TEST_P(WallsOfItsOwnFloor, StandOnTheCornersOfItsFirstRow) {
    const OwnFloorCase& c = GetParam();
    const int rows = static_cast<int>(c.map.size());
    const int columns = static_cast<int>(c.map.front().size());
    for (const bool afterDefault : {false, true}) {
        SCOPED_TRACE(afterDefault ? "after the default room" : "in a new main window");
        TestRoom s{MakeTestSprites()};
        if (afterDefault) {
            s.runDefault();
        }
        s.run(GridText(c.map), GridText(GridLines(rows, columns, u'X')),
              GridText(GridLines(rows, columns, u'0')), u"200,150,100");
        ASSERT_EQ(s.room.SettingsInvalid, False);
        const Room& room = s.room;
        const int last = s.cell(1, columns);
        EXPECT_EQ(room.FloorCorner[1], (PicturePoint{static_cast<std::int32_t>(room.TileX.at(1) + 27),
                                                     static_cast<std::int32_t>(room.TileY.at(1))}));
        EXPECT_EQ(room.FloorCorner[2], (PicturePoint{static_cast<std::int32_t>(room.TileX.at(last) + 53),
                                                     static_cast<std::int32_t>(room.TileY.at(last) + 13)}));

        // Every wallpaper pixel lies over the back edges of the floor, less than a wall's height above.
        const Color wallpaper = 0x006496C8;
        const int left = room.FloorCorner[0].x;
        const int right = room.FloorCorner[2].x;
        const int top = room.FloorCorner[1].y - 101;
        const int bottom = std::max(room.FloorCorner[0].y, room.FloorCorner[2].y);
        int painted = 0;
        for (int y = 0; y < StageAreaHeight; ++y) {
            for (int x = 0; x < StageAreaWidth; ++x) {
                if (GetPixel(s.stage(), x, y) == wallpaper) {
                    ++painted;
                    ASSERT_TRUE(x >= left && x <= right && y >= top && y <= bottom) << x << "," << y;
                }
            }
        }
        EXPECT_GT(painted, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RoomBuild, WallsOfItsOwnFloor,
    ::testing::Values(OwnFloorCase{"OneRowOfEight", {u"OOOOOOOO"}},
                      OwnFloorCase{"OneColumnOfThree", {u"O", u"O", u"O"}}, OwnFloorCase{"OneCell", {u"O"}},
                      OwnFloorCase{"SecondRowWithoutFloorInFront", {u"OOO", u"XOO", u"OOO"}}),
    CaseName());

struct KeptCase {
    const char* name;
    SettingsTexts texts;
    std::uint64_t stage;
    std::uint64_t snapshot;
};

class KeptPicture : public BuiltRoom, public ::testing::WithParamInterface<KeptCase> {};

// Rooms whose floor gives all three corners, with no furniture behind the character, keep the picture
// of their first "Run" to the pixel: the black stage, the corners and the cover of the character by
// the furniture in front of it all give what they always gave. The numbers are the pictures that the
// build made, with the test sprites, while it still drew all the furniture again over the character
// and took each corner from one cell only.
TEST_P(KeptPicture, OnAFirstRun) {
    run(GetParam().texts);
    ASSERT_EQ(room.SettingsInvalid, False);
    // A room wider than the first stage opens on its character; its first stage is the same picture.
    session.MoveCameraTo(0, 0);
    EXPECT_EQ(PictureHash(stage()), GetParam().stage);
    EXPECT_EQ(PictureHash(snapshot()), GetParam().snapshot);
}

INSTANTIATE_TEST_SUITE_P(
    RoomBuild, KeptPicture,
    ::testing::Values(
        KeptCase{"DefaultRoom", DefaultSettingsTexts(), 11321404063498561941ull, 16225239108578219711ull},
        KeptCase{"TwoRowsOfTwenty",
                 {u"26,26,26", RepeatedGridText(2, u"OOOOOOOOOOOOOOOOOOOO"),
                  GridText({u"XXXXXXXXXOXXXXXXXXXX", u"XXXXXXXXXXXXXXXXXXXX"}),
                  GridText({u"0000000000IIDD000000", u"000000000I0000000000"})},
                 6028786338393808743ull,
                 2154863331602333103ull},
        // Row 5 is the first that no floor row follows; later rows begin with floor again.
        KeptCase{"Row5IsTheFirstNotFollowedByFloor",
                 {u"90,20,160", GridText({u"OOOO", u"OOOO", u"OOOO", u"OOOO", u"OOOO", u"XOOO", u"OOOX"}),
                  GridText({u"XOXX", u"XXXX", u"XXXX", u"XXXX", u"XXXX", u"XXXX", u"XXXX"}),
                  GridText({u"000I", u"0D00", u"00I0", u"0ID0", u"D0I0", u"0000", u"I00D"})},
                 17370000402273109021ull,
                 15131130142487023581ull},
        // Furniture on the right of, in front of and on the left of the character, one and two rings
        // out.
        KeptCase{"FurnitureInFrontOnEverySide",
                 {u"255,255,0", RepeatedGridText(4, u"OOOO"), GridText({u"OXXX", u"XXXX", u"XXXX", u"XXXX"}),
                  GridText({u"0I0I", u"DDI0", u"0DID", u"I0D0"})},
                 3237179964285183919ull,
                 7351184273168118447ull}),
    CaseName());

}  // namespace
}  // namespace toval
