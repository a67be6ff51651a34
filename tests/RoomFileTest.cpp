// The room file: what goes in comes back byte for byte, and every bad file is refused with its reason.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <chrono>
#include <csignal>
#include <future>
#include <random>

#include "DefaultRoom.h"
#include "RoomFile.h"
#include "RoomFileInput.h"
#include "ScreenlessHost.h"
#include "SettingsCheck.h"
#include "SmallDisk.h"

namespace toval {
namespace {

using namespace std::string_literals;

// The built-in texts with tile 3, the same index Settings takes when none is given.
RoomSettings DefaultRoom() {
    return {DefaultSettingsTexts(), 3};
}

// Takes the grids first and the colour after them, so that the colour and tile can be left out.
// SettingsTexts itself begins with the colour, which is why the order changes inside.
RoomSettings Settings(std::u16string map, std::u16string chars, std::u16string furni,
                      std::u16string color = u"26,26,26", int tile = 3) {
    return {{std::move(color), std::move(map), std::move(chars), std::move(furni)}, tile};
}

// Returns nothing because the ASSERT macros need a void function. A failed one leaves just this
// helper, and the calling test runs on with the failure recorded.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives the same empty result as an empty file, so a test that
// depends on real contents has to check for that itself.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct RoundTrip {
    const char* name;
    RoomSettings room;
};

// GoogleTest finds this by the argument's type and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class RoomFileRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Goes through the disk once and compares both ways: the room read equals the room written, and
// the room read produces the very bytes in the file.
TEST_P(RoomFileRoundTrip, GivesTheSameTextsBack) {
    QTemporaryDir folder;
    const QString path = folder.filePath("room.tovalroom");
    // An empty string is success; anything else is the message for the user.
    ASSERT_EQ(WriteRoomFile(path, GetParam().room), QString());
    const RoomFileRead read = ReadRoomFile(path);
    // Has to be an ASSERT, as the lines below dereference the optional.
    ASSERT_TRUE(read.room) << read.error.toStdString();
    EXPECT_TRUE(*read.room == GetParam().room);
    // Saving what was opened writes the same file again.
    EXPECT_EQ(RoomFileContents(*read.room), ReadBytes(path));
}

// Stands above the table because objects in one source file are initialised in the order they are
// written, and the table reads it.
const std::u16string Row181 = std::u16string(181, u'O');
// Between them the cases use all six tile indices, 0 to 5. The large room gets its character by
// dropping the first X and putting an O in front, which keeps the length. OddCodes needs the s
// suffix on its map: without it the text would end at the embedded zero code.
const RoundTrip RoundTrips[] = {
    {"DefaultRoom", DefaultRoom()},
    {"Room181x181", Settings(RepeatedGridText(181, Row181),
                             u"O" + RepeatedGridText(181, std::u16string(181, u'X')).substr(1),
                             RepeatedGridText(181, std::u16string(181, u'0')), u"255,0,128", 0)},
    {"OddCodes", Settings(u"O O\tO\r\n\"\\/\x01\0\x7f\r\n\u00e9\u4e2d\uffff\r\n"s, u"o\r\n\r\n{}[],:\r\n",
                          u"DIi0\r\nd\r\n ", u" a , b ,c,,", 5)},
    {"BeyondTheBasicPlane", Settings(u"\U0001F600O\U00010000\r\n\U0010FFFF\r\n", u"\U0001D546XX\r\n\r\n",
                                     u"0\U0001F9C3D\r\n\r\n", u"\U0001F3A8", 1)},
    {"LastLinesWithoutLineEnds", Settings(u"OOO\r\nOO", u"O", u"000\r\n000\r\n0", u"26,26,26\r\n", 2)},
    {"EmptyTexts", Settings(u"", u"", u"", u"", 4)},
    {"OnlyLineEnds", Settings(u"\r\n", u"\r\n\r\n", u"\r\n\r\n\r\n", u",")},
};

INSTANTIATE_TEST_SUITE_P(Rooms, RoomFileRoundTrip, ::testing::ValuesIn(RoundTrips),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Any texts the settings window can hold come back: random texts of line ends, codes, odd characters
// and characters outside the basic plane, with their line ends brought to CR LF as the window does.
TEST(RoomFile, RandomTextsComeBack) {
    // Line ends are in the list as CR LF, as LF and as CR, so pieces drawn next to each other also
    // form mixed runs of them. The zero code carries the s suffix, since a plain literal would
    // give an empty string.
    const std::u16string pieces[] = {u"\r\n", u"\n", u"\r", u"O",  u"X",   u"0",      u"I",          u"D",
                                     u" ",    u"\t", u"\"", u"\\", u"\0"s, u"\u00e9", u"\U0001F600", u","};
    std::mt19937 random(14);
    const auto randomText = [&] {
        std::u16string text;
        // Counts pieces, not codes: a CR LF or a character outside the basic plane adds two codes.
        // Length 0 is drawn too, so empty texts are tried.
        const int length = std::uniform_int_distribution<int>(0, 24)(random);
        for (int i = 0; i < length; ++i)
            text += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
        // The line ends have to be made uniform before the comparison, because the file keeps rows
        // and not the kind of line end between them.
        return ToCrLf(text);
    };
    for (int i = 0; i < 500; ++i) {
        // The remainder steps through the tile indices: case 0 has tile 0, case 5 has tile 5 and
        // case 6 has tile 0 again.
        const RoomSettings room = Settings(randomText(), randomText(), randomText(), randomText(), i % 6);
        QString reason;
        // Works in memory with no file between, so 500 rounds stay quick and a failure points at
        // the format itself.
        const std::optional<RoomSettings> back = ParseRoomFile(RoomFileContents(room), reason);
        ASSERT_TRUE(back) << reason.toStdString();
        ASSERT_TRUE(*back == room) << "case " << i;
    }
}

// The default room's file is the one under examples/, field for field and byte for byte.
TEST(RoomFile, TheDefaultRoomIsTheExample) {
    const QByteArray example = ReadBytes(QStringLiteral(TOVAL_EXAMPLES "/default.tovalroom"));
    // ReadBytes gives nothing for a missing file; this stops with that plain cause before the
    // whole texts are compared.
    ASSERT_FALSE(example.isEmpty());
    EXPECT_EQ(RoomFileContents(DefaultRoom()), example);
}

// Every example opens, is written back as it is, and builds when "Run" is pressed.
TEST(RoomFile, TheExamplesAreRoomsThatBuild) {
    const QStringList examples = QDir(TOVAL_EXAMPLES).entryList({"*.tovalroom"}, QDir::Files);
    // A wrong or empty folder would give an empty list, and the loop below would pass without
    // testing anything.
    EXPECT_GE(examples.size(), 4);
    for (const QString& name : examples) {
        // The list holds bare names, so the folder has to be put in front again.
        const QString path = QDir(TOVAL_EXAMPLES).filePath(name);
        const RoomFileRead read = ReadRoomFile(path);
        ASSERT_TRUE(read.room) << read.error.toStdString();
        EXPECT_EQ(RoomFileContents(*read.room), ReadBytes(path)) << name.toStdString();
        // Stricter than asking whether "Run" refuses the room: an example may not draw a single
        // remark from the check.
        EXPECT_TRUE(CheckSettings(read.room->texts).empty()) << name.toStdString();
        Room room;
        // Stands in for the window, so the room can be built without a display.
        ScreenlessHost host{SpriteSet{}};
        ColorComponents colors;
        RunSettings(room, host, colors, read.room->texts);
        // Read after RunSettings, which is given the room to build; the equal row counts below
        // then show that both grids were filled to the same height.
        EXPECT_EQ(room.SettingsInvalid, False) << name.toStdString();
        EXPECT_EQ(room.CharGrid.rows(), room.MapGrid.rows());
    }
}

// Extra fields are passed over at the top level and inside "unended" alike, whether they hold a
// text, a number or an object. The known ones still count: the row O comes back with CR LF behind
// it, and "Gray White" becomes tile 5.
TEST(RoomFile, UnknownFieldsAreIgnored) {
    QString reason;
    const std::optional<RoomSettings> room = ParseRoomFile(R"({
        "format": "toval-room", "version": 1, "author": "someone", "map": ["O"], "char": ["O"],
        "furniture": ["0"], "unended": {"notes": 3}, "wallpaper": "1,2,3", "tile": "Gray White",
        "extra": {"rows": [1, 2]}})",
                                                           reason);
    ASSERT_TRUE(room) << reason.toStdString();
    EXPECT_TRUE(*room == Settings(u"O\r\n", u"O\r\n", u"0\r\n", u"1,2,3", 5));
}

