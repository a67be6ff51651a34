#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "FileProblem.h"

namespace toval {

// The system calls through which a writer puts bytes on disk. The system's own by default; a test
// hands in one that fails where the disk would (a full disk at the last write, an fsync that reports
// an input/output error), which no file system of a test machine may be able to do on demand.
struct FileCalls {
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
};
FileCalls SystemFileCalls();

// The one way the program writes a file: all or nothing.
//
// The bytes go to a new file beside the target (in the same folder, so that the last step is a
// rename within one file system), chunk after chunk; every write is checked, and so is the final
// flush of what is still buffered, the fsync that puts the bytes on the disk and the close. Only then
// does the new file take the target's name. On any failure the target is left exactly as it was, the
// new file is removed, and problem() names the reason in the system's words ("No space left on
// device", "File too large", "Input/output error").
//
// Before a byte is written:
// - a target that is a symbolic link is written through: the file the links lead to is replaced and
//   the links stay; a loop of links is refused ("its symbolic links lead round in a loop");
// - a target that exists and is no regular file is refused with what it is ("it is a folder", "it is
//   a FIFO (named pipe), not a file", "it is a device, not a file", "it is a socket, not a file"),
//   never replaced;
// - a folder where no new file can be made is named as the problem ("the folder "/srv/rooms" is not
//   writable", "the folder ... does not exist"), even when the target itself could be written.
// The replacing file keeps the old file's permissions (a new file gets the usual ones, within the
// umask). A process's file size limit makes a write fail with "File too large" rather than end the
// program: the writer ignores the signal that limit raises, where nobody else handles it.
//
//     FileWriter file(path);
//     if (file.open()) { file.write(head); file.write(body); file.commit(); }
//     if (file.problem()) report(file.problem()->reason);
//
// A writer dropped before commit() abandons its work, as abandon() does.
class FileWriter {
public:
    explicit FileWriter(std::string path, FileCalls calls = SystemFileCalls());
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Checks the target and makes the new file beside it. False, with the problem, when it cannot.
    bool open();
    // Adds a chunk to the file. False once anything has failed; later chunks are then ignored.
    bool write(std::string_view chunk);
    // Flushes, syncs and closes the new file and puts it in the target's place. False, with the
    // problem and the old file untouched, when any step fails.
    bool commit();
    // Drops the new file; the target stays as it was.
    void abandon();

    // The path as given.
    const std::string& path() const { return path_; }
    // Why the file was not written, once something has failed.
    const std::optional<FileProblem>& problem() const { return problem_; }
    // True once commit() has put the file in place.
    bool committed() const { return committed_; }

private:
    bool fail(std::string reason);
    bool flushBuffer();

    std::string path_;
    FileCalls calls_;
    std::string target_;  // the file the links lead to, which the new file replaces
    std::string temp_;    // the new file beside it, while it exists
    int fd_ = -1;
    std::string buffer_;
    std::optional<FileProblem> problem_;
    bool committed_ = false;
};

// The one-shot form: writes `bytes` as the whole file at `path`, all or nothing. The problem, or
// nothing when the file was written.
std::optional<FileProblem> WriteFileBytes(const std::string& path, std::string_view bytes,
                                          FileCalls calls = SystemFileCalls());

}  // namespace toval
