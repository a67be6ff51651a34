#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "FileProblem.h"

namespace toval {

// The most any file of the program is read into memory: far beyond the largest room a grid can hold.
inline constexpr std::size_t MaxFileBytes = 16 * 1024 * 1024;

// A file's bytes, or the problem that kept them from being read.
struct FileRead {
    std::string bytes;
    std::optional<FileProblem> problem;
    bool ok() const { return !problem; }
};

// Reads a whole regular file of at most `maxBytes`, the one way every file of the program is read.
//
// The path is looked at before it is opened (symbolic links followed): a file that does not exist,
// a loop of symbolic links, a folder, a FIFO, a device or a socket is refused with its reason, and so
// is a file larger than `maxBytes`, before a byte is read. It is opened without blocking, so a FIFO
// put in the file's place after the look cannot hold the program up, and checked again once open; it
// is read no further than `maxBytes` even when it grows meanwhile.
//
// Reasons: "the file does not exist", "it is a folder", "it is a FIFO (named pipe), not a file", "it
// is a device, not a file", "it is a socket, not a file", "its symbolic links lead round in a loop",
// "it is larger than 16 MiB", "it cannot be read (Permission denied)", "a part of its path is not a
// folder", "it cannot be read (<the system's reason>)".
FileRead ReadFileBytes(const std::string& path, std::size_t maxBytes = MaxFileBytes);

// "it is larger than 16 MiB": the reason for a file over `maxBytes`.
std::string TooLargeReason(std::size_t maxBytes);

}  // namespace toval