// The reason is the part of the message after the file's name; the test looks for it anywhere in
// the error.
struct BadFile {
    const char* name;
    QByteArray contents;
    const char* reason;
};

// Puts the given fields into an object whose format and version are right, so a case gets past
// those two checks and fails on the field it is about.
QByteArray Fields(const char* grids) {
    return QByteArray(R"({"format": "toval-room", "version": 1, )") + grids + "}";
}
// A complete set of fields without the closing brace and without a comma at the end. A case that
// adds a field therefore starts it with a comma.
const char* Good =
    R"("map": ["O"], "char": ["O"], "furniture": ["0"], "wallpaper": "26,26,26", "tile": "YellowTile")";

// Builds a JSON list of equal rows, with the comma put before each row but the first: three rows
// give ["O","O","O"].
QByteArray ManyRows(int rows) {
    QByteArray list = "[";
    for (int i = 0; i < rows; ++i)
        list += i ? ",\"O\"" : "\"O\"";
    return list + "]";
}

const BadFile BadFiles[] = {
    {"Empty", "", "it is not JSON"},
    {"NotJson", "map: OOO", "it is not JSON"},
    {"CutShort", Fields(Good).chopped(2), "it is not JSON"},
    {"AList", "[1, 2, 3]", "it is not a room file"},
    {"NoFormat", R"({"version": 1})", "it is not a room file"},
    {"WrongFormat", R"({"format": "toval-map", "version": 1})", "it is not a room file"},
    {"NewerVersion", R"({"format": "toval-room", "version": 2})",
     "it is a room file of version 2, newer than this program reads (version 1)"},
    {"VersionAsText", R"({"format": "toval-room", "version": "1"})", "\"version\" is not a version number"},
    {"VersionZero", R"({"format": "toval-room", "version": 0})", "\"version\" is not a version number"},
    {"NoMap", Fields(R"("char": ["O"], "furniture": ["0"], "wallpaper": "", "tile": "YellowTile")"),
     "the field \"map\" is missing"},
    {"MapAsText",
     Fields(R"("map": "O\r\n", "char": ["O"], "furniture": ["0"], "wallpaper": "", "tile": "BlueTile")"),
     "the field \"map\" is not a list of rows"},
    {"RowAsNumber",
     Fields(R"("map": ["O"], "char": ["O", 7], "furniture": ["0"], "wallpaper": "", "tile": "BlueTile")"),
     "row 2 of the Char grid is not a text"},
    {"RowWithALineEnd",
     Fields(R"("map": ["O"], "char": ["O"], "furniture": ["0\n0"], "wallpaper": "", "tile": "BlueTile")"),
     "row 1 of the Furniture grid holds a line end"},
    {"NoWallpaper", Fields(R"("map": ["O"], "char": ["O"], "furniture": ["0"], "tile": "BlueTile")"),
     "the field \"wallpaper\" is missing"},
    {"WallpaperAsNumbers",
     Fields(
         R"("map": ["O"], "char": ["O"], "furniture": ["0"], "wallpaper": [26, 26, 26], "tile": "BlueTile")"),
     "the field \"wallpaper\" is not a text"},
    {"NoTile", Fields(R"("map": ["O"], "char": ["O"], "furniture": ["0"], "wallpaper": "")"),
     "the field \"tile\" is missing"},
    {"TileAsIndex", Fields(R"("map": ["O"], "char": ["O"], "furniture": ["0"], "wallpaper": "", "tile": 3)"),
     "the field \"tile\" is not a text"},
    {"UnknownTile",
     Fields(R"("map": ["O"], "char": ["O"], "furniture": ["0"], "wallpaper": "", "tile": "Purple Tile")"),
     "the tile \"Purple Tile\" is none of the six on offer"},
    {"UnendedAsText", Fields(QByteArray(Good) + R"(, "unended": "O")"),
     "the field \"unended\" is not an object"},
    {"UnendedRowAsNumber", Fields(QByteArray(Good) + R"(, "unended": {"map": 1})"),
     "the Map grid's unended line is not a text"},
    {"RowTooLong",
     Fields(QByteArray(R"("map": ["O"], "char": [")") + QByteArray(32768, 'X') +
            R"("], "furniture": ["0"], "wallpaper": "", "tile": "BlueTile")"),
     "row 1 of the Char grid has 32768 codes, more than the 32767 a row can hold"},
    {"UnendedRowTooLong",
     Fields(QByteArray(Good) + R"(, "unended": {"furniture": ")" + QByteArray(32768, '0') + "\"}"),
     "row 2 of the Furniture grid has 32768 codes, more than the 32767 a row can hold"},
    {"VersionBeyondTheIntegers", R"({"format": "toval-room", "version": 2147483648})",
     "it is a room file of version 2147483648, newer than this program reads (version 1)"},
    {"VersionAFraction", R"({"format": "toval-room", "version": 1.5})",
     "\"version\" is not a version number"},
    {"HalfAPair",
     Fields(R"("map": ["O\ud800O"], "char": ["O"], "furniture": ["0"], "wallpaper": "", "tile": "BlueTile")"),
     "row 1 of the Map grid holds U+D800, half of a character pair, which a file cannot hold"},
    {"LowHalfAlone",
     Fields(
         R"("map": ["O"], "char": ["O", "X\udc00"], "furniture": ["0"], "wallpaper": "", "tile": "BlueTile")"),
     "row 2 of the Char grid holds U+DC00, half of a character pair, which a file cannot hold"},
    {"HalfAPairUnended", Fields(QByteArray(Good) + R"(, "unended": {"furniture": "\udbff"})"),
     "row 2 of the Furniture grid holds U+DBFF, half of a character pair, which a file cannot hold"},
    {"HalfAPairInTheWallpaper",
     Fields(
         R"("map": ["O"], "char": ["O"], "furniture": ["0"], "wallpaper": "26\ud83d", "tile": "BlueTile")"),
     "the wallpaper colour holds half of a character pair"},
    {"NoBreakSpace",
     Fields(R"("map": ["O\u00a0O"], "char": ["O"], "furniture": ["0"], "wallpaper": "", "tile": "BlueTile")"),
     "row 1 of the Map grid holds U+00A0, a code the grids cannot hold"},
    {"ParagraphSeparator",
     Fields(R"("map": ["O"], "char": ["O"], "furniture": ["0\u2029"], "wallpaper": "", "tile": "BlueTile")"),
     "row 1 of the Furniture grid holds U+2029, a code the grids cannot hold"},
    {"LineSeparator",
     Fields(R"("map": ["O"], "char": ["\u2028"], "furniture": ["0"], "wallpaper": "", "tile": "BlueTile")"),
     "row 1 of the Char grid holds U+2028, a code the grids cannot hold"},
    {"FrameCode",
     Fields(R"("map": ["\ufdd0"], "char": ["O"], "furniture": ["0"], "wallpaper": "", "tile": "BlueTile")"),
     "row 1 of the Map grid holds U+FDD0, a code the grids cannot hold"},
    {"TooManyRows",
     Fields(QByteArray(R"("map": )") + ManyRows(32768) +
            R"(, "char": ["O"], "furniture": ["0"], "wallpaper": "", "tile": "BlueTile")"),
     "the Map grid has 32768 rows, more than the 32767 a grid can hold"},
};

