#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuiltRoom.h"
#include "FurnitureOverlap.h"
#include "KeyDispatch.h"
#include "TestRoom.h"

namespace toval {
namespace {

// Grid texts that a user can type or paste but that hold no codes of the room: tabs, spaces, lower-case
// letters, control characters, characters outside the basic plane. They load like any other text: one
// 16-bit character is one cell (a character outside the basic plane is two), and a cell whose code
// means nothing has no tile, no character, no furniture and cannot be entered. Then the program goes
// on: keys play on the room, and the next "Run" builds the default room.
struct OddTextCase {
    const char* name;
    std::vector<std::u16string> map, chars, furni;
    int mapWidth;
    Mark odd;         // a cell whose code means nothing
    int row, column;  // the character's cell; (0, 0) when the Char grid holds no "O"
};

class OddText : public BuiltRoom, public ::testing::WithParamInterface<OddTextCase> {
protected:
    // Presses and releases the keys, the room at rest after each release.
    void Play(std::initializer_list<std::initializer_list<int>> releases) {
        for (const auto& keys : releases) {
            for (int code : keys)
                session.PressKey(code);
            session.ReleaseKey();
            EXPECT_EQ(session.keyBuffer(), "");
            EXPECT_EQ(room.IsDispatching, False);
            EXPECT_EQ(room.IsWalking, False);
        }
    }
};

std::pair<int, int> CharacterCellOf(const Grid& CharGrid) {
    for (int row = 1; row <= CharGrid.rows(); ++row) {
        for (int column = 1; column <= CharGrid.columns(); ++column) {
            if (CharGrid.at(row, column) == u'O')
                return {row, column};
        }
    }
    return {0, 0};
}

TEST_P(OddText, LoadsCellByCellAndTheProgramGoesOn) {
    const OddTextCase& c = GetParam();
    run(GridText(c.map), GridText(c.chars), GridText(c.furni));
    ASSERT_EQ(room.SettingsInvalid, False);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(room.MapWidth, c.mapWidth);
    EXPECT_EQ(room.MapGrid.rows(), static_cast<int>(c.map.size()));
    EXPECT_TRUE(room.MapGrid.at(c.odd.row, c.odd.column) == c.odd.code ||
                room.FurniGrid.at(c.odd.row, c.odd.column) == c.odd.code);
    EXPECT_EQ(IsWalkable(room, c.odd.column, c.odd.row), False);
    const int n = cell(c.odd.row, c.odd.column);
    if (room.MapGrid.at(c.odd.row, c.odd.column) == c.odd.code) {
        // No tile: the middle of the cell's diamond shows no floor.
        EXPECT_NE(GetPixel(stage(), room.TileX.at(n) + 27, room.TileY.at(n) + 15), TestColor::Tile);
    } else {
        EXPECT_EQ(room.FurniX.at(n), 0);  // no furniture drawn
    }
    EXPECT_EQ(CharacterCellOf(room.CharGrid), std::make_pair(c.row, c.column));

    Play({{40}, {39}, {13}, {38, 39}, {37, 40}, {37}, {38}, {16, 38}});
    run(DefaultSettingsTexts());
    EXPECT_EQ(room.SettingsInvalid, False);
    EXPECT_EQ(room.TileCount, 110);
    Play({{40}});
    EXPECT_TRUE(room.CharGrid.at(2, 1) == u'O');
}

// One case a row.
// clang-format off
INSTANTIATE_TEST_SUITE_P(BadInput, OddText, ::testing::Values(
    OddTextCase{"TabsAndSpacesInTheMap", {u"O\tO", u"O O", u"OOO"}, {u"OXX", u"XXX", u"XXX"},
                {u"000", u"000", u"000"}, 3, {1, 2, u'\t'}, 1, 1},
    OddTextCase{"TabsAndSpacesInTheFurniture", {u"OOO", u"OOO"}, {u"XXX", u"XOX"}, {u"0 0", u"\t00"}, 3,
                {2, 1, u'\t'}, 2, 2},
    OddTextCase{"LowerCaseCodes", {u"OoO", u"OOO"}, {u"XXo", u"OXX"}, {u"0i0", u"0d0"}, 3, {1, 2, u'o'}, 2, 1},
    OddTextCase{"LowerCaseCharacterOnly", {u"OOO", u"OOO"}, {u"oXX", u"XXX"}, {u"000", u"00d"}, 3,
                {2, 3, u'd'}, 0, 0},
    // The face is two 16-bit characters, a surrogate pair: two cells of the line.
    OddTextCase{"OutsideTheBasicPlane", {u"O\U0001F600O", u"OOOO"}, {u"XXXO", u"XXXX"},
                {u"0000", u"0\U0001F6000"}, 4, {1, 2, u'\xD83D'}, 1, 4},
    OddTextCase{"LoneSurrogate", {u"O\xDC00O"}, {u"OXX"}, {u"000"}, 3, {1, 2, u'\xDC00'}, 1, 1},
    // A carriage return or a line feed alone ends no line: it is a cell like any other.
    OddTextCase{"LoneLineBreaksInsideALine", {u"O\rO\nO"}, {u"OXXXX"}, {u"00000"}, 5, {1, 2, u'\r'}, 1, 1},
    OddTextCase{"ControlCharacters", {std::u16string(u"O\0O", 3), u"O\x1bO"}, {u"XXX", u"XXO"},
                {u"000", u"000"}, 3, {2, 2, u'\x1b'}, 2, 3}),
    CaseName());
// clang-format on

// The largest rooms that loading accepts, 32767 cells, build and play: the cells far down the row or
// the column lie far off the first stage, and the character walks, turns and steps there all the same.
struct LargeRoomCase {
    const char* name;
    int rows, columns;
};

class LargestRoom : public ::testing::TestWithParam<LargeRoomCase> {};

TEST_P(LargestRoom, BuildsAndPlaysAtItsFarEnd) {
    const LargeRoomCase& c = GetParam();
    TestRoom t(GridLines(c.rows, c.columns, u'O'),
               GridLines(c.rows, c.columns, u'X', {{c.rows, c.columns, u'O'}}),
               GridLines(c.rows, c.columns, u'0'));
    EXPECT_EQ(t.room.TileCount, c.rows * c.columns);
    const auto type = [&](std::initializer_list<int> keys) {
        for (int code : keys)
            t.session.PressKey(code);
        t.session.ReleaseKey();
        EXPECT_EQ(t.room.IsWalking, False);
    };
    const int back = c.columns > 1 ? 37 : 38;  // Left along a row, Up along a column
    type({back});
    type({back});
    const int row = c.columns > 1 ? c.rows : c.rows - 2;
    const int column = c.columns > 1 ? c.columns - 2 : c.columns;
    EXPECT_EQ(t.CharacterCell(), std::make_pair(row, column));
    type({13});
    type({39});
    type({40});
    EXPECT_EQ(t.host.caption(), PositionCaption(t.CharacterCell().first, t.CharacterCell().second));
}

INSTANTIATE_TEST_SUITE_P(BadInput, LargestRoom,
                         ::testing::Values(LargeRoomCase{"LineOf32767", 1, 32767},
                                           LargeRoomCase{"ColumnOf32767", 32767, 1},
                                           LargeRoomCase{"Square181", 181, 181}),
                         CaseName());

}  // namespace
}  // namespace toval
