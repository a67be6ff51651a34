// Files read and written the one checked way: whatever sits at the path, whatever the disk does, a
// read is bounded and a write is all or nothing, and every refusal names its reason.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include "FileReader.h"
#include "FileWriter.h"
#include "SmallDisk.h"

namespace toval {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A fresh folder of the test's own, removed afterwards.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "toval-files-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& path() const { return path_; }
    // Every name in the folder, hidden ones included: a writer leaves no new file behind.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(path_)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    fs::path path_;
};

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string bytesOf(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>('a' + i % 23);
    }
    return bytes;
}

// Reads in a thread of its own, so that a read that blocks fails the test instead of hanging it.
FileRead readWithin(const std::string& path, std::chrono::seconds bound, bool& blocked) {
    auto reading = std::async(std::launch::async, [path] { return ReadFileBytes(path); });
    blocked = reading.wait_for(bound) == std::future_status::timeout;
    if (blocked) {
        // A writer end lets the blocked open go on, so that the thread can end.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            ::close(fd);
        }
    }
    return reading.get();
}

TEST(FileRoundTrip, GivesTheSameBytesBack) {
    Folder folder;
    // Empty, small, exactly the writer's buffer, and several buffers with a ragged end.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536}, std::size_t{300001}}) {
        const std::string path = folder / ("file" + std::to_string(size));
        const std::string bytes = bytesOf(size);
        ASSERT_EQ(WriteFileBytes(path, bytes), std::nullopt);
        const FileRead read = ReadFileBytes(path);
        ASSERT_TRUE(read.ok()) << read.problem->reason;
        EXPECT_EQ(read.bytes, bytes) << size;
    }
    // Chunk after chunk, replacing what was there.
    const std::string path = folder / "chunks";
    put(path, "old");
    FileWriter file(path);
    ASSERT_TRUE(file.open());
    std::string whole;
    for (int i = 0; i < 1000; ++i) {
        const std::string chunk = bytesOf(static_cast<std::size_t>(i));
        ASSERT_TRUE(file.write(chunk));
        whole += chunk;
    }
    EXPECT_EQ(contentsOf(path), "old") << "the target is replaced only once the new file is whole";
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(contentsOf(path), whole);
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"chunks", "file0", "file1", "file300001", "file65536"}));
}

// What the reader refuses, each with its reason, before reading a byte.
TEST(FileReader, RefusesWhatIsNoRegularFileOfTheRightSize) {
    Folder folder;
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::string loop = folder / "loop";
    fs::create_symlink("loop2", loop);
    fs::create_symlink("loop", folder / "loop2");
    const std::string sparse = folder / "sparse";
    {
        const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);  // 1 GiB, of which nothing is on the disk
        ::close(fd);
    }
    const std::string file = folder / "file";
    put(file, "bytes");

    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {folder / "missing", "the file does not exist"},
        {folder.path().string(), "it is a folder"},
        {fifo, "it is a FIFO (named pipe), not a file"},
        {"/dev/zero", "it is a device, not a file"},
        {"/dev/null", "it is a device, not a file"},
        {loop, "its symbolic links lead round in a loop"},
        {sparse, "it is larger than 16 MiB"},
        {file + "/inside", "a part of its path is not a folder"},
    };
    for (const Case& c : cases) {
        bool blocked = false;
        const auto started = std::chrono::steady_clock::now();
        const FileRead read = readWithin(c.path, 5s, blocked);
        EXPECT_FALSE(blocked) << c.path;
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << c.path;
        ASSERT_FALSE(read.ok()) << c.path;
        EXPECT_EQ(read.problem->path, c.path);
        EXPECT_EQ(read.problem->reason, c.reason) << c.path;
        EXPECT_TRUE(read.bytes.empty());
    }
}

TEST(FileReader, ReadsUpToItsLimitAndNoFurther) {
    Folder folder;
    const std::string path = folder / "file";
    put(path, bytesOf(1000));
    EXPECT_EQ(ReadFileBytes(path, 1000).bytes, bytesOf(1000));
    const FileRead over = ReadFileBytes(path, 999);
    ASSERT_FALSE(over.ok());
    EXPECT_EQ(over.problem->reason, "it is larger than 999 bytes");
    // A link to a file is read as the file.
    fs::create_symlink("file", folder / "link");
    EXPECT_EQ(ReadFileBytes(folder / "link").bytes, bytesOf(1000));
}

TEST(FileReader, NamesAFileItMayNotRead) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file whatever its permissions";
    }
    Folder folder;
    const std::string path = folder / "secret";
    put(path, "x");
    fs::permissions(path, fs::perms::none);
    const FileRead read = ReadFileBytes(path);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.problem->reason, "it cannot be read (Permission denied)");
}

