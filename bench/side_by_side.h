// Image readers timed side by side in one process: ours and a reference read each file in turns, best of
// 21 each, and one row a file is printed, for a person or, with --ratios, for scripts/bench.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Bytes = std::vector<uint8_t>;

constexpr int kRounds = 21;

// One reader: `read` reads the file and keeps what it made, false when it refused the file; `release`
// frees that again, outside the time measured.
struct Reader {
    std::function<bool()> read;
    std::function<void()> release;
};

struct Best {
    double ours_ms;
    double reference_ms;
};

// Writes `bytes` to a file of this process under /tmp and returns its path; ends the program when it cannot.
inline std::string write_file(const char* name, const Bytes& bytes) {
    const std::string path = "/tmp/corvel-bench-" + std::to_string(getpid()) + "-" + name;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    return path;
}

inline double milliseconds(const Reader& reader) {
    const auto start = std::chrono::steady_clock::now();
    const bool read = reader.read();
    const auto stop = std::chrono::steady_clock::now();
    if (!read) {
        std::fprintf(stderr, "a reader refused the file\n");
        std::exit(1);
    }
    reader.release();
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

inline Best best_of(const Reader& ours, const Reader& reference) {
    Best best = {1e9, 1e9};
    for (int round = 0; round < kRounds; ++round) {
        best.ours_ms = std::min(best.ours_ms, milliseconds(ours));
        best.reference_ms = std::min(best.reference_ms, milliseconds(reference));
    }
    return best;
}

// The printed table: rows "FORMAT name (ours vs REFERENCE)<TAB>ours<TAB>reference<TAB>ratio" with --ratios,
// aligned columns under a heading otherwise.
class Table {
public:
    // Reads the command line (nothing or --ratios); ends the program on anything else.
    Table(int argc, char** argv, const char* program, std::string format, std::string reference)
        : format_(std::move(format)), reference_(std::move(reference)) {
        rows_ = argc == 2 && std::strcmp(argv[1], "--ratios") == 0;
        if (argc > 1 && !rows_) {
            std::fprintf(stderr, "usage: %s [--ratios]\n", program);
            std::exit(2);
        }
    }

    // The heading for a person, saying what the files are.
    void heading(const char* files) const {
        if (rows_) return;
        std::printf("%-36s %10s %10s %8s  (best of %d, %s)\n", "file", "ours ms", (reference_ + " ms").c_str(), "ratio",
                    kRounds, files);
    }

    void row(const char* name, const Best& best, size_t bytes) const {
        const double ratio = best.ours_ms / best.reference_ms;
        if (rows_) {
            std::printf("%s %s (ours vs %s)\t%.2f ms\t%.2f ms\t%.4f\n", format_.c_str(), name, reference_.c_str(),
                        best.ours_ms, best.reference_ms, ratio);
        } else {
            std::printf("%-36s %10.2f %10.2f %8.2f  (%zu bytes)\n", name, best.ours_ms, best.reference_ms, ratio,
                        bytes);
        }
    }

private:
    std::string format_;
    std::string reference_;
    bool rows_ = false;
};

}  // namespace bench
