#include <gtest/gtest.h>

#include <QStringList>

#include "HeadlessOptions.h"

namespace toval {
namespace {

TEST(HeadlessOptions, LeftOutSettingsAreTheSettingsWindowsOwn) {
    const ParsedOptions parsed = ParseHeadlessOptions({"--headless"});
    ASSERT_TRUE(parsed.ok());
    EXPECT_FALSE(parsed.options.mapFile || parsed.options.charFile || parsed.options.furniFile);
    EXPECT_FALSE(parsed.options.colorText || parsed.options.renderFile || parsed.options.stateFile);
    EXPECT_EQ(parsed.options.tile, 3);
    EXPECT_FALSE(parsed.options.help);
}

TEST(HeadlessOptions, EveryOptionTakesItsValueNextOrAfterAnEqualsSign) {
    const ParsedOptions parsed =
        ParseHeadlessOptions({"--map", "m.txt", "--char=c.txt", "--headless", "--furni", "f.txt", "--color",
                              "1,2,3", "--tile=5", "--render", "out.png", "--state=out.json"});
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    const HeadlessOptions& o = parsed.options;
    EXPECT_EQ(o.mapFile, "m.txt");
    EXPECT_EQ(o.charFile, "c.txt");
    EXPECT_EQ(o.furniFile, "f.txt");
    EXPECT_EQ(o.colorText, "1,2,3");
    EXPECT_EQ(o.tile, 5);
    EXPECT_EQ(o.renderFile, "out.png");
    EXPECT_EQ(o.stateFile, "out.json");
    EXPECT_TRUE(ParseHeadlessOptions({"--headless", "--help"}).options.help);
    EXPECT_EQ(ParseHeadlessOptions({"--tile", "0"}).options.tile, 0);
}

struct BadCommandLine {
    QStringList arguments;
    const char* reason;
};

TEST(HeadlessOptions, ABadCommandLineGivesItsReason) {
    const BadCommandLine cases[] = {
        {{"--headless", "--bogus"}, "unknown argument '--bogus'"},
        {{"--headless", "room.txt"}, "unknown argument 'room.txt'"},
        {{"--headless", "--map"}, "--map needs a value"},
        {{"--state"}, "--state needs a value"},
        {{"--tile", "6"}, "--tile takes a tile option from 0 to 5, not '6'"},
        {{"--tile", "-1"}, "--tile takes a tile option from 0 to 5, not '-1'"},
        {{"--tile=yellow"}, "--tile takes a tile option from 0 to 5, not 'yellow'"},
        {{"--tile"}, "--tile needs a value"},
        {{"--keys"}, "--keys needs a value"},
        {{"--keys", "40 up"}, "bad key \"up\" in --keys (d<code>, u<code>, <code>, <a>+<b> or run)"},
        {{"--keys=38+"}, "bad key \"38+\" in --keys (d<code>, u<code>, <code>, <a>+<b> or run)"},
    };
    for (const BadCommandLine& c : cases) {
        const ParsedOptions parsed = ParseHeadlessOptions(c.arguments);
        EXPECT_EQ(parsed.error.toStdString(), c.reason) << c.arguments.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace toval