// A target that is there and is no file is refused, never replaced: a folder, a FIFO, a device, a
// socket, and a loop of links.
TEST(FileWriter, RefusesATargetThatIsNoFile) {
    Folder folder;
    fs::create_directory(folder / "folder");
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::string socketPath = folder / "socket";
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    fs::create_symlink("loop2", folder / "loop");
    fs::create_symlink("loop", folder / "loop2");
    fs::create_symlink("fifo", folder / "link-to-fifo");

    struct Case {
        std::string path;
        std::string reason;
    };
    std::vector<Case> cases = {
        {folder / "folder", "it is a folder"},
        {fifo, "it is a FIFO (named pipe), not a file"},
        {folder / "link-to-fifo", "it is a FIFO (named pipe), not a file"},
        {socketPath, "it is a socket, not a file"},
        {folder / "loop", "its symbolic links lead round in a loop"},
    };
    // A pipe behind a link that names no path, as /dev/stdout is when the output goes to a program.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    cases.push_back(
        {"/proc/self/fd/" + std::to_string(pipeEnds[1]), "it is a FIFO (named pipe), not a file"});
    // A device node of our own, the kind of /dev/full, where the system lets us make one.
    const std::string device = folder / "full";
    const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    if (haveDevice) {
        cases.push_back({device, "it is a device, not a file"});
    }
    const std::vector<std::string> before = folder.names();
    for (const Case& c : cases) {
        const std::optional<FileProblem> problem = WriteFileBytes(c.path, "bytes");
        ASSERT_TRUE(problem) << c.path;
        EXPECT_EQ(problem->path, c.path);
        EXPECT_EQ(problem->reason, c.reason) << c.path;
    }
    ::close(sock);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    EXPECT_EQ(folder.names(), before) << "nothing replaced, nothing left beside";
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_socket(socketPath));
    if (haveDevice) {
        EXPECT_TRUE(fs::is_character_file(device));
    } else {
        std::cout << "[ SKIPPED  ] the device node: this process may not make one\n";
    }
}

// A folder where no new file can be made is named as the problem: a missing one, a file in the
// folder's place, and one that is read-only even for a file in it that could itself be written.
TEST(FileWriter, NamesTheFolderThatTakesNoFile) {
    Folder folder;
    put(folder / "file", "x");
    const std::string real = fs::canonical(folder.path()).string();
    EXPECT_EQ(WriteFileBytes(folder / "no/room", "x")->reason,
              "the folder \"" + (folder / "no") + "\" does not exist");
    EXPECT_EQ(WriteFileBytes(folder / "file/room", "x")->reason,
              "\"" + (folder / "file") + "\" is not a folder");

    SmallDisk readOnly(64 * 1024, SmallDisk::Access::ReadOnly);
    if (::geteuid() != 0) {
        const std::string locked = folder / "locked";
        fs::create_directory(locked);
        put(locked + "/room", "old");
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(WriteFileBytes(locked + "/room", "new")->reason,
                  "the folder \"" + fs::canonical(locked).string() + "\" is not writable");
        EXPECT_EQ(contentsOf(locked + "/room"), "old");
    } else if (readOnly.mounted()) {
        EXPECT_EQ(WriteFileBytes(readOnly.path() + "/room", "new")->reason,
                  "the folder \"" + readOnly.path() + "\" is not writable (Read-only file system)");
    } else {
        GTEST_SKIP() << "a folder root may not write in: " << readOnly.why();
    }
}

// A symbolic link is written through: the file it leads to gets the new bytes, the link stays a link.
TEST(FileWriter, WritesThroughLinksAndKeepsThem) {
    Folder folder;
    fs::create_directory(folder / "rooms");
    put(folder / "rooms/room", "old");
    fs::create_symlink("rooms/room", folder / "relative");
    fs::create_symlink(folder / "relative", folder / "chain");
    fs::create_symlink("rooms/new", folder / "dangling");
    ASSERT_EQ(WriteFileBytes(folder / "chain", "through two links"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(folder / "chain"));
    EXPECT_TRUE(fs::is_symlink(folder / "relative"));
    EXPECT_EQ(contentsOf(folder / "rooms/room"), "through two links");
    ASSERT_EQ(WriteFileBytes(folder / "dangling", "made"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(folder / "dangling"));
    EXPECT_EQ(contentsOf(folder / "rooms/new"), "made");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"chain", "dangling", "relative", "rooms"}));
}

