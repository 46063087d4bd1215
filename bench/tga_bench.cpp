// TGA reading speed against stb_image, side by side in one process on 2048 x 2048 32-bit files: plain
// pixels, a realistic run-length sprite sheet and the worst run-length case (one-pixel raw packets).
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "corvel/tga.h"
#include "platform/dialog.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kSide = 2048;
constexpr int kPixels = kSide * kSide;
constexpr int kRounds = 21;

// A sprite sheet as the demo's are made: 8 x 8 cells, each a soft noisy blob that fades to transparent
// black, so the encoded file mixes long runs (the empty borders) with raw packets (the blobs).
Bytes sprite_sheet() {
    Bytes pixels(size_t{kPixels} * 4, 0);
    std::mt19937 noise(7);
    constexpr int cell = kSide / 8;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const double dx = (x % cell - cell / 2 + 0.5) / (cell * 0.4);
            const double dy = (y % cell - cell / 2 + 0.5) / (cell * 0.4);
            const double fade = 1.0 - (dx * dx + dy * dy);
            if (fade <= 0) continue;
            uint8_t* pixel = &pixels[(size_t{kSide} * y + x) * 4];
            const int grain = static_cast<int>(noise() % 4);
            pixel[0] = static_cast<uint8_t>(40 * fade + grain);
            pixel[1] = static_cast<uint8_t>(160 * fade + grain);
            pixel[2] = static_cast<uint8_t>(250 * fade);
            pixel[3] = static_cast<uint8_t>(255 * fade);
        }
    }
    return pixels;
}

bool same_pixel(const Bytes& pixels, int a, int b) {
    return std::memcmp(&pixels[size_t{4} * a], &pixels[size_t{4} * b], 4) == 0;
}

// Run-length packets as encoders write them: a run for two or more equal pixels, raw pixels otherwise.
Bytes run_length(const Bytes& pixels) {
    Bytes out;
    for (int at = 0; at < kPixels;) {
        int run = 1;
        while (at + run < kPixels && run < 128 && same_pixel(pixels, at, at + run)) ++run;
        if (run >= 2) {
            out.push_back(static_cast<uint8_t>(127 + run));
            out.insert(out.end(), &pixels[size_t{4} * at], &pixels[size_t{4} * at] + 4);
            at += run;
            continue;
        }
        int raw = 1;
        while (at + raw < kPixels && raw < 128 &&
               !(at + raw + 1 < kPixels && same_pixel(pixels, at + raw, at + raw + 1))) {
            ++raw;
        }
        out.push_back(static_cast<uint8_t>(raw - 1));
        out.insert(out.end(), &pixels[size_t{4} * at], &pixels[size_t{4} * (at + raw)]);
        at += raw;
    }
    return out;
}

Bytes one_pixel_raw_packets(const Bytes& pixels) {
    Bytes out;
    for (int at = 0; at < kPixels; ++at) {
        out.push_back(0);
        out.insert(out.end(), &pixels[size_t{4} * at], &pixels[size_t{4} * at] + 4);
    }
    return out;
}

// The file is stored top row first, so that stb_image, which turns bottom-up files over, and our reader,
// which never does, deliver the same rows and do the same work.
std::string write_file(const char* name, uint8_t type, const Bytes& data) {
    const std::string path = "/tmp/corvel-bench-" + std::to_string(getpid()) + "-" + name;
    Bytes file = {0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0, kSide & 0xFF, kSide >> 8, kSide & 0xFF, kSide >> 8, 32, 0x28};
    file.insert(file.end(), data.begin(), data.end());
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    return path;
}

uint8_t* read_ours(const std::string& path) {
    corvel::TGATEXTURE image = {};
    return corvel::LOADTGA(image, path.c_str()) ? image.IMAGEDATA : nullptr;
}

uint8_t* read_stb(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    return stbi_load(path.c_str(), &width, &height, &channels, 0);
}

double milliseconds(const std::function<uint8_t*()>& read) {
    const auto start = std::chrono::steady_clock::now();
    uint8_t* pixels = read();
    const auto stop = std::chrono::steady_clock::now();
    if (!pixels) {
        std::fprintf(stderr, "a reader refused the file\n");
        std::exit(1);
    }
    std::free(pixels);
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

struct Case {
    const char* name;
    uint8_t type;
    Bytes data;
};

}  // namespace

// With --ratios the rows are printed for scripts/bench as "name<TAB>ours<TAB>reference<TAB>ratio".
int main(int argc, char** argv) {
    const bool rows = argc == 2 && std::strcmp(argv[1], "--ratios") == 0;
    if (argc > 1 && !rows) {
        std::fprintf(stderr, "usage: tga_bench [--ratios]\n");
        return 2;
    }
    platform::set_message_box_handler([](const std::string& text, const std::string&, uint32_t) {
        std::fprintf(stderr, "message box: %s\n", text.c_str());
        return 1;
    });
    const Bytes sheet = sprite_sheet();
    const Case cases[] = {
        {"uncompressed", 2, sheet},
        {"run-length, realistic", 10, run_length(sheet)},
        {"run-length, one-pixel raw packets", 10, one_pixel_raw_packets(sheet)},
    };
    if (!rows) {
        std::printf("%-36s %10s %10s %8s  (best of %d, 2048 x 2048 x 32 bits)\n", "file", "ours ms", "stb ms",
                    "ratio", kRounds);
    }
    for (const Case& c : cases) {
        const std::string path = write_file("image.tga", c.type, c.data);
        uint8_t* ours = read_ours(path);
        uint8_t* theirs = read_stb(path);
        const bool same = ours && theirs && std::memcmp(ours, theirs, size_t{kPixels} * 4) == 0;
        std::free(ours);
        std::free(theirs);
        if (!same) {
            std::fprintf(stderr, "%s: the readers disagree\n", c.name);
            return 1;
        }
        double best_ours = 1e9, best_stb = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            best_ours = std::min(best_ours, milliseconds([&] { return read_ours(path); }));
            best_stb = std::min(best_stb, milliseconds([&] { return read_stb(path); }));
        }
        std::remove(path.c_str());
        if (rows) {
            std::printf("TGA %s (ours vs stb_image)\t%.2f ms\t%.2f ms\t%.4f\n", c.name, best_ours, best_stb,
                        best_ours / best_stb);
        } else {
            std::printf("%-36s %10.2f %10.2f %8.2f  (%zu bytes)\n", c.name, best_ours, best_stb, best_ours / best_stb,
                        c.data.size() + 18);
        }
    }
    return 0;
}
