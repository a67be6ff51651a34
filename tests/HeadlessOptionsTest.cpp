/*
 * Feeds argument lists straight to ParseHeadlessOptions and compares what comes back, with no room
 * run. The lists leave out the program's name, since a bare word counts as an unexpected argument.
 * An accepted line is read through the options, where a setting left out stays unset; a refused
 * one is read through its error text alone. The files named here need not exist, because parsing
 * only keeps their names.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "HeadlessOptions.h"

namespace toval {
namespace {

TEST(HeadlessOptions, LeftOutSettingsAreTheSettingsWindowsOwn) {
    const ParsedOptions parsed = ParseHeadlessOptions({"--headless"});
    ASSERT_TRUE(parsed.ok());
    // Tested for being set, not for their content, so a default filled in by the parser would fail
    // here.
    EXPECT_FALSE(parsed.options.mapFile || parsed.options.charFile || parsed.options.furniFile);
    EXPECT_FALSE(parsed.options.colorText || parsed.options.renderFile || parsed.options.stateFile);
    EXPECT_FALSE(parsed.options.tile || parsed.options.roomFile || parsed.options.saveRoomFile);
    EXPECT_FALSE(parsed.options.help);
}

TEST(HeadlessOptions, EveryOptionTakesItsValueNextOrAfterAnEqualsSign) {
    // Both ways of giving a value are mixed, and --headless stands in the middle: it takes no
    // value, so "--furni" after it is still read as an option.
    const ParsedOptions parsed = ParseHeadlessOptions(
        {"--map", "m.txt", "--char=c.txt", "--headless", "--furni", "f.txt", "--color", "1,2,3", "--tile=5",
         "--render", "out.png", "--state=out.json", "--room", "r.tovalroom", "--save-room=s.tovalroom"});
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    const HeadlessOptions& o = parsed.options;
    EXPECT_EQ(o.mapFile, "m.txt");
    EXPECT_EQ(o.charFile, "c.txt");
    EXPECT_EQ(o.furniFile, "f.txt");
    EXPECT_EQ(o.colorText, "1,2,3");
    EXPECT_EQ(o.tile, 5);
    EXPECT_EQ(o.renderFile, "out.png");
    EXPECT_EQ(o.stateFile, "out.json");
    EXPECT_EQ(o.roomFile, "r.tovalroom");
    EXPECT_EQ(o.saveRoomFile, "s.tovalroom");
    // 0 is the lowest tile option, a value in its own right and not the same as leaving --tile
    // out.
    EXPECT_EQ(ParseHeadlessOptions({"--tile", "0"}).options.tile, 0);
    // A value may start with a dash; an option may be written with one dash.
    EXPECT_EQ(ParseHeadlessOptions({"--color", "-1,0,0"}).options.colorText, "-1,0,0");
    // With one dash the whole word is still one name: "-map" is --map, not -m, -a and -p together.
    EXPECT_EQ(ParseHeadlessOptions({"-map", "m.txt", "-tile=2"}).options.mapFile, "m.txt");
    EXPECT_EQ(ParseHeadlessOptions({"-map", "m.txt", "-tile=2"}).options.tile, 2);
    EXPECT_EQ(ParseHeadlessOptions({"--pick", "320,240"}).options.pick, std::pair(320, 240));
    // A point left of the stage parses too; only the form X,Y is asked for here.
    EXPECT_EQ(ParseHeadlessOptions({"--pick=-5,0"}).options.pick, std::pair(-5, 0));
}

TEST(HeadlessOptions, HelpAndVersionAreAnsweredWhateverElseTheLineHolds) {
    // In the last list "--bogus" is unknown and 9 is above the highest tile option, 5, yet --help
    // wins and the line is ok.
    for (const QStringList& arguments : {QStringList{"--headless", "--help"}, QStringList{"-h"},
                                         QStringList{"--bogus", "--tile", "9", "--help"}}) {
        const ParsedOptions parsed = ParseHeadlessOptions(arguments);
        EXPECT_TRUE(parsed.options.help && parsed.ok()) << arguments.join(' ').toStdString();
    }
    // The stray "x" would be refused by itself, as "room.txt" is below.
    for (const QStringList& arguments : {QStringList{"--version"}, QStringList{"--headless", "-v", "x"}}) {
        const ParsedOptions parsed = ParseHeadlessOptions(arguments);
        EXPECT_TRUE(parsed.options.version && parsed.ok()) << arguments.join(' ').toStdString();
        EXPECT_FALSE(parsed.options.help);
    }
}

// The reason is the whole error text, without the program's name in front.
struct BadCommandLine {
    QStringList arguments;
    const char* reason;
};

TEST(HeadlessOptions, ABadCommandLineGivesItsReason) {
    // After "--" nothing is an option any more, so "--map" becomes a plain argument. "-1" is taken
    // as the value of --tile and then fails the range 0 to 5, so it is not reported as missing. Of
    // "40 up" only "up" is named, as 40 is a good key.
    const BadCommandLine cases[] = {
        {{"--headless", "--bogus"}, "Unknown option 'bogus'"},
        {{"--headless", "-bogus=1"}, "Unknown option 'bogus'"},
        {{"--headless", "room.txt"}, "unexpected argument 'room.txt'"},
        {{"--", "--map", "m.txt"}, "unexpected argument '--map'"},
        {{"--headless=yes"}, "Unexpected value after '--headless'"},
        {{"--headless", "--map"}, "Missing value after '--map'"},
        {{"--state"}, "Missing value after '--state'"},
        {{"--tile", "6"}, "--tile takes a tile option from 0 to 5, not '6'"},
        {{"--tile", "-1"}, "--tile takes a tile option from 0 to 5, not '-1'"},
        {{"--tile=yellow"}, "--tile takes a tile option from 0 to 5, not 'yellow'"},
        {{"--tile"}, "Missing value after '--tile'"},
        {{"--keys"}, "Missing value after '--keys'"},
        {{"--keys", "40 up"},
         "bad key \"up\" in --keys (d<code>, u<code>, <code>, <a>+<b>, click:X,Y, run, say:TEXT or wait:MS)"},
        {{"--keys=38+"},
         "bad key \"38+\" in --keys (d<code>, u<code>, <code>, <a>+<b>, click:X,Y, run, say:TEXT or "
         "wait:MS)"},
        {{"--pick", "320"}, "--pick takes a stage point as X,Y, not '320'"},
        {{"--pick", "3,2,1"}, "--pick takes a stage point as X,Y, not '3,2,1'"},
        {{"--pick=a,b"}, "--pick takes a stage point as X,Y, not 'a,b'"},
    };
    for (const BadCommandLine& c : cases) {
        const ParsedOptions parsed = ParseHeadlessOptions(c.arguments);
        EXPECT_EQ(parsed.error.toStdString(), c.reason) << c.arguments.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace toval
