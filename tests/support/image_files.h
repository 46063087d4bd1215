// Tiny TGA and BMP files for the image readers' tests, laid out byte by byte from the parts a test states.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace imagetest {

using Bytes = std::vector<uint8_t>;

inline void put16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void put32(Bytes& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An 18-byte TGA header with the given image type, followed by `data` (pixels or packets) as given.
inline Bytes tga_file(uint8_t type, uint32_t width, uint32_t height, uint8_t bpp, const Bytes& data,
                      uint8_t descriptor = 0) {
    Bytes out = {0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    put16(out, width);
    put16(out, height);
    out.push_back(bpp);
    out.push_back(descriptor);
    return out + data;
}

// The pixel array of a BMP file: `height` rows of `width` pixels from pixel(x, row), each row padded
// with zeros to 4 bytes; row 0 is the first row stored.
template <typename Pixel>
Bytes bmp_rows(int width, int height, int bytes_per_pixel, Pixel pixel) {
    Bytes out;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const Bytes value = pixel(x, row);
            out.insert(out.end(), value.begin(), value.begin() + bytes_per_pixel);
        }
        while (out.size() % 4) out.push_back(0);
    }
    return out;
}

// The parts of a BMP file as a test states them; bmp_of() lays them out.
struct BmpParts {
    uint32_t header_size = 40;  // 12 (OS/2 1.x), 40, 52, 56, 64 (OS/2 2.x), 108 or 124
    int32_t width = 1;
    int32_t height = 1;  // negative: rows stored top row first
    uint16_t bits = 24;
    uint32_t compression = 0;
    std::vector<uint32_t> masks;           // from byte 54: inside a longer header, after a shorter one
    Bytes palette;                         // the colour table as stored: B, G, R (and 0 unless after a 12-byte header)
    Bytes pixels;                          // as stored
    std::optional<uint32_t> colours_used;  // the header's count; the entries in `palette` when not given
    std::optional<uint32_t> pixel_offset;  // the file header's; right after the table when not given
};

inline Bytes bmp_of(const BmpParts& parts) {
    const bool core = parts.header_size == 12;
    Bytes header;
    put32(header, parts.header_size);
    if (core) {
        put16(header, static_cast<uint32_t>(parts.width));
        put16(header, static_cast<uint32_t>(parts.height));
        put16(header, 1);
        put16(header, parts.bits);
    } else {
        put32(header, static_cast<uint32_t>(parts.width));
        put32(header, static_cast<uint32_t>(parts.height));
        put16(header, 1);
        put16(header, parts.bits);
        put32(header, parts.compression);
        put32(header, static_cast<uint32_t>(parts.pixels.size()));
        put32(header, 2835);
        put32(header, 2835);
        put32(header, parts.colours_used.value_or(static_cast<uint32_t>(parts.palette.size() / 4)));
        put32(header, 0);
    }
    header.resize(std::max<size_t>(header.size(), parts.header_size), 0);
    for (size_t i = 0; i < parts.masks.size(); ++i) {
        Bytes mask;
        put32(mask, parts.masks[i]);
        const size_t at = 40 + 4 * i;
        if (at >= header.size()) header.resize(at + 4, 0);
        std::copy(mask.begin(), mask.end(), header.begin() + static_cast<std::ptrdiff_t>(at));
    }
    const auto offset = static_cast<uint32_t>(14 + header.size() + parts.palette.size());
    Bytes out = {'B', 'M'};
    put32(out, offset + static_cast<uint32_t>(parts.pixels.size()));
    put32(out, 0);
    put32(out, parts.pixel_offset.value_or(offset));
    return out + header + parts.palette + parts.pixels;
}

// A BMP file with a 40-byte info header; a negative height stores the rows top-down. `palette` is the
// colour table as stored (B, G, R, 0 per entry).
inline Bytes bmp_file(int32_t width, int32_t height, uint16_t bpp, const Bytes& pixels, const Bytes& palette = {}) {
    BmpParts parts;
    parts.width = width;
    parts.height = height;
    parts.bits = bpp;
    parts.palette = palette;
    parts.pixels = pixels;
    return bmp_of(parts);
}

}  // namespace imagetest
