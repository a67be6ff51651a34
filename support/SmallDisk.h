#pragma once

#include <cstddef>
#include <string>

namespace toval {

// A small file system of a test's own, mounted on a fresh folder: a tmpfs of a few KiB where a write
// runs out of room, or a read-only one. Mounting needs root (or the right to mount); where it is not
// possible, mounted() is false and why() tells the reason for the test's skip. Unmounted and removed
// when it goes.
class SmallDisk {
public:
    enum class Access { ReadWrite, ReadOnly };
    explicit SmallDisk(std::size_t bytes, Access access = Access::ReadWrite);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    // The mounted folder.
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string why_;
    bool mounted_ = false;
};

}  // namespace toval
