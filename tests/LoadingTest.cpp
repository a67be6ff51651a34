/*
 * Presses "Run" with many settings texts and checks what reaches the room: three grids, the
 * wallpaper colour and the main window, or else one message. The fixture keeps one host and one
 * session, so a test can press "Run" repeatedly and see what an earlier load left behind. Texts
 * are split at CR LF, the grids are dimensioned and then filled cell by cell, and a failure on the
 * way sets SettingsInvalid. The refused cases are followed by a good run, to show that the session
 * still works.
 */
#include <gtest/gtest.h>

#include <string>

#include "DefaultRoom.h"
#include "Loading.h"
#include "ScreenlessHost.h"
#include "Session.h"
#include "TestRoom.h"

namespace toval {
namespace {

// One press of "Run" after another, against a headless window set.
struct RunFixture : ::testing::Test {
    // The order of these members matters: the session is built on the host, and the two references
    // are bound to the session's own objects, so they show its state after each run without being
    // fetched again.
    ScreenlessHost host{SpriteSet{}};
    Session session{host};
    Room& room = session.room();
    const ColorComponents& colors = session.colors();

    // The texts must be in the session before the press, because PressRun takes no arguments and
    // loads what it finds there.
    void run(const SettingsTexts& texts) {
        session.texts() = texts;
        session.PressRun();
    }
    void run(std::u16string map, std::u16string chars, std::u16string furni,
             std::u16string color = u"26,26,26") {
        run(SettingsTexts{std::move(color), std::move(map), std::move(chars), std::move(furni)});
    }
    // The program goes on after a refused "Run": the next one with the default texts builds the room.
    void ExpectTheNextRunBuilds() {
        // Counting from here lets a test call this after a refused run, whose message is still in
        // the list.
        const std::size_t messages = host.messages().size();
        run(DefaultSettingsTexts());
        EXPECT_EQ(room.SettingsInvalid, False);
        // The default room has 10 rows of 11 cells. Exactly 110 also shows that the count carries
        // nothing over from the refused run.
        EXPECT_EQ(room.TileCount, 110);
        EXPECT_EQ(host.messages().size(), messages);
        EXPECT_TRUE(host.mainWindowVisible());
    }
    // Joins the cells of one row, counted from 1. An empty cell adds no character, so a row that
    // was filled only in part reads as a shorter text.
    std::u16string text(const Grid& grid, int row) const {
        std::u16string line;
        for (int column = 1; column <= grid.columns(); ++column)
            line += grid.at(row, column).text();
        return line;
    }
};

TEST_F(RunFixture, DefaultTextsGiveTheDefaultRoom) {
    run(DefaultSettingsTexts());
    EXPECT_EQ(room.SettingsInvalid, False);
    EXPECT_TRUE(host.messages().empty());
    for (const Grid* grid : {&room.MapGrid, &room.CharGrid, &room.FurniGrid}) {
        EXPECT_EQ(grid->rows(), 10);
        EXPECT_EQ(grid->columns(), 11);
    }
    EXPECT_EQ(room.MapWidth, 11);
    EXPECT_EQ(colors, (ColorComponents{26, 26, 26}));
    // 26 is 0x1A, here in all three colour bytes.
    EXPECT_EQ(room.WallpaperColor, 0x1A1A1A);
    EXPECT_EQ(room.AnimSpeed, 0.0005f);
    EXPECT_EQ(text(room.MapGrid, 9), u"OOOOOOOOOXX");
    EXPECT_EQ(text(room.FurniGrid, 2), u"00000ID000I");
    EXPECT_TRUE(room.CharGrid.at(1, 1) == u'O');
    EXPECT_TRUE(host.spritesLoaded());
    EXPECT_TRUE(host.mainWindowVisible());
}

// A row counts only when CR LF closes it. Both Map and Char hold two lines here, but one line end
// each, so one row is loaded.
TEST_F(RunFixture, ALastLineWithoutLineEndIsNoRow) {
    run(u"OO\r\nOO", u"XO\r\nXX", u"00\r\n00");
    EXPECT_EQ(room.SettingsInvalid, False);
    EXPECT_EQ(room.MapGrid.rows(), 1);
    EXPECT_EQ(room.CharGrid.rows(), 1);
}

// The first Map line sets the width that is read, here 3: the five letters of the third line are
// cut to three, and the lone O of the second leaves columns 2 and 3 empty. Char still gets 4
// columns from its own first line. The number of rows follows the Map as well, so the fourth
// Furniture line is left out.
TEST_F(RunFixture, LinesAreReadUpToTheFirstMapLinesWidth) {
    // Char and Furniture may be wider and have more lines; a short Map line leaves empty cells.
    run(u"OOO\r\nO\r\nOOOOO\r\n", u"OXXX\r\nXXX\r\nXXX\r\n", u"000\r\n000\r\n000\r\n0I0\r\n");
    EXPECT_EQ(room.SettingsInvalid, False);
    EXPECT_EQ(room.MapWidth, 3);
    EXPECT_EQ(room.CharGrid.columns(), 4);
    EXPECT_TRUE(room.CharGrid.at(1, 4).empty());  // beyond the Map width nothing is read
    EXPECT_EQ(text(room.MapGrid, 2), u"O");
    EXPECT_TRUE(room.MapGrid.at(2, 2).empty());
    EXPECT_EQ(text(room.MapGrid, 3), u"OOO");
    EXPECT_EQ(room.FurniGrid.rows(), 3);
}

// Lone LF and lone CR each become CR LF, while an existing pair stays one line end instead of
// being doubled. The loader does not do this itself, so unconverted text with bare line feeds is a
// mismatch.
TEST_F(RunFixture, AnEditorsLineFeedsAreBroughtToCrLf) {
    EXPECT_EQ(ToCrLf(u"a\nb\r\nc\rd\n"), u"a\r\nb\r\nc\r\nd\r\n");
    run(ToCrLf(u"OO\nOO\n"), ToCrLf(u"OX\nXX\n"), ToCrLf(u"00\n00\n"));
    EXPECT_EQ(room.SettingsInvalid, False);
    EXPECT_EQ(room.MapGrid.rows(), 2);
}

// The components keep the numbers as read, while the colour caps each at 255 and packs red into
// the lowest byte. So 300,0,0 stays 300 in the components but gives 0x0000FF, and 1,2,3 gives
// 0x030201.
struct ColorCase {
    const char* name;
    const char16_t* text;
    ColorComponents components;
    std::int32_t color;
};

class ColorText : public RunFixture, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColorText, GivesTheWallpaperColor) {
    // The first run sets a known colour, which the second run then has to replace.
    run(DefaultSettingsTexts());
    SettingsTexts texts = DefaultSettingsTexts();
    texts.colorText = GetParam().text;
    run(texts);
    EXPECT_EQ(room.SettingsInvalid, False);
    EXPECT_EQ(colors, GetParam().components);
    EXPECT_EQ(room.WallpaperColor, GetParam().color);
}

// Halves round to the even neighbour: 26.5 becomes 26 and 27.5 becomes 28, or 0x1A and 0x1C. Parts
// after the third are ignored, blanks around a number are allowed, and 32767 is the largest value
// accepted.
INSTANTIATE_TEST_SUITE_P(Loading, ColorText,
                         ::testing::Values(ColorCase{"Default", u"26,26,26", {26, 26, 26}, 0x1A1A1A},
                                           ColorCase{"RedBeyond255", u"300,0,0", {300, 0, 0}, 0x0000FF},
                                           ColorCase{"AFourthPart", u"26,26,26,99", {26, 26, 26}, 0x1A1A1A},
                                           ColorCase{"Blue", u"0,0,255", {0, 0, 255}, 0xFF0000},
                                           ColorCase{"Spaces", u" 1 ,2, 3", {1, 2, 3}, 0x030201},
                                           ColorCase{"HalvesToEven", u"26.5,27.5,0", {26, 28, 0}, 0x001C1A},
                                           ColorCase{"SmallHalves", u"1.5,2.5,3.5", {2, 2, 4}, 0x040202},
                                           ColorCase{"Red32767", u"32767,0,0", {32767, 0, 0}, 0x0000FF}),
                         CaseName());

struct BadColorCase {
    const char* name;
    const char16_t* text;
};

class BadColorText : public RunFixture, public ::testing::WithParamInterface<BadColorCase> {};

// The good run comes first so that there is a colour to keep. The refused text must change neither
// the packed colour nor any of the components, even when only one of its parts is bad.
TEST_P(BadColorText, GivesTheMessageAndKeepsThePreviousColor) {
    run(DefaultSettingsTexts());
    SettingsTexts texts = DefaultSettingsTexts();
    texts.colorText = GetParam().text;
    run(texts);
    EXPECT_EQ(room.SettingsInvalid, True);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0], MismatchMessage);
    EXPECT_EQ(room.WallpaperColor, 0x1A1A1A);
    EXPECT_EQ(colors, (ColorComponents{26, 26, 26}));
    ExpectTheNextRunBuilds();
}

