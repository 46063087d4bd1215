// BMP reading speed of the platform's loader (our reader over the mapped file, straight into a bitmap)
// against SDL_LoadBMP, the reader it replaced, side by side in one process on 2048 x 2048 files: 24-bit
// rows, and an 8-bit run-length picture with long runs and stretches of noise.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "bench/side_by_side.h"
#include "platform/bitmap.h"
#include "platform/gdi.h"

namespace {

using bench::Bytes;

constexpr int kSide = 2048;
constexpr size_t kPixels = size_t{kSide} * kSide;

void put32(Bytes& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Both headers and the colour table of a bottom-up 2048 x 2048 file whose pixel data follow.
Bytes bmp_file(uint16_t bits, uint32_t compression, const Bytes& table, const Bytes& data) {
    const auto offset = static_cast<uint32_t>(14 + 40 + table.size());
    Bytes out = {'B', 'M'};
    put32(out, offset + static_cast<uint32_t>(data.size()));
    put32(out, 0);
    put32(out, offset);
    // The info header's fields; one word holds the planes (1) and the bits per pixel.
    for (const uint32_t field :
         {40u, uint32_t{kSide}, uint32_t{kSide}, 1u | uint32_t{bits} << 16, compression,
          static_cast<uint32_t>(data.size()), 2835u, 2835u, static_cast<uint32_t>(table.size() / 4), 0u}) {
        put32(out, field);
    }
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes colour_rows() {
    Bytes rows(kPixels * 3);
    std::mt19937 noise(11);
    for (size_t i = 0; i < kPixels; ++i) {
        const size_t x = i % kSide;
        const size_t y = i / kSide;
        rows[3 * i] = static_cast<uint8_t>(x / 8 + noise() % 8);
        rows[3 * i + 1] = static_cast<uint8_t>(y / 8 + noise() % 8);
        rows[3 * i + 2] = static_cast<uint8_t>((x + y) / 16);
    }
    return rows;
}

// Indices as a paletted texture has them: 8 x 8 cells, each a disc of noise (stretches of one to three
// equal indices) on a flat background of the cell's own index.
Bytes index_rows() {
    Bytes indices(kPixels);
    std::mt19937 noise(5);
    constexpr int cell = kSide / 8;
    uint8_t current = 0;
    for (size_t i = 0; i < kPixels; ++i) {
        const int x = static_cast<int>(i % kSide);
        const int y = static_cast<int>(i / kSide);
        const int dx = x % cell - cell / 2;
        const int dy = y % cell - cell / 2;
        if (dx * dx + dy * dy > cell * cell / 6) {
            indices[i] = static_cast<uint8_t>(y / cell * 8 + x / cell);
            continue;
        }
        if (noise() % 2 == 0) current = static_cast<uint8_t>(64 + noise() % 192);
        indices[i] = current;
    }
    return indices;
}

bool starts_run(const uint8_t* row, int x) {
    return x + 2 < kSide && row[x] == row[x + 1] && row[x] == row[x + 2];
}

// RLE8 codes as encoders write them: a run for three or more equal indices, an absolute run for a
// stretch of three or more others (single codes for shorter ones), the end of every row and of the picture.
Bytes run_length(const Bytes& indices) {
    Bytes out;
    for (int y = 0; y < kSide; ++y) {
        const uint8_t* row = &indices[size_t{static_cast<uint32_t>(y)} * kSide];
        for (int x = 0; x < kSide;) {
            int run = 1;
            while (x + run < kSide && run < 255 && row[x + run] == row[x]) ++run;
            if (run >= 3) {
                out.insert(out.end(), {static_cast<uint8_t>(run), row[x]});
                x += run;
                continue;
            }
            int stretch = 1;
            while (x + stretch < kSide && stretch < 255 && !starts_run(row, x + stretch)) ++stretch;
            if (stretch < 3) {
                for (int i = 0; i < stretch; ++i) out.insert(out.end(), {1, row[x + i]});
            } else {
                out.insert(out.end(), {0, static_cast<uint8_t>(stretch)});
                out.insert(out.end(), row + x, row + x + stretch);
                if (stretch % 2 != 0) out.push_back(0);
            }
            x += stretch;
        }
        out.insert(out.end(), {0, static_cast<uint8_t>(y + 1 == kSide ? 1 : 0)});
    }
    return out;
}

Bytes grey_table() {
    Bytes table;
    for (int i = 0; i < 256; ++i) table.insert(table.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0, 0});
    return table;
}

platform::HBITMAP read_ours(const std::string& path) {
    return platform::load_image(0, path.c_str(), platform::IMAGE_BITMAP, 0, 0, platform::LR_LOADFROMFILE);
}

// Whether both readers hold the same picture: the bitmap bottom-up, SDL's surface top-down.
bool same_picture(platform::HBITMAP bitmap, SDL_Surface* surface) {
    platform::BITMAP record = {};
    if (!surface || platform::get_object(bitmap, sizeof record, &record) == 0 ||
        record.bmBitsPixel != surface->format->BitsPerPixel) {
        return false;
    }
    const size_t row_bytes = size_t{kSide} * (record.bmBitsPixel / 8);
    for (int y = 0; y < kSide; ++y) {
        const auto* ours = static_cast<const uint8_t*>(record.bmBits) +
                           static_cast<size_t>(kSide - 1 - y) * static_cast<size_t>(record.bmWidthBytes);
        const auto* theirs = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        if (std::memcmp(ours, theirs, row_bytes) != 0) return false;
    }
    return true;
}

struct Case {
    const char* name;
    Bytes file;
};

}  // namespace

// With --ratios the rows are printed for scripts/bench as "name<TAB>ours<TAB>reference<TAB>ratio".
int main(int argc, char** argv) {
    const bench::Table table(argc, argv, "bmp_bench", "BMP", "SDL_LoadBMP");
    const Case cases[] = {
        {"24-bit", bmp_file(24, 0, {}, colour_rows())},
        {"8-bit run-length", bmp_file(8, 1, grey_table(), run_length(index_rows()))},
    };
    table.heading("2048 x 2048");
    for (const Case& c : cases) {
        const std::string path = bench::write_file("image.bmp", c.file);
        platform::HBITMAP ours = read_ours(path);
        SDL_Surface* theirs = SDL_LoadBMP(path.c_str());
        const bool same = same_picture(ours, theirs);
        platform::delete_object(ours);
        SDL_FreeSurface(theirs);
        if (!same) {
            std::fprintf(stderr, "%s: the readers disagree\n", c.name);
            return 1;
        }
        const bench::Reader our_reader = {[&] { return (ours = read_ours(path)) != 0; },
                                          [&] { platform::delete_object(ours); }};
        const bench::Reader sdl_reader = {[&] { return (theirs = SDL_LoadBMP(path.c_str())) != nullptr; },
                                          [&] { SDL_FreeSurface(theirs); }};
        table.row(c.name, bench::best_of(our_reader, sdl_reader), c.file.size());
        std::remove(path.c_str());
    }
    return 0;
}
