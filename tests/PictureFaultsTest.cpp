#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BodySprites.h"
#include "BuiltRoom.h"
#include "DrawMasked.h"
#include "FurnitureOverlap.h"
#include "KeyDispatch.h"
#include "TestRoom.h"
#include "TestSprites.h"

// Small rooms that once showed a wrong picture: furniture behind the character covering it after the
// build, a drinking character creeping off its cell at the left edge, the top row of furniture in
// front never put back over the character, a new room drawn over the old one, and a body drawn for a
// room that has no character.
namespace toval {
namespace {

// The lines of a grid as a grid box holds them, each followed by CR LF.
std::u16string Text(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const std::u16string& line : lines) {
        text += line + u"\r\n";
    }
    return text;
}

// One key pressed and released on the stage, or two pressed together and then released.
void Press(RoomSession& s, std::string& KeyBuffer, const std::vector<int>& codes) {
    for (int code : codes) {
        KeyDown(KeyBuffer, code);
    }
    DispatchKeys(s.room, s.host, KeyBuffer);
}

// The character's cell: the first "O" of the Char grid, (0, 0) when there is none.
std::pair<int, int> CharacterCellOf(const Room& room) {
    for (int row = 1; row <= room.CharGrid.rows(); ++row) {
        for (int column = 1; column <= room.CharGrid.columns(); ++column) {
            if (room.CharGrid.at(row, column) == u'O') {
                return {row, column};
            }
        }
    }
    return {0, 0};
}

// --- The room build and the furniture that stands behind or in front of the character ----------

struct StartCase {
    const char* name;
    std::vector<std::u16string> furniture;  // of a 3 x 3 floor, the character in the middle
};

class CharacterAtTheStart : public BuiltRoom, public ::testing::WithParamInterface<StartCase> {
protected:
    void SetUp() override {
        run(Text(GridLines(3, 3, u'O')), Text(GridLines(3, 3, u'X', {{2, 2, u'O'}})),
            Text(GetParam().furniture));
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

INSTANTIATE_TEST_SUITE_P(PictureFaults, CharacterAtTheStart,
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

// --- A drinking character turning toward the left edge ---------------------------------------------

struct EdgeTurnCase {
    const char* name;
    std::vector<std::vector<int>> away;  // the presses that turn it away from the edge, and back into
                                         // facing up beside the machine
};

class DrinkingAtTheLeftEdge : public BuiltRoom, public ::testing::WithParamInterface<EdgeTurnCase> {};

// The character on (2, 1) drinks from the machine above it, then turns toward the left edge: the
// wider body stands 6 pixels further left, and there it stays however often it turns away and back.
TEST_P(DrinkingAtTheLeftEdge, StandsWhereTheFirstTurnPutIt) {
    run(GridText({u"OOO", u"OOO", u"OOO"}), GridText({u"XXX", u"OXX", u"XXX"}),
        GridText({u"D00", u"000", u"000"}));
    std::string keys;
    Press(*this, keys, {KeyCode::Up});  // blocked by the machine: turns up
    Press(*this, keys, {KeyCode::Enter});
    ASSERT_EQ(room.IsDrinking, True);
    const int x = room.CharX;

    Press(*this, keys, {KeyCode::Left});
    ASSERT_EQ(room.Facing, FacingLeft);
    ASSERT_EQ(room.CharX, x - 6);
    const Surface firstTurn = stage();

    for (int turn = 2; turn <= 10; ++turn) {
        for (const std::vector<int>& press : GetParam().away) {
            Press(*this, keys, press);
        }
        ASSERT_EQ(CharacterCellOf(room), std::make_pair(2, 1));
        ASSERT_EQ(room.Facing, FacingUp);
        Press(*this, keys, {KeyCode::Left});
        EXPECT_EQ(room.CharX, x - 6) << "turn " << turn;
        EXPECT_TRUE(stage() == firstTurn) << "turn " << turn;
    }
}

INSTANTIATE_TEST_SUITE_P(
    PictureFaults, DrinkingAtTheLeftEdge,
    ::testing::Values(
        // Up is blocked by the machine: a turn in place.
        EdgeTurnCase{"TurnUpInPlace", {{KeyCode::Up}}},
        // A step straight down the stage to (3, 2) and back up to (2, 1) keeps CharX as it was.
        EdgeTurnCase{"StepDownAndBack", {{KeyCode::Right, KeyCode::Down}, {KeyCode::Left, KeyCode::Up}}}),
    CaseName());

// --- The overlap repaint's rows ---------------------------------------------------------------------

struct TopRowCase {
    const char* name;
    int charRow, charColumn;  // in a 3 x 3 floor
    Mark box;
    long points;
};

// The test sprites with an item box whose top row is opaque (a white edge, as the drink machine's
// picture has).
SpriteSet SpritesWithAnOpaqueBoxTop() {
    SpriteSet sprites = MakeTestSprites();
    for (int x = 1; x < sprites.picItemBox.areaWidth() - 1; ++x) {
        SetPixel(sprites.picItemBox, x, 0, 0x00FFFFFF);
        SetPixel(sprites.picItemBoxMask, x, 0, 0);
    }
    return sprites;
}

class FurnitureTopRow : public ::testing::TestWithParam<TopRowCase>, public RoomSession {
public:
    FurnitureTopRow() : RoomSession(SpritesWithAnOpaqueBoxTop()) {}
};

// The item box with the opaque top row stands in front of the character, its top row across the character's
// picture. The repaint puts all of the box back over the body, its top row too, in as many points as before.
TEST_P(FurnitureTopRow, IsPutBackOverTheCharacter) {
    const TopRowCase& c = GetParam();
    run(GridText({u"OOO", u"OOO", u"OOO"}), Text(GridLines(3, 3, u'X', {{c.charRow, c.charColumn, u'O'}})),
        Text(GridLines(3, 3, u'0', {c.box})));
    ASSERT_EQ(room.SettingsInvalid, False);
    const int n = cell(c.box.row, c.box.column);
    const int fx = room.FurniX.at(n);
    const int fy = room.FurniY.at(n);
    ASSERT_GT(fy, room.CharY);  // the top row crosses the body's rectangle
    DrawBody(room, host, room.Facing);
    const Surface before = stage();
    const long yieldsBefore = host.yieldCount();

    RepaintFurnitureOverlap(room, host, static_cast<std::int32_t>(c.charColumn),
                            static_cast<std::int32_t>(c.charRow));

    EXPECT_EQ(host.yieldCount() - yieldsBefore, c.points);
    int topRowShown = 0;
    for (int x = room.CharX; x < room.CharX + room.CharWidth; ++x) {
        const bool opaque = GetPixel(host.Sprites().picItemBoxMask, x - fx, 0) == 0;
        if (opaque && GetPixel(before, x, fy) != 0x00FFFFFF) {
            EXPECT_EQ(GetPixel(stage(), x, fy), 0x00FFFFFFu) << x;
            ++topRowShown;
        }
    }
    EXPECT_GT(topRowShown, 0);
}

INSTANTIATE_TEST_SUITE_P(PictureFaults, FurnitureTopRow,
                         ::testing::Values(
                             // Right: the box one column on, 40 rows of 20 columns.
                             TopRowCase{"Right", 1, 1, {1, 2, u'I'}, 40 * 20},
                             // Left: the box one row on, 40 rows of 25 columns.
                             TopRowCase{"Left", 1, 2, {2, 2, u'I'}, 40 * 25}),
                         CaseName());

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
    const std::u16string map = RepeatedLines(2, u"OOOOOOOOOOOOOOOOOOOO");
    const std::u16string chars = GridText({u"OXXXXXXXXXXXXXXXXXXX", u"XXXXXXXXXXXXXXXXXXXX"});
    const std::u16string furniture = RepeatedLines(2, u"00000000000000000000");
    RoomSession fresh;
    fresh.run(map, chars, furniture);

    runDefault();
    std::string keys;
    Press(*this, keys, {KeyCode::Down});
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
        RoomSession s;
        if (afterDefault) {
            s.runDefault();
        }
        s.run(Text(c.map), Text(GridLines(rows, columns, u'X')), Text(GridLines(rows, columns, u'0')),
              u"200,150,100");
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
    PictureFaults, WallsOfItsOwnFloor,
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
    PictureFaults, KeptPicture,
    ::testing::Values(
        KeptCase{"DefaultRoom", DefaultSettingsTexts(), 11321404063498561941ull, 16225239108578219711ull},
        KeptCase{"TwoRowsOfTwenty",
                 {u"26,26,26", RepeatedLines(2, u"OOOOOOOOOOOOOOOOOOOO"),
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
                 {u"255,255,0", RepeatedLines(4, u"OOOO"), GridText({u"OXXX", u"XXXX", u"XXXX", u"XXXX"}),
                  GridText({u"0I0I", u"DDI0", u"0DID", u"I0D0"})},
                 3237179964285183919ull,
                 7351184273168118447ull}),
    CaseName());

// --- A room without a character ---------------------------------------------------------------------

struct KeysCase {
    const char* name;
    std::vector<std::vector<int>> presses;
};

class WithoutACharacter : public BuiltRoom, public ::testing::WithParamInterface<KeysCase> {};

// The default room's character leaves its place, size and facing in the room state; the next room
// has none. Its keys change nothing: no body is drawn, nothing is repainted, the title stays.
TEST_P(WithoutACharacter, TheKeysChangeNothing) {
    runDefault();
    run(GridText({u"OOO", u"OOO", u"OOO"}), GridText({u"XXX", u"XXX", u"XXX"}),
        GridText({u"0D0", u"I00", u"00I"}));
    ASSERT_EQ(room.SettingsInvalid, False);
    const Room state = room;
    const Surface shown = stage();
    const Surface background = snapshot();
    std::string keys;

    for (const std::vector<int>& press : GetParam().presses) {
        Press(*this, keys, press);
        EXPECT_TRUE(keys.empty());
        EXPECT_EQ(room.IsDispatching, False);
        EXPECT_EQ(room.IsWalking, False);
    }

    EXPECT_TRUE(stage() == shown);
    EXPECT_TRUE(snapshot() == background);
    EXPECT_EQ(host.caption(), MainTitle);
    EXPECT_EQ(room.CharGrid, state.CharGrid);
    EXPECT_EQ(room.CharX, state.CharX);
    EXPECT_EQ(room.CharY, state.CharY);
    EXPECT_EQ(room.CharWidth, state.CharWidth);
    EXPECT_EQ(room.CharHeight, state.CharHeight);
    EXPECT_EQ(room.Facing, state.Facing);
    EXPECT_EQ(room.IsDrinking, False);
}

INSTANTIATE_TEST_SUITE_P(
    PictureFaults, WithoutACharacter,
    ::testing::Values(KeysCase{"Enter", {{KeyCode::Enter}}},
                      KeysCase{"Arrows", {{KeyCode::Left}, {KeyCode::Up}, {KeyCode::Right}, {KeyCode::Down}}},
                      KeysCase{"Chords",
                               {{KeyCode::Up, KeyCode::Right},
                                {KeyCode::Right, KeyCode::Up},
                                {KeyCode::Left, KeyCode::Down},
                                {KeyCode::Down, KeyCode::Right},
                                {KeyCode::Up, KeyCode::Left}}},
                      KeysCase{"ChordThenEnter", {{KeyCode::Down, KeyCode::Left}, {KeyCode::Enter}}}),
    CaseName());

}  // namespace
}  // namespace toval