// Matters more here than for the round trips: the TooManyRows case alone holds over 131000 bytes,
// at four for each row.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

class RoomFileRefusal : public ::testing::TestWithParam<BadFile> {};

// Goes through a real file, because the message has to name the path as well as the reason.
TEST_P(RoomFileRefusal, NamesTheFileAndTheReason) {
    QTemporaryDir folder;
    const QString path = folder.filePath("bad.tovalroom");
    // Written as raw bytes, since WriteRoomFile takes a room and most of these contents describe
    // none.
    WriteBytes(path, GetParam().contents);
    const RoomFileRead read = ReadRoomFile(path);
    EXPECT_FALSE(read.room);
    EXPECT_TRUE(read.error.startsWith(QStringLiteral("Cannot open the room \"%1\": ").arg(path)))
        << read.error.toStdString();
    EXPECT_TRUE(read.error.contains(QLatin1String(GetParam().reason))) << read.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BadFiles, RoomFileRefusal, ::testing::ValuesIn(BadFiles),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A character outside the basic plane is a whole pair and comes back as it went.
TEST(RoomFile, AWholePairIsNoHalf) {
    QString reason;
    // The two escapes make one character: 0x3D times 0x400, plus 0x200, plus 0x10000 is U+1F600.
    // Each half alone is refused in the table above, so the check has to look at neighbouring
    // codes together.
    const std::optional<RoomSettings> room = ParseRoomFile(
        Fields(
            R"("map": ["O\ud83d\ude00"], "char": ["O"], "furniture": ["0"], "wallpaper": "", "tile": "BlueTile")"),
        reason);
    ASSERT_TRUE(room) << reason.toStdString();
    EXPECT_EQ(room->texts.mapText, u"O\U0001F600\r\n");
}

// Whatever sits where a room file is named, opening it ends at once with the reason: a FIFO no one
// writes to, a device that never ends, a file of a gigabyte, a loop of links.
TEST(RoomFile, RefusesSpecialFilesAtOnce) {
    QTemporaryDir folder;
    const QString fifo = folder.filePath("fifo.tovalroom");
    // Nobody opens the other end, so a plain blocking open for reading would wait here without
    // end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    const QString sparse = folder.filePath("sparse.tovalroom");
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sets the length without writing data, so the gigabyte takes next to no disk space. It is
        // 64 times the limit of 16 MiB.
        ASSERT_TRUE(file.resize(qint64{1} << 30));
    }
    const QString loop = folder.filePath("loop.tovalroom");
    // The link names itself as its target. A symbolic link can be made before its target exists,
    // so this succeeds, and following it leads back to the start.
    ASSERT_TRUE(QFile::link(loop, loop));
    const std::pair<QString, const char*> cases[] = {
        {fifo, "it is a FIFO (named pipe), not a file"},
        {"/dev/zero", "it is a device, not a file"},
        {sparse, "it is larger than 16 MiB"},
        {loop, "its symbolic links lead round in a loop"},
    };
    for (const auto& [path, reason] : cases) {
        // The launch policy forces a thread of its own; a deferred call would not start until
        // get() and could never be ready in time. The path is copied into the lambda under its own
        // name because C++17 does not let a structured binding be captured directly.
        auto reading = std::async(std::launch::async, [path = path] { return ReadRoomFile(path); });
        // Five seconds is far more than a refusal needs. The result is fetched after this
        // assertion, so get() does not wait for a read that hangs.
        ASSERT_EQ(reading.wait_for(std::chrono::seconds(5)), std::future_status::ready) << path.toStdString();
        // Both places are filled by a single arg call, so a percent sign in the path is not taken
        // for a place to fill.
        EXPECT_EQ(reading.get().error, QStringLiteral("Cannot open the room \"%1\": %2.").arg(path, reason));
    }
}