// 32768 is one past the limit that the good cases reach. Two parts are too few, although four are
// accepted. "inf" and "nan" are listed because common number parsers read them as values, and the
// last case starts with a character that takes two UTF-16 units.
INSTANTIATE_TEST_SUITE_P(
    Loading, BadColorText,
    ::testing::Values(BadColorCase{"Empty", u""}, BadColorCase{"CommasOnly", u",,"},
                      BadColorCase{"Letters", u"a,b,c"}, BadColorCase{"Negative", u"-1,0,0"},
                      BadColorCase{"Red99999", u"99999,0,0"}, BadColorCase{"Red32768", u"32768,0,0"},
                      BadColorCase{"TwoParts", u"26,26"}, BadColorCase{"Hex", u"0x1A,0,0"},
                      BadColorCase{"Infinity", u"inf,0,0"}, BadColorCase{"NotANumber", u"nan,0,0"},
                      BadColorCase{"Exponent", u"1e9,0,0"},
                      BadColorCase{"OutsideTheBasicPlane", u"\U0001F600,0,0"}),
    CaseName());

struct MismatchCase {
    const char* name;
    std::u16string map, chars, furni;
    // GoogleTest finds this function by itself when it prints a parameter. Some of the texts run
    // to tens of thousands of characters, so the name alone is written.
    friend void PrintTo(const MismatchCase& c, std::ostream* os) { *os << c.name; }
};

