// Editing a room cell by cell on its grid texts: the rules of each tool, the grids growing at their
// far edges, refusals that change nothing, and every byte the edit does not mean to change kept.
#include <gtest/gtest.h>

#include <random>

#include "RoomEdit.h"
#include "SettingsCheck.h"
#include "TestRoom.h"

namespace toval {
namespace {

using Kind = EditOutcome::Kind;
using Tool = EditTool;

// The three texts an edit may change. The wallpaper colour is left out, since no tool is expected
// to touch it; the table test gives it a fixed value and checks it separately.
struct Grids {
    std::u16string map, chars, furni;
};

// One row of the table, filled in member order. An Unchanged case can stop after its kind, while a
// Refused case has to pass an empty pair of braces for the after texts to reach its reason.
struct EditCase {
    const char* name;
    Grids before;
    Tool tool;
    // Row first, then column, both counted from 1: {2, 3} in Small is the X that ends the second
    // map line.
    GridCell cell;
    Kind kind;
    Grids after = {};         // for Changed; the texts stay as before otherwise
    const char* reason = "";  // a part of the refusal's reason
};

// Two rows of three: the character at (1, 1), an item box at (1, 2), a drink machine at (2, 2), no
// floor at (2, 3).
const Grids Small = {u"OOO\r\nOOX\r\n", u"OXX\r\nXXX\r\n", u"0I0\r\n0D0\r\n"};

// The expected texts are written out whole, so an unwanted byte shows up anywhere. New cells take
// the blank their grid already uses: a map with '.' gets '.', a character grid of '-' gets '-'. A
// wider room widens the first row, but a later row only where the edit needs it. FloorGrowsACorner
// sets (3, 4) in a room of two by three: row 1 becomes OOOX, row 2 stays OOX and the new row is
// XXXO. Surplus codes that the new column would uncover are blanked, as OOXO becomes OOXX for an
// edit at (1, 4).
const EditCase EditCases[] = {
    // Floor and no floor.
    {"FloorOnNoFloor",
     Small,
     Tool::Floor,
     {2, 3},
     Kind::Changed,
     {u"OOO\r\nOOO\r\n", Small.chars, Small.furni}},
    {"FloorOnFloor", Small, Tool::Floor, {1, 3}, Kind::Unchanged},
    {"NoFloorTakesTheItemBox",
     Small,
     Tool::NoFloor,
     {1, 2},
     Kind::Changed,
     {u"OXO\r\nOOX\r\n", Small.chars, u"000\r\n0D0\r\n"}},
    {"NoFloorTakesTheDrinkMachine",
     Small,
     Tool::NoFloor,
     {2, 2},
     Kind::Changed,
     {u"OOO\r\nOXX\r\n", Small.chars, u"0I0\r\n000\r\n"}},
    {"NoFloorOnNoFloor", Small, Tool::NoFloor, {2, 3}, Kind::Unchanged},
    {"NoFloorUnderTheCharacter", Small, Tool::NoFloor, {1, 1}, Kind::Refused, {}, "character stands here"},
    {"NoFloorInTheMapsOwnCode",
     {u"OO.\r\nOOO\r\n", Small.chars, Small.furni},
     Tool::NoFloor,
     {2, 1},
     Kind::Changed,
     {u"OO.\r\n.OO\r\n", Small.chars, Small.furni}},
    // Furniture.
    {"ItemBoxOnFreeFloor",
     Small,
     Tool::ItemBox,
     {2, 1},
     Kind::Changed,
     {Small.map, Small.chars, u"0I0\r\nID0\r\n"}},
    {"DrinkMachineOverAnItemBox",
     Small,
     Tool::DrinkMachine,
     {1, 2},
     Kind::Changed,
     {Small.map, Small.chars, u"0D0\r\n0D0\r\n"}},
    {"ItemBoxOnAnItemBox", Small, Tool::ItemBox, {1, 2}, Kind::Unchanged},
    {"ItemBoxWithoutFloor", Small, Tool::ItemBox, {2, 3}, Kind::Refused, {}, "stands on floor"},
    {"DrinkMachineOnTheCharacter",
     Small,
     Tool::DrinkMachine,
     {1, 1},
     Kind::Refused,
     {},
     "character stands here"},
    {"ClearADrinkMachine",
     Small,
     Tool::ClearFurniture,
     {2, 2},
     Kind::Changed,
     {Small.map, Small.chars, u"0I0\r\n000\r\n"}},
    {"ClearFreeFloor", Small, Tool::ClearFurniture, {1, 3}, Kind::Unchanged},
    {"ClearAnOddCode",
     {Small.map, Small.chars, u"0Ix\r\n0D0\r\n"},
     Tool::ClearFurniture,
     {1, 3},
     Kind::Changed,
     Small},
    // The character.
    {"CharacterMoves",
     Small,
     Tool::Character,
     {2, 1},
     Kind::Changed,
     {Small.map, u"XXX\r\nOXX\r\n", Small.furni}},
    {"CharacterWhereItStands", Small, Tool::Character, {1, 1}, Kind::Unchanged},
    {"CharacterOnAnItemBox", Small, Tool::Character, {1, 2}, Kind::Refused, {}, "item box"},
    {"CharacterOnADrinkMachine", Small, Tool::Character, {2, 2}, Kind::Refused, {}, "drink machine"},
    {"CharacterOnAnOddCode",
     {Small.map, Small.chars, u"0Ix\r\n0D0\r\n"},
     Tool::Character,
     {1, 3},
     Kind::Refused,
     {},
     "not free"},
    {"CharacterWithoutFloor", Small, Tool::Character, {2, 3}, Kind::Refused, {}, "stands on floor"},
    {"CharacterBecomesTheOnlyOne",
     {Small.map, u"O-O\r\n-O-\r\n", Small.furni},
     Tool::Character,
     {1, 3},
     Kind::Changed,
     {Small.map, u"--O\r\n---\r\n", Small.furni}},
    {"CharacterIntoARoomWithoutOne",
     {Small.map, u"XXX\r\nXXX\r\n", Small.furni},
     Tool::Character,
     {2, 1},
     Kind::Changed,
     {Small.map, u"XXX\r\nOXX\r\n", Small.furni}},
    // Growing at the far edges.
    {"FloorGrowsARow",
     Small,
     Tool::Floor,
     {3, 2},
     Kind::Changed,
     {u"OOO\r\nOOX\r\nXOX\r\n", u"OXX\r\nXXX\r\nXXX\r\n", u"0I0\r\n0D0\r\n000\r\n"}},
    {"FloorGrowsAColumn",
     Small,
     Tool::Floor,
     {2, 4},
     Kind::Changed,
     {u"OOOX\r\nOOXO\r\n", u"OXXX\r\nXXX\r\n", u"0I00\r\n0D00\r\n"}},
    {"FloorGrowsACorner",
     Small,
     Tool::Floor,
     {3, 4},
     Kind::Changed,
     {u"OOOX\r\nOOX\r\nXXXO\r\n", u"OXXX\r\nXXX\r\nXXXX\r\n", u"0I00\r\n0D0\r\n0000\r\n"}},
    {"FloorTwoRowsOut", Small, Tool::Floor, {4, 1}, Kind::Refused, {}, "one row or column at a time"},
    {"FloorBeforeTheFirstColumn", Small, Tool::Floor, {1, 0}, Kind::Refused, {}, "outside the room"},
    {"ItemBoxPastTheEdge", Small, Tool::ItemBox, {3, 1}, Kind::Refused, {}, "outside the room"},
    {"NewColumnShowsNothingOfTheOldSurplus",
     {u"OOO\r\nOOXO\r\n", u"OXX\r\nXXXO\r\n", u"0I0\r\n0D0I\r\n"},
     Tool::Floor,
     {1, 4},
     Kind::Changed,
     {u"OOOO\r\nOOXX\r\n", u"OXXX\r\nXXXX\r\n", u"0I00\r\n0D00\r\n"}},
    {"WiderCharAndFurnitureGridsKeepTheirRows",
     {Small.map, u"OXXXY\r\nXXX\r\n", u"0I0Q\r\n0D0\r\n"},
     Tool::Floor,
     {1, 4},
     Kind::Changed,
     {u"OOOO\r\nOOX\r\n", u"OXXXY\r\nXXX\r\n", u"0I00\r\n0D0\r\n"}},
    // Line ends and short rows, byte for byte.
    {"UnendedLinesStayUnended",
     {u"OOO\r\nOOX\r\nOO", u"OXX\r\nXXX", u"0I0\r\n0D0"},
     Tool::ItemBox,
     {2, 1},
     Kind::Changed,
     {u"OOO\r\nOOX\r\nOO", u"OXX\r\nXXX", u"0I0\r\nID0"}},
    {"ARowGrowsInFrontOfWhatRunDoesNotRead",
     {u"OOO\r\nOOX\r\nOO", u"OXX\r\nXXX", u"0I0\r\n0D0\r\nDDD\r\n"},
     Tool::Floor,
     {3, 1},
     Kind::Changed,
     {u"OOO\r\nOOX\r\nOXX\r\nOO", u"OXX\r\nXXX\r\nXXX", u"0I0\r\n0D0\r\n000\r\nDDD\r\n"}},
    {"ShortRowsFilledWithTheirBlank",
     {u"O.O\r\nO\r\n", u"OXX\r\n\r\n", u"000\r\n0\r\n"},
     Tool::Floor,
     {2, 3},
     Kind::Changed,
     {u"O.O\r\nO.O\r\n", u"OXX\r\n\r\n", u"000\r\n000\r\n"}},
    {"OddCodesAndOtherPlanesKept",
     {u"O\U0001F600O\r\nOOO\r\n", u"O\tXX\r\nXXXX\r\n", u"0 00\r\n00I\r\n"},
     Tool::ItemBox,
     {2, 1},
     Kind::Changed,
     {u"O\U0001F600O\r\nOOO\r\n", u"O\tXX\r\nXXXX\r\n", u"0 00\r\nI0I\r\n"}},
    // Rooms "Run" refuses are not edited.
    {"CharGridTooNarrow",
     {Small.map, u"OX\r\nXXX\r\n", Small.furni},
     Tool::Floor,
     {2, 3},
     Kind::Refused,
     {},
     "do not fit"},
    {"MapWithoutARow",
     {u"OOO", Small.chars, Small.furni},
     Tool::Floor,
     {1, 1},
     Kind::Refused,
     {},
     "do not fit"},
};

class RoomEditTable : public ::testing::TestWithParam<EditCase> {};

// Runs each case through both entry points from the same start and demands the same kind and
// reason from them, so a caller can ask CheckEdit first and rely on ApplyEdit to agree.
TEST_P(RoomEditTable, EditsExactlyWhatItMeans) {
    const EditCase& c = GetParam();
    const SettingsTexts before{u"26,26,26", c.before.map, c.before.chars, c.before.furni};
    SettingsTexts texts = before;
    // The check has to come before the edit: once ApplyEdit has changed the texts, the same
    // question would be answered Unchanged.
    const EditOutcome checked = CheckEdit(texts, c.tool, c.cell);
    const EditOutcome applied = ApplyEdit(texts, c.tool, c.cell);

    EXPECT_EQ(checked.kind, c.kind);
    EXPECT_EQ(applied.kind, c.kind);
    EXPECT_EQ(applied.reason, checked.reason);
    // Just a fragment of the reason is compared, which leaves its wording free to change around
    // the telling words.
    if (c.kind == Kind::Refused) {
        EXPECT_NE(applied.reason.find(c.reason), std::string::npos) << applied.reason;
    }
    // Refused and Unchanged cases share one rule: the texts must equal those they started with.
    const Grids expected = c.kind == Kind::Changed ? c.after : c.before;
    EXPECT_EQ(texts.mapText, expected.map);
    EXPECT_EQ(texts.charText, expected.chars);
    EXPECT_EQ(texts.furniText, expected.furni);
    EXPECT_EQ(texts.colorText, before.colorText);
    // A changed room is held to two more rules: "Run" accepts it, and the tool finds its work
    // already done there.
    if (c.kind == Kind::Changed) {
        EXPECT_FALSE(RefusesRun(CheckSettings(texts)));
        // Once done, the same edit has nothing left to do.
        EXPECT_EQ(CheckEdit(texts, c.tool, c.cell).kind, Kind::Unchanged);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, RoomEditTable, ::testing::ValuesIn(EditCases), CaseName());

TEST(RoomEdit, GrowingStopsAtTheCellLimit) {
    // One row as wide as a grid can hold: a second row would be twice the limit.
    const std::u16string row(32767, u'O');
    // All three grids are 32767 codes wide, the character grid as one O and 32766 X, so the room
    // fits together and the refusals below come from growing it.
    SettingsTexts texts{u"1,2,3", row + u"\r\n", u"O" + std::u16string(32766, u'X') + u"\r\n",
                        std::u16string(32767, u'0') + u"\r\n"};
    const SettingsTexts before = texts;
    // Row 2 is directly below the last row, so the step is a permitted one and the size alone
    // decides: 2 times 32767 is 65534 cells.
    const EditOutcome outcome = ApplyEdit(texts, Tool::Floor, {2, 1});
    EXPECT_TRUE(outcome.refused());
    EXPECT_NE(outcome.reason.find("2 rows by 32767 columns, 65534 cells"), std::string::npos)
        << outcome.reason;
    EXPECT_EQ(texts.mapText, before.mapText);
    // Column 32768 is one past the edge. With a single row that adds just one cell, and even this
    // one is too many.
    EXPECT_EQ(ApplyEdit(texts, Tool::Floor, {1, 32768}).kind, Kind::Refused);

    // 181 by 181 cells, 32761, grows by a column of 181 to 32942: refused; a row of 181 too.
    const SettingsTexts square = SquareRoomTexts(181, [](int, int) { return u'0'; });
    // Both cells lie exactly one step outside the square, so the rule of one row or column at a
    // time is not what refuses them.
    EXPECT_TRUE(CheckEdit(square, Tool::Floor, {182, 1}).refused());
    EXPECT_TRUE(CheckEdit(square, Tool::Floor, {1, 182}).refused());
}

// Every tool's name has to lead back to the same tool, and a text that is no tool's name has to
// give no value.
TEST(RoomEdit, ToolNamesRoundTrip) {
    // Walks the tools by number, which needs their values to run from 0 to EditToolCount - 1
    // without a gap.
    for (int i = 0; i < EditToolCount; ++i) {
        const Tool tool = static_cast<Tool>(i);
        EXPECT_EQ(EditToolNamed(EditToolName(tool)), tool);
    }
    EXPECT_EQ(EditToolNamed("no-floor"), Tool::NoFloor);
    // Names are matched with their case: the capital letter alone is enough for no match.
    EXPECT_EQ(EditToolNamed("Floor"), std::nullopt);
    EXPECT_EQ(EditToolNamed(""), std::nullopt);
}

// Random edits on random small rooms: a refused or unchanging edit leaves every byte, an applied one
// leaves a room "Run" builds, with at most one character, and furniture only on floor where the edit
// put it.
TEST(RoomEdit, RandomEditsKeepTheRoomBuildable) {
    // The fixed seed makes a failure come back on the next run with the same standard library.
    std::mt19937 random(22);
    // A code that is repeated is drawn more often: three of the five entries are floor, so about
    // 60 percent of the cells are. X and '.' both occur, so maps with mixed codes for no floor are
    // edited too.
    const std::u16string mapCodes = u"OOOX.";
    // Each cell has one chance in five of a character, so a room may start with none, one or
    // several.
    const std::u16string charCodes = u"XXXXO";
    // The x stands for codes that are neither free, an item box nor a drink machine; the tools
    // have to cope with it.
    const std::u16string furniCodes = u"000IDx";
    const auto pick = [&](const std::u16string& codes) {
        // The distribution includes both its ends, hence the size less one.
        return codes[std::uniform_int_distribution<std::size_t>(0, codes.size() - 1)(random)];
    };
    for (int round = 0; round < 400; ++round) {
        const int rows = std::uniform_int_distribution(1, 5)(random);
        const int columns = std::uniform_int_distribution(1, 5)(random);
        SettingsTexts texts{u"9,9,9", u"", u"", u""};
        // The grids get the same number of rows and columns, so no room starts out refused because
        // its grids do not fit.
        for (int r = 0; r < rows; ++r) {
            std::u16string m, ch, f;
            for (int c = 0; c < columns; ++c) {
                m += pick(mapCodes);
                ch += pick(charCodes);
                f += pick(furniCodes);
            }
            texts.mapText += m + u"\r\n";
            texts.charText += ch + u"\r\n";
            texts.furniText += f + u"\r\n";
        }
        // The twenty edits build on each other, so later ones meet rooms that earlier ones have
        // grown or rearranged.
        for (int step = 0; step < 20; ++step) {
            const Tool tool = static_cast<Tool>(std::uniform_int_distribution(0, EditToolCount - 1)(random));
            // 0 lies before the first row or column, and 7 lies beyond any starting room, so edits
            // outside, at the growing edge and too far out all turn up.
            const GridCell cell{std::uniform_int_distribution(0, 7)(random),
                                std::uniform_int_distribution(0, 7)(random)};
            const SettingsTexts before = texts;
            const EditOutcome outcome = ApplyEdit(texts, tool, cell);
            // Refused and Unchanged are treated alike here. The assertions end the test at the
            // first difference, before further edits blur it.
            if (!outcome.changed()) {
                ASSERT_EQ(texts.mapText, before.mapText);
                ASSERT_EQ(texts.charText, before.charText);
                ASSERT_EQ(texts.furniText, before.furniText);
                continue;
            }
            ASSERT_FALSE(RefusesRun(CheckSettings(texts)));
            // The count is checked after this tool alone, since a starting room may hold several
            // characters that the other tools are not asked to reduce.
            if (tool == Tool::Character) {
                int characters = 0;
                // Counts over all the lines, so a character left behind in another row is found as
                // well.
                for (const std::u16string_view line : SplitAtCrLf(texts.charText)) {
                    characters += static_cast<int>(std::count(line.begin(), line.end(), u'O'));
                }
                ASSERT_EQ(characters, 1);
            }
        }
    }
}

}  // namespace
}  // namespace toval
