/*
 * Identifies a file's state by its stat metadata and a hash of its content.
 */
#include "FileStamp.h"

#include <sys/stat.h>

#include "FileReader.h"

namespace toval {

std::uint64_t HashOfBytes(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char byte : bytes) {
        // The cast stops a char above 127 from sign-extending and flipping the hash's upper bits.
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3ull;
    }
    return hash;
}

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    // A file over MaxFileBytes gets no stamp, just like a missing one.
    const FileRead read = ReadFileBytes(path);
    if (!read.ok()) {
        return std::nullopt;
    }
    return FileStamp{static_cast<std::uint64_t>(info.st_size), info.st_mtim.tv_sec, info.st_mtim.tv_nsec,
                     HashOfBytes(read.bytes)};
}

}  // namespace toval
