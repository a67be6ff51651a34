// The headless program's files: every reader bounded and quick whatever sits at the path, every
// writer all or nothing with the system's reason, and refusals that say why.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "Loading.h"
#include "ProgramRun.h"
#include "SmallDisk.h"

namespace toval {
namespace {

QByteArray bytesAt(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The special files a reader meets: a FIFO no one writes to, a device without end, a sparse file of
// a gigabyte, with the reason each is refused.
struct Special {
    QString path;
    QString reason;
};
std::vector<Special> specialFiles(const QTemporaryDir& folder) {
    const QString fifo = folder.filePath("fifo");
    EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    const QString sparse = folder.filePath("sparse");
    QFile file(sparse);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(qint64{1} << 30));
    return {{fifo, "it is a FIFO (named pipe), not a file"},
            {"/dev/zero", "it is a device, not a file"},
            {sparse, "it is larger than 16 MiB"}};
}

// Each refused at once: a grid file as a usage error, a room file as a room that cannot be opened.
TEST(HeadlessFiles, EveryReaderRefusesSpecialFilesAtOnce) {
    QTemporaryDir folder;
    for (const Special& special : specialFiles(folder)) {
        for (const char* option : {"--map", "--char", "--furni"}) {
            const Command run = RunProgram({"--headless", option, special.path}, nullptr, 10000);
            EXPECT_TRUE(run.finished) << option << ' ' << special.path.toStdString();
            EXPECT_EQ(run.exitCode, 2) << option;
            EXPECT_EQ(run.err,
                      QStringLiteral("toval-engine: cannot read %1: %2\n").arg(special.path, special.reason));
        }
        const Command room = RunProgram({"--headless", "--room", special.path}, nullptr, 10000);
        EXPECT_TRUE(room.finished) << special.path.toStdString();
        EXPECT_EQ(room.exitCode, 1);
        EXPECT_EQ(room.err, QStringLiteral("toval-engine: Cannot open the room \"%1\": %2.\n")
                                .arg(special.path, special.reason));
    }
}

// A FIFO or a device named as an output is refused and stays what it was.
TEST(HeadlessFiles, EveryWriterRefusesATargetThatIsNoFile) {
    QTemporaryDir folder;
    const QString fifo = folder.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    std::vector<std::pair<QString, QString>> targets = {{fifo, "it is a FIFO (named pipe), not a file"}};
    const QString device = folder.filePath("full");
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
        targets.push_back({device, "it is a device, not a file"});
    }
    for (const auto& [target, reason] : targets) {
        const struct {
            const char* option;
            QString message;
        } outputs[] = {
            {"--save-room", QStringLiteral("Cannot save the room as \"%1\": %2.").arg(target, reason)},
            {"--state", QStringLiteral("cannot write %1: %2").arg(target, reason)},
            {"--render", QStringLiteral("cannot write %1: %2").arg(target, reason)},
        };
        for (const auto& output : outputs) {
            const Command run = RunProgram({"--headless", output.option, target}, nullptr, 10000);
            EXPECT_EQ(run.exitCode, 2) << output.option;
            EXPECT_EQ(run.err, "toval-engine: " + output.message + "\n");
        }
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
        EXPECT_FALSE(S_ISREG(info.st_mode)) << target.toStdString();
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
              static_cast<qsizetype>(targets.size()));
}

// A disk that is full, and a file size limit: each output fails with the system's reason, and the
// files written before are still there whole.
TEST(HeadlessFiles, AFullDiskOrTheFileSizeLimitLeavesTheOldOutputs) {
    const char* outputs[] = {"--save-room", "--state", "--render"};
    const auto check = [&](const QString& folder, const char* reason, std::function<void()> prepare) {
        for (const char* option : outputs) {
            const QString path = folder + "/old" + QString::fromLatin1(option).mid(2);
            const Command run = RunProgram({"--headless", option, path}, nullptr, 20000, prepare);
            EXPECT_EQ(run.exitCode, 2) << option << run.err.toStdString();
            EXPECT_TRUE(run.err.endsWith(QStringLiteral(": %1.\n").arg(reason)) ||
                        run.err.endsWith(QStringLiteral(": %1\n").arg(reason)))
                << run.err.toStdString();
            EXPECT_EQ(bytesAt(path), "old") << option;
        }
    };

    QTemporaryDir folder;
    for (const char* option : outputs) {
        put(folder.filePath("old" + QString::fromLatin1(option).mid(2)), "old");
    }
    check(folder.path(), "File too large", [] {
        rlimit small{};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 512;
        ::setrlimit(RLIMIT_FSIZE, &small);
    });

    SmallDisk disk(64 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why();
    }
    const QString full = QString::fromStdString(disk.path());
    for (const char* option : outputs) {
        put(full + "/old" + QString::fromLatin1(option).mid(2), "old");
    }
    // What is left of the disk goes to a file of no use.
    QFile filler(full + "/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    filler.close();
    check(full, "No space left on device", nullptr);
    EXPECT_EQ(QDir(full).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

// --render writes the format its name asks for where Qt has a writer for it, PNG for a name without
// an extension, and refuses a name whose extension is no picture format.
TEST(HeadlessFiles, RenderWritesTheFormatItsNameAsks) {
    QTemporaryDir folder;
    for (const auto& [name, format] : {std::pair{"stage.png", "png"}, std::pair{"stage.bmp", "bmp"},
                                       std::pair{"stage.PPM", "ppm"}, std::pair{"stage", "png"}}) {
        const QString path = folder.filePath(name);
        const Command run = RunProgram({"--headless", "--render", path});
        ASSERT_EQ(run.exitCode, 0) << name << run.err.toStdString();
        EXPECT_EQ(QImageReader(path).format(), format) << name;
        EXPECT_EQ(QImage(path).size(), QSize(701, 549));
    }
    const QString text = folder.filePath("stage.txt");
    const Command refused = RunProgram({"--headless", "--render", text});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.startsWith(
        QStringLiteral(
            "toval-engine: cannot write %1: \".txt\" names no picture format this program writes (")
            .arg(text)))
        << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(text));
}

// A refusal prints the reasons the settings window's marks give, then the one message; the status
// stays 1.
TEST(HeadlessFiles, ARefusalSaysWhy) {
    QTemporaryDir folder;
    put(folder.filePath("char.txt"), "XXX\r\n");
    QByteArray hugeMap;
    for (int i = 0; i < 200; ++i) {
        hugeMap += QByteArray(200, 'O') + "\n";
    }
    put(folder.filePath("huge.txt"), hugeMap);
    const struct {
        QStringList arguments;
        QString reasons;
    } cases[] = {
        {{"--color", "a,b,c"}, "The wallpaper colour is not three numbers red,green,blue.\n"},
        {{"--char", folder.filePath("char.txt")},
         "Char row 2: the Char grid has 2 lines; the Map has 10 rows.\n"
         "Char row 1: the first row has 3 codes; the Map's first row needs 11.\n"},
        {{"--map", folder.filePath("huge.txt"), "--char", folder.filePath("huge.txt"), "--furni",
          folder.filePath("huge.txt")},
         "Map row 1: the rows times the first row's codes make 40000 cells, more than the 32767 a grid can "
         "hold.\n"},
    };
    for (const auto& c : cases) {
        const Command run = RunProgram(QStringList{"--headless"} + c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.toStdString(), (c.reasons + MismatchMessage + "\n").toStdString());
    }
}

// The windowed program refuses an option it does not know before it looks for a display, with Qt's
// own words and the usage status.
TEST(ProgramFiles, AnUnknownOptionWithoutADisplayIsAUsageError) {
    const Command refused = RunProgram({"--bogus"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, "toval-engine: Unknown option 'bogus' (see toval-engine --help)\n");
}

}  // namespace
}  // namespace toval
