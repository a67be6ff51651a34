// The live check of the settings: where they do not fit, told by the same rules "Run" applies, so that
// a room the check passes is one "Run" builds and a room it marks is one "Run" refuses.
#include <gtest/gtest.h>

#include <random>

#include "DefaultRoom.h"
#include "ScreenlessHost.h"
#include "SettingsCheck.h"

namespace toval {
namespace {

using Kind = Misfit::Kind;

// What "Run" makes of the texts: true when it builds the room.
bool RunBuilds(const SettingsTexts& texts, std::vector<std::string>* messages = nullptr) {
    Room room;
    ScreenlessHost host{SpriteSet{}};
    ColorComponents colors;
    RunSettings(room, host, colors, texts);
    if (messages) {
        *messages = host.messages();
    }
    return room.SettingsInvalid == False;
}

struct MisfitCase {
    const char* name;
    SettingsTexts texts;
    std::vector<Misfit> misfits;
};

SettingsTexts With(std::u16string map, std::u16string chars, std::u16string furni,
                   std::u16string color = u"26,26,26") {
    return {std::move(color), std::move(map), std::move(chars), std::move(furni)};
}

const SettingsTexts Default = DefaultSettingsTexts();
const std::u16string Row11 = u"OOOOOOOOOOO";

const MisfitCase MisfitCases[] = {
    {"DefaultRoom", Default, {}},
    {"ColourOfTwoNumbers",
     With(Default.mapText, Default.charText, Default.furniText, u"26,26"),
     {{Kind::ColorNotThreeNumbers}}},
    {"ColourOfLetters",
     With(Default.mapText, Default.charText, Default.furniText, u"a,b,c"),
     {{Kind::ColorNotThreeNumbers}}},
    {"ColourWithAFourthPiece", With(Default.mapText, Default.charText, Default.furniText, u"300,0,0,x"), {}},
    {"EmptyMap", With(u"", Default.charText, Default.furniText), {{Kind::NoRows, GridName::Map, 1, 0, 1}}},
    {"MapWithoutALineEnd",
     With(Row11, Default.charText, Default.furniText),
     {{Kind::NoRows, GridName::Map, 1, 0, 1}, {Kind::UnendedLine, GridName::Map, 1, 11, 0}}},
    {"MapLastLineUnended",
     With(RepeatedGridText(10, Row11) + u"OOO", Default.charText, Default.furniText),
     {{Kind::UnendedLine, GridName::Map, 11, 3, 0}}},
    // Eight ended lines and the empty one after them: nine lines for the Map's ten rows.
    {"CharEndsTwoRowsEarly",
     With(Default.mapText, RepeatedGridText(8, Row11), Default.furniText),
     {{Kind::TooFewRows, GridName::Char, 9, 9, 10}}},
    {"FurnitureTwoRowsShort",
     With(Default.mapText, Default.charText, RepeatedGridText(7, Row11) + u"0"),
     {{Kind::TooFewRows, GridName::Furniture, 8, 8, 10}}},
    // The empty piece after the last line end counts as the Char grid's row 11.
    {"CharEmptyLastRow",
     With(RepeatedGridText(11, Row11), RepeatedGridText(10, u"OXXXXXXXXXX"),
          RepeatedGridText(11, u"00000000000")),
     {}},
    {"CharFirstRowShort",
     With(Default.mapText, u"OXXXXXXXXX\r\n" + RepeatedGridText(9, Row11), Default.furniText),
     {{Kind::TooNarrow, GridName::Char, 1, 10, 11}}},
    {"CharFirstRowLonger",
     With(Default.mapText, u"OXXXXXXXXXXX\r\n" + RepeatedGridText(9, Row11), Default.furniText),
     {}},
    {"FurnitureLaterRowShort",
     With(Default.mapText, Default.charText, RepeatedGridText(5, Row11) + RepeatedGridText(5, u"0")),
     {}},
    {"MapFirstRowEmpty",
     With(u"\r\n" + RepeatedGridText(9, Row11), Default.charText, Default.furniText),
     {{Kind::TooNarrow, GridName::Map, 1, 0, 1}}},
    {"CharFirstRowEmpty",
     With(Default.mapText, u"\r\n" + RepeatedGridText(9, Row11), Default.furniText),
     {{Kind::TooNarrow, GridName::Char, 1, 0, 11}}},
    {"Room181x181",
     With(RepeatedGridText(181, std::u16string(181, u'O')), RepeatedGridText(181, std::u16string(181, u'X')),
          RepeatedGridText(181, std::u16string(181, u'0'))),
     {}},
    {"Room182x182",
     With(RepeatedGridText(182, std::u16string(182, u'O')), RepeatedGridText(182, std::u16string(182, u'X')),
          RepeatedGridText(182, std::u16string(182, u'0'))),
     {{Kind::TooManyCells, GridName::Map, 1, 182 * 182, 32767}}},
    // A Char row wider than the Map still counts its own codes against the grid's size.
    {"CharTooWideFor181Rows",
     With(RepeatedGridText(181, std::u16string(181, u'O')), RepeatedGridText(181, std::u16string(182, u'X')),
          RepeatedGridText(181, std::u16string(181, u'0'))),
     {{Kind::TooManyCells, GridName::Char, 1, 181 * 182, 32767}}},
    {"EverythingAtOnce",
     With(u"OO\r\nO", u"O\r\n", u"", u""),
     {{Kind::ColorNotThreeNumbers},
      {Kind::TooNarrow, GridName::Char, 1, 1, 2},
      {Kind::TooNarrow, GridName::Furniture, 1, 0, 2},
      {Kind::UnendedLine, GridName::Map, 2, 1, 0}}},
};

void PrintTo(const MisfitCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsCheckTable : public ::testing::TestWithParam<MisfitCase> {};

TEST_P(SettingsCheckTable, MarksWhatRunRefuses) {
    const MisfitCase& c = GetParam();
    const std::vector<Misfit> misfits = CheckSettings(c.texts);
    EXPECT_EQ(misfits, c.misfits);
    // "Run" says no more than it ever did: the one message, or nothing.
    std::vector<std::string> messages;
    const bool built = RunBuilds(c.texts, &messages);
    EXPECT_EQ(built, !RefusesRun(misfits));
    EXPECT_EQ(messages, built ? std::vector<std::string>{} : std::vector<std::string>{MismatchMessage});
}

INSTANTIATE_TEST_SUITE_P(Misfits, SettingsCheckTable, ::testing::ValuesIn(MisfitCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(SettingsCheck, DescribesEachMisfitForTheUser) {
    const std::pair<Misfit, std::string> cases[] = {
        {{Kind::ColorNotThreeNumbers}, "The wallpaper colour is not three numbers red,green,blue."},
        {{Kind::NoRows, GridName::Map, 1, 0, 1},
         "Map row 1: the Map has no row; every row ends with a line end."},
        {{Kind::TooFewRows, GridName::Char, 10, 10, 11},
         "Char row 10: the Char grid has 10 lines; the Map has 11 rows."},
        {{Kind::TooNarrow, GridName::Map, 1, 0, 1},
         "Map row 1: the first row has no code; it sets the room's width."},
        {{Kind::TooNarrow, GridName::Furniture, 1, 10, 11},
         "Furniture row 1: the first row has 10 codes; the Map's first row needs 11."},
        {{Kind::TooManyCells, GridName::Map, 1, 33124, 32767},
         "Map row 1: the rows times the first row's codes make 33124 cells, more than the 32767 a grid can "
         "hold."},
        {{Kind::UnendedLine, GridName::Map, 11, 3, 0},
         "Map row 11: the last line has no line end, so \"Run\" does not read it."},
    };
    for (const auto& [misfit, text] : cases)
        EXPECT_EQ(DescribeMisfit(misfit), text);
}

// Over random small rooms of the grid codes, odd characters and every kind of line end, with colour
// texts good and bad: the check refuses exactly what "Run" refuses.
TEST(SettingsCheck, AgreesWithRunOnRandomRooms) {
    const std::u16string codes[] = {u"O", u"O", u"X", u"0", u"I", u"D", u" "};
    const std::u16string lineEnds[] = {u"\r\n", u"\r\n", u"\r\n", u"\r\n", u"\n", u"\r", u""};
    const std::u16string colors[] = {u"26,26,26", u"300,0,0", u"1.5,2.5,3.5,9", u"1,2", u"a,b,c",
                                     u"-1,0,0",   u""};
    std::mt19937 random(2);
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    // Up to four rows of up to five codes, each followed by a line end of any kind or none.
    const auto text = [&] {
        std::u16string t;
        for (std::size_t row = 0, rows = pick(5); row < rows; ++row) {
            for (std::size_t i = 0, length = pick(6); i < length; ++i)
                t += codes[pick(std::size(codes))];
            t += lineEnds[pick(std::size(lineEnds))];
        }
        return t;
    };
    // Mostly the Map's own lines with other codes, so that many rooms fit; sometimes a text of its own.
    const auto gridBeside = [&](const std::u16string& map) {
        if (pick(3) == 0) {
            return text();
        }
        std::u16string grid = map;
        for (char16_t& c : grid) {
            if (c != u'\r' && c != u'\n')
                c = codes[pick(std::size(codes))].front();
        }
        return pick(4) == 0 ? grid.substr(0, pick(grid.size() + 1)) : grid;
    };
    int built = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::u16string map = text();
        const SettingsTexts texts{colors[pick(std::size(colors))], map, gridBeside(map), gridBeside(map)};
        const bool builds = RunBuilds(texts);
        built += builds;
        ASSERT_EQ(builds, !RefusesRun(CheckSettings(texts))) << "case " << i;
    }
    // Both outcomes were tried often.
    EXPECT_GT(built, 100) << built;
    EXPECT_LT(built, 900);
}

}  // namespace
}  // namespace toval
