// The fuzz input as a file, since the loaders read files by name: one file in memory per process
// (memfd), reached through /proc/self/fd, which vanishes with the process however it ends.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace fuzz {

// Puts the input in the process's file and returns its path, or null when it cannot be written.
// `suffix` only names the file, for whoever looks at the process's descriptors.
inline const char* write_input(const uint8_t* data, size_t size, const char* suffix) {
    static int descriptor = -1;
    static char path[64] = "";
    if (descriptor < 0) {
        descriptor = memfd_create((std::string("corvel-fuzz") + suffix).c_str(), MFD_CLOEXEC);
        if (descriptor < 0) return nullptr;
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", descriptor);
    }
    if (ftruncate(descriptor, static_cast<off_t>(size)) != 0) return nullptr;
    size_t written = 0;
    while (written < size) {
        const ssize_t count = pwrite(descriptor, data + written, size - written, static_cast<off_t>(written));
        if (count <= 0) return nullptr;
        written += static_cast<size_t>(count);
    }
    return path;
}

}  // namespace fuzz
