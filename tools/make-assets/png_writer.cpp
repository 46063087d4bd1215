// PNG encoding into memory: libpng writes through a callback that appends to a byte vector.
#include "png_writer.h"

#include <png.h>

#include <csetjmp>

namespace assets {
namespace {

// libpng calls this for each piece of output; the io pointer is the vector that encode_png passes
// to png_set_write_fn, so the file builds up there in order.
void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void no_flush(png_structp) {}

// Four bytes per pixel, R, G, B, A, each through to_byte, in the image's pixel order, top row
// first.
std::vector<uint8_t> rgba_rows(const Image& image) {
    std::vector<uint8_t> bytes;
    bytes.reserve(image.pixels.size() * 4);
    for (const Rgba& c : image.pixels) {
        bytes.insert(bytes.end(), {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)});
    }
    return bytes;
}

}  // namespace

std::vector<uint8_t> encode_png(const Image& image) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // Built before the jump point, so libpng's longjmp on an error leaves nothing to unwind.
    std::vector<uint8_t> pixels = rgba_rows(image);
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    // Row y starts y * width * 4 bytes in; a width of 128 puts row 2 at byte 1024.
    for (int y = 0; y < image.height; ++y) rows[y] = pixels.data() + static_cast<size_t>(y) * image.width * 4;
    // A nonzero return means libpng jumped back after an error; both structs are freed and the
    // empty result makes write_file report that encoding failed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, append_bytes, no_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // These row pointers index into `pixels`, which must stay alive until png_write_png returns.
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace assets
