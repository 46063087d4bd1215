// What a piece of work holds of the process: the address space it reserves at its peak, measured in a
// forked child so that nothing the test process did before counts (catches buffers allocated and never
// touched), and the files the process has open.
#pragma once

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace imagetest {

// The process's peak virtual size (VmPeak) in bytes, or -1 when it cannot be read.
inline long long peak_address_space() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    long long kilobytes = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmPeak: %lld kB", &kilobytes) == 1) break;
    }
    std::fclose(status);
    return kilobytes < 0 ? -1 : kilobytes * 1024;
}

// Bytes by which `work` raised the peak virtual size of a child forked to run it; -1 when the child
// could not be run or measured. A fork starts its peak at the size it was forked with.
inline long long address_space_growth(const std::function<void()>& work) {
    int channel[2];
    if (pipe(channel) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const long long before = peak_address_space();
        work();
        const long long after = peak_address_space();
        const long long growth = before < 0 || after < 0 ? -1 : after - before;
        const bool sent = write(channel[1], &growth, sizeof growth) == static_cast<ssize_t>(sizeof growth);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    long long growth = -1;
    if (child < 0 || read(channel[0], &growth, sizeof growth) != static_cast<ssize_t>(sizeof growth)) growth = -1;
    close(channel[0]);
    int status = 0;
    if (child > 0 && (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
        growth = -1;
    }
    return growth;
}

inline int open_file_count() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++count;
        closedir(dir);
    }
    return count;
}

}  // namespace imagetest
