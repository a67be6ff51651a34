// Rooms from Sokoban levels and grid path-finding maps: the levels a file holds, each mapped to the
// three grids cell by cell, and every file or level that gives no room refused with its reason.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "RoomImport.h"
#include "SettingsCheck.h"

namespace toval {
namespace {

// Two levels of our own, with the comment and title lines such files carry, CR LF line ends.
const QByteArray TwoLevels =
    "; Our first level\r\n"
    "#####\r\n"
    "#@$.#\r\n"
    "#####\r\n"
    "\r\n"
    "Title: Round the corner\r\n"
    "  ####\r\n"
    "###  #\r\n"
    "#  $ #\r\n"
    "# .@##\r\n"
    "#####\r\n";

// A path-finding map of 3 rows by 4: ".", "G" and "S" are floor; "@" and "T" are not.
const QByteArray SmallMap =
    "type octile\n"
    "height 3\n"
    "width 4\n"
    "map\n"
    ".@G.\n"
    "T..S\n"
    "@@@@\n";

// The three grids expected of a level. The colour is not among them because each imported room is
// expected to have the same one.
struct Texts {
    std::u16string map, chars, furni;
};

// One level asked of one file. An empty room.map marks a case that must be refused, and reason is
// then a part of the message to look for; otherwise reason is not read. The level counts from 1.
struct LevelCase {
    const char* name;
    QByteArray contents;
    int level;
    Texts room;  // empty when refused
    const char* reason = "";
};

// In the first level "#@$.#" becomes "XOOOX" in the Map, "XOXXX" in Char for the player in column
// 2 and "00I00" in Furniture for the box in column 3; the goal is plain floor. In the second, the
// two spaces before "####" become "X" because the player cannot get there, and the last row of
// five codes is filled up to six. "+" is read as a player and "*" as a box, each on floor. A
// path-finding map names no player, so "O" is expected in Char at (1, 1), here its first floor
// cell.
const LevelCase LevelCases[] = {
    {"SokobanFirstLevel",
     TwoLevels,
     1,
     {u"XXXXX\r\nXOOOX\r\nXXXXX\r\n", u"XXXXX\r\nXOXXX\r\nXXXXX\r\n", u"00000\r\n00I00\r\n00000\r\n"}},
    {"SokobanFloorIsWhatThePlayerReaches",
     TwoLevels,
     2,
     {u"XXXXXX\r\nXXXOOX\r\nXOOOOX\r\nXOOOXX\r\nXXXXXX\r\n",
      u"XXXXXX\r\nXXXXXX\r\nXXXXXX\r\nXXXOXX\r\nXXXXXX\r\n",
      u"000000\r\n000000\r\n000I00\r\n000000\r\n000000\r\n"}},
    {"SokobanPlayerOnAGoalAndBoxesOnGoals",
     "####\n#+*#\n#*.#\n####\n",
     1,
     {u"XXXX\r\nXOOX\r\nXOOX\r\nXXXX\r\n", u"XXXX\r\nXOXX\r\nXXXX\r\nXXXX\r\n",
      u"0000\r\n00I0\r\n0I00\r\n0000\r\n"}},
    {"SokobanWithoutAPlayer", "#####\n#$ .#\n#####\n", 1, {}, "0 players"},
    {"SokobanWithTwoPlayers", "#####\n#@ @#\n#####\n", 1, {}, "2 players"},
    {"SokobanNoSuchLevel", TwoLevels, 3, {}, "levels 1 to 2, not a level 3"},
    {"SokobanLevelZero", TwoLevels, 0, {}, "not a level 0"},
    {"PathFindingMap",
     SmallMap,
     1,
     {u"OXOO\r\nXOOO\r\nXXXX\r\n", u"OXXX\r\nXXXX\r\nXXXX\r\n", u"0000\r\n0000\r\n0000\r\n"}},
    {"PathFindingMapHasOneLevel", SmallMap, 2, {}, "one level, not a level 2"},
};

class LevelTable : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTable, MapsEveryCell) {
    const LevelCase& c = GetParam();
    QString reason;
    const std::optional<ImportedFile> file = ParseImport(c.contents, reason);
    // Refused cases must get past this too: their files can be read, and it is the level asked for
    // that gives no room.
    ASSERT_TRUE(file) << reason.toStdString();
    const std::optional<RoomSettings> room = RoomOfLevel(*file, c.level, reason);
    // Returns before the checks below, which read through the optional room.
    if (c.room.map.empty()) {
        ASSERT_FALSE(room);
        EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reason))) << reason.toStdString();
        return;
    }
    ASSERT_TRUE(room) << reason.toStdString();
    EXPECT_EQ(room->texts.mapText, c.room.map);
    EXPECT_EQ(room->texts.charText, c.room.chars);
    EXPECT_EQ(room->texts.furniText, c.room.furni);
    EXPECT_EQ(room->texts.colorText, u"26,26,26");
    EXPECT_EQ(room->tileOption, DefaultTileOption);
    // An import must also be a room that "Run" builds, not merely one with the expected texts.
    EXPECT_FALSE(RefusesRun(CheckSettings(room->texts)));
}

// Supplies the last part of each test's name. GoogleTest wants these names unique and made of
// letters, digits or underscores, which is why the cases are named without spaces.
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

INSTANTIATE_TEST_SUITE_P(Import, LevelTable, ::testing::ValuesIn(LevelCases), CaseName());

