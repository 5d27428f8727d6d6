#pragma once
// A small memory-backed file system (tmpfs) mounted on a fresh temporary folder, so a test can fill the
// disk and free it again. Mounting needs the right to mount (root in most containers); where it is
// missing, Available() is false with the reason and the test skips.

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDirectory.h"

class SmallFilesystem {
public:
    explicit SmallFilesystem(size_t kilobytes) {
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0700";
        if (::mount("diceworlds-test", folder.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
            mounted = true;
        else
            reason = std::string("cannot mount a small file system here (") + std::strerror(errno) + ")";
    }
    ~SmallFilesystem() {
        if (mounted) ::umount2(folder.Path().c_str(), MNT_DETACH);
    }
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    bool Available() const { return mounted; }
    const std::string& Reason() const { return reason; }
    const std::filesystem::path& Path() const { return folder.Path(); }

    // Fills what room is left with a file of its own.
    void Fill() {
        std::ofstream out(Path() / "filler", std::ios::binary | std::ios::app);
        const std::vector<char> block(4096, 'f');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    void Free() {
        std::error_code ignored;
        std::filesystem::remove(Path() / "filler", ignored);
    }
    bool IsFull() const {
        struct statvfs info{};
        return ::statvfs(Path().c_str(), &info) == 0 && info.f_bavail == 0;
    }

private:
    TempDirectory folder;
    bool mounted = false;
    std::string reason;
};
