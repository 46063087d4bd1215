// TGA reading speed against stb_image, side by side in one process on 2048 x 2048 32-bit files: plain
// pixels, a realistic run-length sprite sheet and the worst run-length case (one-pixel raw packets).
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "bench/side_by_side.h"
#include "corvel/tga.h"
#include "platform/dialog.h"

namespace {

using bench::Bytes;

constexpr int kSide = 2048;
constexpr int kPixels = kSide * kSide;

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
Bytes tga_file(uint8_t type, const Bytes& data) {
    Bytes file = {0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0, kSide & 0xFF, kSide >> 8, kSide & 0xFF, kSide >> 8, 32, 0x28};
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

uint8_t* read_ours(const std::string& path) {
    corvel::TGATEXTURE image = {};
    return corvel::LOADTGA(image, path.c_str()) ? image.IMAGEDATA : nullptr;
}

uint8_t* read_stb(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    return stbi_load(path.c_str(), &width, &height, &channels, 0);
}

// A reader whose pixels are freed with free().
bench::Reader reader_of(uint8_t* (*read)(const std::string&), const std::string& path, uint8_t*& pixels) {
    return {[read, path, &pixels] { return (pixels = read(path)) != nullptr; }, [&pixels] { std::free(pixels); }};
}

struct Case {
    const char* name;
    uint8_t type;
    Bytes data;
};

}  // namespace

// With --ratios the rows are printed for scripts/bench as "name<TAB>ours<TAB>reference<TAB>ratio".
int main(int argc, char** argv) {
    const bench::Table table(argc, argv, "tga_bench", "TGA", "stb_image");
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
    table.heading("2048 x 2048 x 32 bits");
    for (const Case& c : cases) {
        const Bytes file = tga_file(c.type, c.data);
        const std::string path = bench::write_file("image.tga", file);
        uint8_t* ours = read_ours(path);
        uint8_t* theirs = read_stb(path);
        const bool same = ours && theirs && std::memcmp(ours, theirs, size_t{kPixels} * 4) == 0;
        std::free(ours);
        std::free(theirs);
        if (!same) {
            std::fprintf(stderr, "%s: the readers disagree\n", c.name);
            return 1;
        }
        table.row(c.name, bench::best_of(reader_of(read_ours, path, ours), reader_of(read_stb, path, theirs)),
                  file.size());
        std::remove(path.c_str());
    }
    return 0;
}