class Mismatch : public RunFixture, public ::testing::WithParamInterface<MismatchCase> {};

// No good run comes first here, so the main window must still be unloaded after the refusal.
TEST_P(Mismatch, GivesTheMessageAndBuildsNothing) {
    run(GetParam().map, GetParam().chars, GetParam().furni);
    EXPECT_EQ(room.SettingsInvalid, True);
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0], MismatchMessage);
    EXPECT_EQ(host.messageIcons()[0], MessageIcon::None);
    EXPECT_FALSE(host.mainWindowLoaded());
    ExpectTheNextRunBuilds();
}

// The cases break one of three rules: a grid needs at least one closed row and a first line that
// is not empty, Char and Furniture must cover the Map's rows and width, and neither side nor the
// number of cells may pass 32767. In the three "Beyond" cases the grids agree with each other, so
// size alone is at fault: 182 x 182 is 33124 cells.
INSTANTIATE_TEST_SUITE_P(
    Loading, Mismatch,
    ::testing::Values(
        MismatchCase{"EmptyMap", u"", u"O\r\n", u"0\r\n"}, MismatchCase{"EmptyGrids", u"", u"", u""},
        MismatchCase{"EmptyChar", RepeatedGridText(2, u"OO"), u"", RepeatedGridText(2, u"00")},
        MismatchCase{"EmptyFurniture", RepeatedGridText(2, u"OO"), RepeatedGridText(2, u"OX"), u""},
        MismatchCase{"NoLineEndsAnywhere", u"OO", u"OX", u"00"},
        // Lone line feeds are no line ends; only the grid boxes bring them to CR LF.
        MismatchCase{"LineFeedsOnly", u"OO\nOO\n", u"OX\nXX\n", u"00\n00\n"},
        MismatchCase{"MapWithoutLineEnd", u"OOO", u"OXX\r\n", u"000\r\n"},
        MismatchCase{"CharLineTooShort", RepeatedGridText(2, u"OOO"), u"OX\r\nXX\r\n",
                     RepeatedGridText(2, u"000")},
        MismatchCase{"FurnitureLineTooShort", RepeatedGridText(2, u"OOO"), RepeatedGridText(2, u"XXX"),
                     u"00\r\n000\r\n"},
        MismatchCase{"FewerCharLines", RepeatedGridText(3, u"O"), u"X\r\nX", RepeatedGridText(3, u"0")},
        MismatchCase{"FewerFurnitureLines", RepeatedGridText(3, u"O"), RepeatedGridText(3, u"X"), u"0\r\n0"},
        MismatchCase{"EmptyFirstMapLine", u"\r\nOO\r\n", RepeatedGridText(2, u"XX"),
                     RepeatedGridText(2, u"00")},
        MismatchCase{"EmptyFirstCharLine", RepeatedGridText(2, u"OO"), u"\r\nXX\r\n",
                     RepeatedGridText(2, u"00")},
        MismatchCase{"FirstLineBeyond32767", RepeatedGridText(1, std::u16string(32768, u'O')),
                     RepeatedGridText(1, std::u16string(32768, u'X')),
                     RepeatedGridText(1, std::u16string(32768, u'0'))},
        MismatchCase{"RowsBeyond32767", RepeatedGridText(32768, u"O"), RepeatedGridText(32768, u"X"),
                     RepeatedGridText(32768, u"0")},
        MismatchCase{"CellsBeyond32767", RepeatedGridText(182, std::u16string(182, u'O')),
                     RepeatedGridText(182, std::u16string(182, u'X')),
                     RepeatedGridText(182, std::u16string(182, u'0'))}),
    [](const auto& test) { return std::string(test.param.name); });

