#include "FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace toval {

namespace {

// The reason a path could not be looked at or opened for reading.
std::string unreadable(int error) {
    switch (error) {
        case ENOENT:
            return "the file does not exist";
        case ELOOP:
            return LinkLoopReason;
        case ENOTDIR:
            return "a part of its path is not a folder";
        default:
            return "it cannot be read (" + SystemReason(error) + ")";
    }
}

// Closes the descriptor however the read ends.
struct OpenFile {
    int fd;
    ~OpenFile() { ::close(fd); }
};

}  // namespace

std::string TooLargeReason(std::size_t maxBytes) {
    if (maxBytes % (1024 * 1024) == 0) {
        return "it is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
    }
    return "it is larger than " + std::to_string(maxBytes) + " bytes";
}

FileRead ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    const auto refuse = [&](std::string reason) {
        return FileRead{std::string(), FileProblem{path, std::move(reason)}};
    };
    // Looked at before it is opened: opening a FIFO for reading waits for a writer, opening a device
    // may do something, and a huge file must not be read at all.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return refuse(unreadable(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return refuse(KindReason(info.st_mode));
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        return refuse(TooLargeReason(maxBytes));
    }

    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return refuse(unreadable(errno));
    }
    const OpenFile file{fd};
    // Something else may have been put in the file's place between the look and the open.
    if (::fstat(fd, &info) != 0) {
        return refuse(unreadable(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return refuse(KindReason(info.st_mode));
    }

    // Read to the end, but never past the limit: a file that grows meanwhile, or one that tells a
    // wrong size, is still read no further than one byte over it.
    std::string bytes;
    bytes.resize(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes) + 1);
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            if (filled > maxBytes) {
                return refuse(TooLargeReason(maxBytes));
            }
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return refuse(unreadable(errno));
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled > maxBytes) {
        return refuse(TooLargeReason(maxBytes));
    }
    bytes.resize(filled);
    return FileRead{std::move(bytes), std::nullopt};
}

}  // namespace toval
