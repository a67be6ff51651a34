#include <gtest/gtest.h>

#include <string>

#include "BuiltRoom.h"
#include "RoomBuild.h"
#include "TestRoom.h"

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
        RoomSession built;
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

}  // namespace
}  // namespace toval
