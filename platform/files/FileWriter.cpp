#include "FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <random>

namespace toval {

namespace {

// Chunks are gathered to this size before they are written.
constexpr std::size_t BufferBytes = 64 * 1024;
// The kernel's own limit on the links of one path.
constexpr int MaxLinks = 40;

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder as the user knows it: its full path where it can be found.
std::string shownFolder(const std::string& folder) {
    char resolved[PATH_MAX];
    if (::realpath(folder.c_str(), resolved) != nullptr) {
        return resolved;
    }
    return folder;
}

// Why no new file can be made in the folder.
std::string folderReason(const std::string& folder, int error) {
    const std::string named = "the folder \"" + shownFolder(folder) + "\"";
    switch (error) {
        case EACCES:
        case EPERM:
            return named + " is not writable";
        case EROFS:
            return named + " is not writable (" + SystemReason(error) + ")";
        case ENOENT:
            return named + " does not exist";
        case ENOTDIR:
            return "\"" + folder + "\" is not a folder";
        case ELOOP:
            return LinkLoopReason;
        default:
            return SystemReason(error);
    }
}

// The file a path's symbolic links lead to (the path itself when it is none), or the reason there is
// none: a loop of links, or a folder on the way that cannot be looked into.
struct Resolved {
    std::string path;
    std::string reason;
};
Resolved followLinks(std::string path) {
    for (int hops = 0; hops <= MaxLinks; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno == ENOENT) {
                return {path, std::string()};  // a new file, or a link to one not there yet
            }
            return {std::string(), folderReason(folderOf(path), errno)};
        }
        if (!S_ISLNK(info.st_mode)) {
            return {path, std::string()};
        }
        char link[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), link, sizeof link - 1);
        if (length < 0) {
            return {std::string(), SystemReason(errno)};
        }
        const std::string to(link, static_cast<std::size_t>(length));
        path = to.starts_with('/') ? to : folderOf(path) + "/" + to;
    }
    return {std::string(), LinkLoopReason};
}

// A write past the process's file size limit raises SIGXFSZ, whose default ends the program; ignored,
// the write fails with EFBIG instead, which the writer reports.
void keepFileSizeLimitFromKilling() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        std::signal(SIGXFSZ, SIG_IGN);
    }
}

// A name for the new file that no other writer, in this process or another, is using.
std::string tempName(const std::string& target, std::mt19937_64& random) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix(8, 'x');
    for (char& letter : suffix) {
        letter = Letters[random() % (sizeof Letters - 1)];
    }
    return folderOf(target) + "/." + nameOf(target) + "." + suffix;
}

ssize_t systemWrite(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

}  // namespace

FileCalls SystemFileCalls() {
    return FileCalls{systemWrite, ::fsync, ::close};
}

FileWriter::FileWriter(std::string path, FileCalls calls) : path_(std::move(path)), calls_(calls) {}

FileWriter::~FileWriter() {
    if (!committed_) {
        abandon();
    }
}

bool FileWriter::fail(std::string reason) {
    if (!problem_) {
        problem_ = FileProblem{path_, std::move(reason)};
    }
    abandon();
    return false;
}

bool FileWriter::open() {
    if (fd_ >= 0 || problem_ || committed_) {
        return fd_ >= 0;
    }
    if (path_.empty()) {
        return fail("the file has no name");
    }
    // A link may lead to what no path names (a pipe or a terminal behind /dev/stdout): what it
    // leads to is looked at first.
    struct stat through {};
    if (::stat(path_.c_str(), &through) == 0 && !S_ISREG(through.st_mode)) {
        return fail(KindReason(through.st_mode));
    }
    const Resolved resolved = followLinks(path_);
    if (!resolved.reason.empty()) {
        return fail(resolved.reason);
    }
    target_ = resolved.path;

    // What is there now decides the new file's permissions, or refuses the write when it is no file.
    struct stat old {};
    const bool replacing = ::lstat(target_.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        return fail(KindReason(old.st_mode));
    }
    if (!replacing && errno != ENOENT) {
        return fail(folderReason(folderOf(target_), errno));
    }

    keepFileSizeLimitFromKilling();
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^
                           static_cast<std::uint64_t>(::getpid()));
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = tempName(target_, random);
        // Made with the usual permissions of a new file, within the umask.
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            const int error = errno;
            temp_.clear();
            return fail(folderReason(folderOf(target_), error));
        }
    }
    if (fd_ < 0) {
        temp_.clear();
        return fail(folderReason(folderOf(target_), EEXIST));
    }
    if (replacing) {
        // The replacing file is the old one to everyone who uses it: its permissions, and where the
        // system lets us, its owner.
        ::fchmod(fd_, old.st_mode & 07777);
        if (::fchown(fd_, old.st_uid, old.st_gid) != 0) {
            // Only root may give a file away; anyone else's file becomes theirs, as on any save.
        }
    }
    return true;
}

bool FileWriter::flushBuffer() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t wrote = calls_.write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(SystemReason(errno));
        }
        if (wrote == 0) {
            // A regular file that takes nothing has no room left.
            return fail(SystemReason(ENOSPC));
        }
        done += static_cast<std::size_t>(wrote);
    }
    buffer_.clear();
    return true;
}

bool FileWriter::write(std::string_view chunk) {
    if (fd_ < 0) {
        return false;
    }
    buffer_.append(chunk);
    return buffer_.size() < BufferBytes || flushBuffer();
}

bool FileWriter::commit() {
    if (fd_ < 0) {
        return committed_;
    }
    if (!flushBuffer()) {
        return false;
    }
    // On the disk before it takes the name, so that a crash leaves the old file or the new one whole.
    // A file system that cannot sync (EINVAL) holds nothing a sync would keep.
    if (calls_.fsync(fd_) != 0 && errno != EINVAL) {
        return fail(SystemReason(errno));
    }
    const int fd = fd_;
    fd_ = -1;
    if (calls_.close(fd) != 0 && errno != EINTR) {
        return fail(SystemReason(errno));
    }
    // Checked again at the last moment: what was put in the file's place meanwhile is not replaced.
    struct stat now {};
    if (::lstat(target_.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
        return fail(KindReason(now.st_mode));
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        return fail(SystemReason(errno));
    }
    temp_.clear();
    committed_ = true;
    // The folder's entry on the disk too; a folder that cannot be synced loses nothing we could keep.
    const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void FileWriter::abandon() {
    if (fd_ >= 0) {
        calls_.close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
    buffer_.clear();
}

std::optional<FileProblem> WriteFileBytes(const std::string& path, std::string_view bytes, FileCalls calls) {
    FileWriter file(path, calls);
    if (file.open() && file.write(bytes)) {
        file.commit();
    }
    return file.problem();
}

}  // namespace toval
