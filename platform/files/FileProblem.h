#pragma once

#include <string>

namespace toval {

// Why a file could not be read or written: the file as the caller named it and the reason in the
// user's words ("No space left on device", "it is a FIFO (named pipe), not a file", "the folder
// "/srv" is not writable"). The reason is a phrase without a full stop, ready to follow a colon.
struct FileProblem {
    std::string path;
    std::string reason;
};

// The reason of a system error number, as the system words it ("No space left on device", "File too
// large").
std::string SystemReason(int error);

// What a file of the given stat mode is, when it is no regular file: "it is a folder", "it is a FIFO
// (named pipe), not a file", "it is a device, not a file", "it is a socket, not a file". Empty for a
// regular file.
std::string KindReason(unsigned mode);

// A symbolic link that leads back to itself, directly or through others.
inline constexpr char LinkLoopReason[] = "its symbolic links lead round in a loop";

}  // namespace toval