TEST(RoomImport, LevelsAreListedByTheirTitles) {
    QString reason;
    const std::optional<ImportedFile> file = ParseImport(TwoLevels, reason);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->format, ImportFormat::Sokoban);
    ASSERT_EQ(file->levels.size(), 2u);
    // A title may be a ";" comment or a "Title:" line; both stand before their board here.
    EXPECT_EQ(file->levels[0].name, "Level 1: Our first level");
    EXPECT_EQ(file->levels[1].name, "Level 2: Round the corner");

    // Levels without titles, one after another with only a blank line between them.
    const std::optional<ImportedFile> plain =
        ParseImport("###\n#@#\n###\n\n###\n#@#\n###\n\n\n###\n#@#\n###", reason);
    // The third board follows two blank lines and ends without a line end: the extra blank line
    // must not count as a level, nor the last row be lost.
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->levels.size(), 3u);
    EXPECT_EQ(plain->levels[2].name, "Level 3");
}

TEST(RoomImport, FilesThatGiveNoRoom) {
    // Unlike the refusals in the level table, these come from ParseImport itself, before any level
    // is chosen. A file with neither a board nor a map header gets the Sokoban reason. Rows are
    // checked against the header: with height 3 and two rows given, row 3 is reported with 0
    // codes.
    const struct {
        const char* name;
        QByteArray contents;
        const char* reason;
    } cases[] = {
        {"Empty", "", "no Sokoban level"},
        {"OnlyText", "Hello\nworld\n", "no Sokoban level"},
        {"OtherMapType", "type hex\nheight 1\nwidth 1\nmap\n.\n", "not of \"type octile\""},
        {"HeaderWithoutWidth", "type octile\nheight 1\nmap\n.\n", "header"},
        {"HeightNotANumber", "type octile\nheight x\nwidth 1\nmap\n.\n", "header"},
        {"RowsMissing", "type octile\nheight 3\nwidth 2\nmap\n..\n..\n", "row 3 of the map has 0 codes"},
        {"RowTooShort", "type octile\nheight 2\nwidth 3\nmap\n...\n..\n", "row 2 of the map has 2 codes"},
    };
    for (const auto& c : cases) {
        // Declared anew for each case, so that a message left by the one before cannot satisfy the
        // check.
        QString reason;
        EXPECT_FALSE(ParseImport(c.contents, reason)) << c.name;
        EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reason))) << c.name << ": " << reason.toStdString();
    }
}

TEST(RoomImport, OverTheCellLimitIsRefusedWithItsSize) {
    // 200 by 200 cells, 40000: more than a grid holds, in both formats.
    QByteArray map = "type octile\nheight 200\nwidth 200\nmap\n";
    QByteArray level;
    for (int row = 0; row < 200; ++row) {
        map += QByteArray(200, '.') + '\n';
        // The second row is 2 + 197 + 1 = 200 codes wide like the others and holds the one player,
        // without whom the level would be refused for that and not for its size.
        level += (row == 1 ? "#@" + QByteArray(197, ' ') + "#" : QByteArray(200, '#')) + '\n';
    }
    for (const QByteArray& contents : {map, level}) {
        QString reason;
        const std::optional<ImportedFile> file = ParseImport(contents, reason);
        // The size does not stop the file from being read; only making a room of the level is
        // refused.
        ASSERT_TRUE(file) << reason.toStdString();
        EXPECT_FALSE(RoomOfLevel(*file, 1, reason));
        EXPECT_TRUE(reason.contains("200 rows by 200 columns, 40000 cells, more than the 32767"))
            << reason.toStdString();
    }
}

TEST(RoomImport, ReadsFilesAndNamesTheOnesItCannot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString levels = dir.filePath("levels.txt");
    QFile file(levels);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TwoLevels);
    // Closing writes out what is still buffered, so that the read below finds the whole file.
    file.close();
    const ImportRead read = ReadImportFile(levels);
    ASSERT_TRUE(read.file) << read.error.toStdString();
    EXPECT_EQ(read.file->levels.size(), 2u);

    const QString missing = dir.filePath("missing.txt");
    for (const auto& [path, reason] :
         {std::pair{missing, "does not exist"}, std::pair{dir.path(), "is a folder"}}) {
        const ImportRead refused = ReadImportFile(path);
        EXPECT_FALSE(refused.file);
        // The message opens with the path as it was given, and the cause follows.
        EXPECT_TRUE(refused.error.startsWith(QStringLiteral("Cannot import \"%1\"").arg(path)));
        EXPECT_TRUE(refused.error.contains(reason)) << refused.error.toStdString();
    }
}

TEST(RoomImport, LevelNumberAfterTheFileName) {
    // Only digits after the last colon, with something before it, are a level number.
    // "dir:name/levels.txt:2" is split at its second colon, while "levels.txt:" and "levels.txt:x"
    // stay whole paths and get level 1. ":3" would leave no path, so it is taken as a path itself.
    const struct {
        QString text;
        QString path;
        int level;
    } cases[] = {
        {"levels.txt", "levels.txt", 1},
        {"levels.txt:12", "levels.txt", 12},
        {"dir:name/levels.txt:2", "dir:name/levels.txt", 2},
        {"levels.txt:", "levels.txt:", 1},
        {"levels.txt:x", "levels.txt:x", 1},
        {":3", ":3", 1},
    };
    for (const auto& c : cases) {
        const ImportSource source = ImportSourceOf(c.text);
        EXPECT_EQ(source.path, c.path) << c.text.toStdString();
        EXPECT_EQ(source.level, c.level) << c.text.toStdString();
    }
}

}  // namespace
}  // namespace toval
