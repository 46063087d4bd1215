// BMP encoding: the 14-byte file header and 40-byte info header, an 8-bit picture's colour table, then
// the rows from the bottom (B, G, R per pixel, or one index).
#include "bmp_writer.h"

namespace assets {
namespace {

constexpr uint32_t kHeadersSize = 14 + 40;
constexpr int32_t kPixelsPerMetre = 2835;  // 72 dots per inch

void put16(std::vector<uint8_t>& out, uint32_t v) {
    for (int k = 0; k < 2; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

uint32_t row_bytes(int width, uint32_t bytes_per_pixel) {
    return (static_cast<uint32_t>(width) * bytes_per_pixel + 3) & ~3u;
}

// Both headers of a picture whose pixels follow a colour table of `colours` entries.
std::vector<uint8_t> headers(int width, int height, uint16_t bits, uint32_t colours) {
    const uint32_t pixel_bytes = row_bytes(width, bits / 8u) * static_cast<uint32_t>(height);
    const uint32_t pixels_at = kHeadersSize + 4 * colours;
    std::vector<uint8_t> out;
    out.reserve(pixels_at + pixel_bytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, pixels_at + pixel_bytes);
    put32(out, 0);  // two reserved words
    put32(out, pixels_at);
    put32(out, 40);
    put32(out, static_cast<uint32_t>(width));
    put32(out, static_cast<uint32_t>(height));  // positive: bottom-up
    put16(out, 1);                              // planes
    put16(out, bits);
    put32(out, 0);  // no compression
    put32(out, pixel_bytes);
    put32(out, kPixelsPerMetre);
    put32(out, kPixelsPerMetre);
    put32(out, colours);  // colours used
    put32(out, 0);        // important colours: all
    return out;
}

// The rows from the bottom, each written by `row(y, out)` and padded to 4 bytes.
template <typename WriteRow>
void put_rows(std::vector<uint8_t>& out, int height, uint32_t bytes, WriteRow row) {
    for (int y = height - 1; y >= 0; --y) {
        const size_t row_start = out.size();
        row(y, out);
        out.resize(row_start + bytes, 0);
    }
}

}  // namespace

std::vector<uint8_t> encode_bmp(const Image& image) {
    std::vector<uint8_t> out = headers(image.width, image.height, 24, 0);
    put_rows(out, image.height, row_bytes(image.width, 3), [&image](int y, std::vector<uint8_t>& row) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba& c = image.at(x, y);
            row.push_back(to_byte(c.b));
            row.push_back(to_byte(c.g));
            row.push_back(to_byte(c.r));
        }
    });
    return out;
}

std::vector<uint8_t> encode_bmp8(const IndexedImage& image) {
    std::vector<uint8_t> out = headers(image.width, image.height, 8, static_cast<uint32_t>(image.palette.size()));
    for (const Rgb8& entry : image.palette) {
        out.push_back(entry.b);
        out.push_back(entry.g);
        out.push_back(entry.r);
        out.push_back(0);
    }
    put_rows(out, image.height, row_bytes(image.width, 1), [&image](int y, std::vector<uint8_t>& row) {
        const auto first = image.indices.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
        row.insert(row.end(), first, first + image.width);
    });
    return out;
}

}  // namespace assets