// A FIFO or a device named as the file to save is refused, and stays what it was.
TEST(RoomFile, RefusesToSaveOverWhatIsNoFile) {
    QTemporaryDir folder;
    const QString fifo = folder.filePath("fifo.tovalroom");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    EXPECT_EQ(
        WriteRoomFile(fifo, DefaultRoom()),
        QStringLiteral("Cannot save the room as \"%1\": it is a FIFO (named pipe), not a file.").arg(fifo));
    // Writing to this device would fail with a full disk; the message expected here shows that its
    // kind was looked at first.
    EXPECT_EQ(WriteRoomFile("/dev/full", DefaultRoom()),
              QStringLiteral("Cannot save the room as \"/dev/full\": it is a device, not a file."));
    // The word struct is needed, as a function has the same name.
    struct stat info {};
    ASSERT_EQ(::stat("/dev/full", &info), 0);
    // The kinds are looked up again after both attempts: saving by putting a new file in place of
    // the old would have left a regular file here.
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A full disk: the save says so, and the room saved before is still there whole.
TEST(RoomFile, AFullDiskLeavesTheOldRoom) {
    SmallDisk disk(64 * 1024);
    // Where no small disk can be mounted the test is skipped with the reason, not failed.
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why();
    }
    const QString path = QString::fromStdString(disk.path()) + "/room.tovalroom";
    // The first save has to fit, as it provides the old room that must survive.
    ASSERT_EQ(WriteRoomFile(path, DefaultRoom()), QString());
    const QByteArray old = ReadBytes(path);
    // Each grid has 181 times 181, or 32761, codes. The three together come to over 98000 bytes,
    // more than the 65536 the disk holds. Saving does not ask whether the room would build, so the
    // same text serves for all three.
    const RoomSettings large =
        Settings(RepeatedGridText(181, Row181), RepeatedGridText(181, Row181), RepeatedGridText(181, Row181));
    EXPECT_EQ(WriteRoomFile(path, large),
              QStringLiteral("Cannot save the room as \"%1\": No space left on device.").arg(path));
    EXPECT_EQ(ReadBytes(path), old);
    // Hidden files are listed too, so a half-written temporary file with a leading dot would be
    // noticed.
    EXPECT_EQ(QDir(QString::fromStdString(disk.path())).entryList(QDir::Files | QDir::Hidden),
              QStringList{"room.tovalroom"});
}

