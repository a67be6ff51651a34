#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace toval {

// What a file on disk is at one moment: its size, its last modification time and a hash of its
// bytes. A file whose stamp differs from the one taken when it was opened or saved has been changed
// by someone else since (the hash catches a change that keeps the size within the same second).
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t hash = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the regular file at `path` as it is now (read the bounded way), or nothing when there
// is no such file to read.
std::optional<FileStamp> StampOf(const std::string& path);

// The hash a stamp holds: 64-bit FNV-1a of the bytes.
std::uint64_t HashOfBytes(const std::string& bytes);

}  // namespace toval
