#include "FileProblem.h"

#include <sys/stat.h>

#include <cstring>

namespace toval {

std::string SystemReason(int error) {
    // strerror_r in its GNU form may hand back a static text instead of filling the buffer.
    char buffer[256] = {};
    return ::strerror_r(error, buffer, sizeof buffer);
}

std::string KindReason(unsigned mode) {
    switch (mode & S_IFMT) {
        case S_IFREG:
            return std::string();
        case S_IFDIR:
            return "it is a folder";
        case S_IFIFO:
            return "it is a FIFO (named pipe), not a file";
        case S_IFCHR:
        case S_IFBLK:
            return "it is a device, not a file";
        case S_IFSOCK:
            return "it is a socket, not a file";
        default:
            return "it is not a regular file";
    }
}

}  // namespace toval