// The room file fuzz target's seeds and the examples, replayed: each is refused with a reason or
// comes back the same once saved. A failing input of the fuzzer goes into fuzz/roomfile-corpus.
TEST(RoomFile, TheFuzzSeedsKeepTheirRules) {
    // Listing a folder that does not exist gives nothing, and the loop would then pass with no
    // seed replayed.
    ASSERT_TRUE(QDir(TOVAL_ROOMFILE_CORPUS).exists());
    for (const char* folder : {TOVAL_ROOMFILE_CORPUS, TOVAL_EXAMPLES}) {
        // Takes each file in the folder whatever its ending, since seeds need not be named like
        // room files.
        for (const QFileInfo& seed : QDir(folder).entryInfoList(QDir::Files)) {
            const QByteArray bytes = ReadBytes(seed.filePath());
            // No value means that the input kept the rules; otherwise the text says which one it
            // broke. The bytes are handed over as a pointer and a length, so they have to stay
            // alive during the call.
            const std::optional<std::string> broken =
                ReadRoomFileInput({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size())});
            EXPECT_FALSE(broken) << seed.filePath().toStdString() << ": " << broken.value_or("");
        }
    }
}

// Files that are no file to read, or too large to read at all.
TEST(RoomFile, RefusesWhatCannotBeRead) {
    QTemporaryDir folder;
    const QString missing = folder.filePath("missing.tovalroom");
    // A missing file and a folder each have a message of their own, and both are compared whole,
    // down to the full stop.
    EXPECT_EQ(ReadRoomFile(missing).error,
              QStringLiteral("Cannot open the room \"%1\": the file does not exist.").arg(missing));
    EXPECT_EQ(ReadRoomFile(folder.path()).error,
              QStringLiteral("Cannot open the room \"%1\": it is a folder.").arg(folder.path()));

    // One byte over 16 MiB, refused by its size before it is read (the file is sparse).
    const QString large = folder.filePath("large.tovalroom");
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The smallest size that is refused, which pins the limit to the byte.
    ASSERT_TRUE(file.resize(RoomFileMaxBytes + 1));
    file.close();
    EXPECT_EQ(ReadRoomFile(large).error,
              QStringLiteral("Cannot open the room \"%1\": it is larger than 16 MiB.").arg(large));
}

