/*
 * Makes a fresh folder and mounts a tmpfs on it, recording the reason instead of throwing when
 * either step fails, and undoes on destruction just the steps that succeeded.
 */
#include "SmallDisk.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace toval {

SmallDisk::SmallDisk(std::size_t bytes, Access access) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/toval-disk-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        why_ = std::string("no folder to mount on: ") + std::strerror(errno);
        return;
    }
    // Set before the mount is tried, so that the destructor removes the folder even when mounting
    // fails.
    path_ = pattern;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    const unsigned long flags = access == Access::ReadOnly ? MS_RDONLY : 0;
    if (::mount("toval-test", path_.c_str(), "tmpfs", flags, options.c_str()) != 0) {
        why_ = std::string("cannot mount a small tmpfs here (") + std::strerror(errno) +
               "); it takes root or the right to mount";
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    // The unmount comes first because a folder still mounted on cannot be removed.
    if (mounted_) {
        ::umount2(path_.c_str(), MNT_DETACH);
    }
    if (!path_.empty()) {
        ::rmdir(path_.c_str());
    }
}

}  // namespace toval