TEST(FileWriter, KeepsTheOldFilesPermissions) {
    Folder folder;
    const std::string path = folder / "room";
    put(path, "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(WriteFileBytes(path, "new"), std::nullopt);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A disk that fails part-way: the old file stays whole, nothing is left beside it, and the reason is
// the system's. Each fault comes in through the writer's system calls at the step named.
struct Fault {
    const char* name;
    FileCalls calls;
    const char* reason;
};
const Fault Faults[] = {
    {"the final flush finds the disk full",
     {[](int fd, const void* data, std::size_t size) -> ssize_t {
          // The final flush writes the last, short rest; the buffer's flushes before it are longer.
          if (size < 65536) {
              errno = ENOSPC;
              return -1;
          }
          return ::write(fd, data, size);
      },
      ::fsync, ::close},
     "No space left on device"},
    {"a write takes nothing",
     {[](int, const void*, std::size_t) -> ssize_t { return 0; }, ::fsync, ::close},
     "No space left on device"},
    {"a write goes part-way, then over the quota",
     {[](int fd, const void* data, std::size_t size) -> ssize_t {
          static bool second = false;
          second = !second;
          if (!second) {
              errno = EDQUOT;
              return -1;
          }
          return ::write(fd, data, size / 2);
      },
      ::fsync, ::close},
     "Disk quota exceeded"},
    {"the sync finds a bad disk",
     {SystemFileCalls().write,
      [](int) {
          errno = EIO;
          return -1;
      },
      ::close},
     "Input/output error"},
    {"the close reports the full disk late",
     {SystemFileCalls().write, ::fsync,
      [](int fd) {
          ::close(fd);
          errno = ENOSPC;
          return -1;
      }},
     "No space left on device"},
};

class FileWriterFault : public ::testing::TestWithParam<Fault> {};

TEST_P(FileWriterFault, LeavesTheOldFileWhole) {
    Folder folder;
    const std::string path = folder / "room";
    put(path, "old");
    FileWriter file(path, GetParam().calls);
    ASSERT_TRUE(file.open());
    const std::string bytes = bytesOf(100000);
    for (std::size_t at = 0; at < bytes.size(); at += 30000) {
        file.write(std::string_view(bytes).substr(at, 30000));
    }
    EXPECT_FALSE(file.commit());
    const std::optional<FileProblem> problem = file.problem();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->reason, GetParam().reason);
    EXPECT_EQ(contentsOf(path), "old");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"room"});
}

INSTANTIATE_TEST_SUITE_P(Faults, FileWriterFault, ::testing::ValuesIn(Faults),
                         [](const ::testing::TestParamInfo<Fault>& fault) {
                             return "Fault" + std::to_string(fault.index);
                         });

// The same on a real disk that runs full, and under the process's file size limit, which ends the
// program by a signal unless the writer keeps it from doing so.
TEST(FileWriter, AFullDiskLeavesTheOldFileWhole) {
    SmallDisk disk(64 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why();
    }
    const std::string path = disk.path() + "/room";
    ASSERT_EQ(WriteFileBytes(path, "old"), std::nullopt);
    const std::optional<FileProblem> problem = WriteFileBytes(path, bytesOf(200000));
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->reason, "No space left on device");
    EXPECT_EQ(contentsOf(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(disk.path()), fs::directory_iterator()), 1);
}

TEST(FileWriter, TheFileSizeLimitLeavesTheOldFileWhole) {
    Folder folder;
    const std::string path = folder / "room";
    put(path, "old");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::optional<FileProblem> problem = WriteFileBytes(path, bytesOf(100000));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->reason, "File too large");
    EXPECT_EQ(contentsOf(path), "old");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"room"});
}

TEST(FileWriter, AbandonedWorkLeavesTheOldFileWhole) {
    Folder folder;
    const std::string path = folder / "room";
    put(path, "old");
    {
        FileWriter file(path);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(bytesOf(200000)));
    }
    EXPECT_EQ(contentsOf(path), "old");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"room"});
}

// Two writers on one file at once, as two instances of the program saving it: each writes a new file
// of its own, and the file is one of theirs whole.
TEST(FileWriter, TwoWritersAtOnceLeaveOneWholeFile) {
    Folder folder;
    const std::string path = folder / "shared";
    const std::string first = bytesOf(150000);
    const std::string second(120000, 'B');
    FileWriter a(path);
    FileWriter b(path);
    ASSERT_TRUE(a.open());
    ASSERT_TRUE(b.open());
    for (std::size_t at = 0; at < first.size(); at += 10000) {
        ASSERT_TRUE(a.write(std::string_view(first).substr(at, 10000)));
        ASSERT_TRUE(b.write(std::string_view(second).substr(std::min(at, second.size()), 10000)));
    }
    ASSERT_TRUE(b.commit());
    EXPECT_EQ(contentsOf(path), second);
    ASSERT_TRUE(a.commit());
    EXPECT_EQ(contentsOf(path), first);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"shared"});
}

}  // namespace
}  // namespace toval