// A write that fails leaves what was there before: a folder in the file's place, a missing parent
// folder, a parent that is a file, and a write cut off part-way by the process's file size limit
// (which binds root too).
TEST(RoomFile, AFailedWriteLeavesTheOldFileWhole) {
    QTemporaryDir folder;
    const QString path = folder.filePath("room.tovalroom");
    // This save has to succeed first: its bytes are what the failed write further down must leave
    // alone.
    ASSERT_EQ(WriteRoomFile(path, DefaultRoom()), QString());
    const QByteArray old = ReadBytes(path);

    ASSERT_TRUE(QDir(folder.path()).mkdir("taken.tovalroom"));
    // The last of these uses the saved room itself as if it were a folder.
    const QString unwritable[] = {folder.filePath("taken.tovalroom"),
                                  folder.filePath("no/such/room.tovalroom"), path + "/room.tovalroom"};
    // The start of the message is compared and the rest left open, because each target fails for a
    // different cause.
    for (const QString& target : unwritable) {
        const QString error = WriteRoomFile(target, DefaultRoom());
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot save the room as \"%1\": ").arg(target)))
            << error.toStdString();
    }
    // An empty folder would be easy to remove or replace on the way to a save, so it is checked to
    // be there still.
    EXPECT_TRUE(QFileInfo(folder.filePath("taken.tovalroom")).isDir());

    // Over 98000 bytes again, so the limit of 4096 set below cuts the write off well before its
    // end.
    const RoomSettings large =
        Settings(RepeatedGridText(181, Row181), RepeatedGridText(181, Row181), RepeatedGridText(181, Row181));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Has to happen before the limit is lowered: by default this signal ends the process. When it
    // is ignored, the write fails with an error that the program can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowers the soft limit and leaves the hard one, so the process may raise it again without
    // special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = WriteRoomFile(path, large);
    // Limit and handler belong to the whole process. They are put back before anything is checked,
    // so that later tests and the test output are not cut off as well.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(error, QStringLiteral("Cannot save the room as \"%1\": File too large.").arg(path));
    // The write was cut off part-way, yet the old bytes are all there, so the new contents cannot
    // have been written straight over them.
    EXPECT_EQ(ReadBytes(path), old);
    // Nothing is left beside it either.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"room.tovalroom"});
}