// The counterpart of the "Beyond" cases: one row of 32767 cells, and 181 x 181 = 32761 cells, the
// largest square under the limit.
TEST_F(RunFixture, LimitsThemselvesLoad) {
    run(RepeatedGridText(1, std::u16string(32767, u'O')), RepeatedGridText(1, std::u16string(32767, u'X')),
        RepeatedGridText(1, std::u16string(32767, u'0')));
    EXPECT_EQ(room.SettingsInvalid, False);
    EXPECT_EQ(room.MapWidth, 32767);
    run(RepeatedGridText(181, std::u16string(181, u'O')), RepeatedGridText(181, std::u16string(181, u'X')),
        RepeatedGridText(181, std::u16string(181, u'0')));
    EXPECT_EQ(room.SettingsInvalid, False);
    EXPECT_EQ(room.MapGrid.rows(), 181);
}

// These values differ from what a load would set, so each check tells whether the load got as far
// as that field.
TEST_F(RunFixture, AFailedLoadKeepsWhatItFilledAndTouchesNothingElse) {
    room.AnimSpeed = 0.25f;
    room.IsDrinking = True;
    room.MapWidth = 99;
    // Row 2 of Char is too short only past column 2, but the Char grid's width is set by its first
    // line (2): the fill fails at row 1, column 3, after Map (1, 3) was written.
    run(u"OOO\r\nOOO\r\n", u"OX\r\nXXX\r\n", u"000\r\n000\r\n");
    EXPECT_EQ(room.SettingsInvalid, True);
    EXPECT_EQ(room.MapWidth, 3);  // all three grids were dimensioned
    // The animation speed and the drinking flag are reset only once the grids are filled, so the
    // failed fill leaves both alone.
    EXPECT_EQ(room.AnimSpeed, 0.25f);
    EXPECT_EQ(room.IsDrinking, True);
    EXPECT_EQ(text(room.MapGrid, 1), u"OOO");
    EXPECT_EQ(text(room.CharGrid, 1), u"OX");
    // Filling goes row by row, so a stop in row 1 leaves row 2 without any cell, even though the
    // Map text for it is good.
    EXPECT_TRUE(room.MapGrid.at(2, 1).empty());

    // A Furniture grid that cannot be dimensioned leaves MapWidth as it was.
    room.MapWidth = 99;
    // The Furniture text is one closed row whose line is empty, which gives a width of 0. MapWidth
    // is stored after all three grids are dimensioned, so it is not reached.
    run(u"OO\r\n", u"XX\r\n", u"\r\n");
    EXPECT_EQ(room.MapWidth, 99);
}

// Char is one column wide under a Map of three, so the first run is refused. The one message left
// at the end is from that run; the good run adds none and clears SettingsInvalid.
TEST_F(RunFixture, AGoodRunAfterAFailedOneLoads) {
    run(u"OOO\r\n", u"O\r\n", u"000\r\n");
    EXPECT_EQ(room.SettingsInvalid, True);
    run(DefaultSettingsTexts());
    EXPECT_EQ(room.SettingsInvalid, False);
    EXPECT_EQ(host.messages().size(), 1u);
    EXPECT_TRUE(host.mainWindowVisible());
}

// There is always one piece more than there are line ends: "a\r\nb\r\n" gives "a", "b" and an
// empty rest. That is why an empty text still gives one piece, and why text after the last line
// end makes no row.
TEST(SplitAtCrLf, CountsLineEnds) {
    EXPECT_EQ(SplitAtCrLf(u"").size(), 1u);
    EXPECT_EQ(SplitAtCrLf(u"ab").size(), 1u);
    EXPECT_EQ(SplitAtCrLf(u"a\r\nb\r\n").size(), 3u);
    EXPECT_EQ(SplitAtCrLf(u"a\nb\r").size(), 1u);  // a lone LF or CR is no line end
    EXPECT_EQ(SplitAtCrLf(u"\r\n\r\n")[1], u"");
}

}  // namespace
}  // namespace toval