// Half of a character pair has no form in UTF-8: such a text is not saved rather than saved changed.
TEST(RoomFile, RefusesToWriteWhatWouldNotComeBack) {
    QTemporaryDir folder;
    const QString path = folder.filePath("room.tovalroom");
    std::u16string map = u"OO\r\n";
    // Set by index because a literal may not contain half a pair. The text is now O, U+D83D, CR,
    // LF.
    map[1] = char16_t(0xD83D);
    const QString error = WriteRoomFile(path, Settings(map, u"O\r\n", u"0\r\n"));
    EXPECT_EQ(error,
              QStringLiteral("Cannot save the room as \"%1\": the Map grid holds half of a character pair.")
                  .arg(path));
    // The refusal has to come before a file is created; an empty or partial one would be left
    // under the name otherwise.
    EXPECT_FALSE(QFile::exists(path));
    // Nor a code the grid boxes change, which would not open again.
    EXPECT_EQ(WriteRoomFile(path, Settings(u"O\u2029O\r\n", u"O\r\n", u"0\r\n")),
              QStringLiteral(
                  "Cannot save the room as \"%1\": the Map grid holds U+2029, a code the grids cannot hold.")
                  .arg(path));
    // Still no file after the second refusal, so both kinds of code are caught before the disk is
    // touched.
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace toval
