// libpng behind two plain functions: the writer's errors come back as text instead of a long jump out,
// and reading goes through libpng's simplified interface, which converts whatever the file holds.
#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "options.h"

namespace record {
namespace {

// Lets unique_ptr close the file when write_png returns early.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// This is libpng's error callback. It stores the text in the std::string given as the error
// pointer (encode's `message`) and jumps back to the setjmp in encode, which then reports failure.
void on_error(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

// Warnings are dropped; only errors end a write.
void on_warning(png_structp, png_const_charp) {}

// Everything libpng touches between setjmp and a possible longjmp lives outside this function's frame.
bool encode(std::FILE* file, const Picture& picture, const std::vector<png_bytep>& rows, std::string& message) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, on_error, on_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // `ok` becomes true only after png_write_end returns, so a jump out of any earlier call leaves
    // it false. Either way, the structs are destroyed below.
    bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_compression_level(png, 9);
        png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // libpng takes non-const row pointers, hence the cast.
        png_write_image(png, const_cast<png_bytepp>(rows.data()));
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok;
}

}  // namespace

bool write_png(const std::string& path, const Picture& picture, std::string& error) {
    // Each row takes three bytes per pixel; for example, 400 x 300 needs 1200 x 300 = 360000
    // bytes.
    const size_t row = static_cast<size_t>(picture.width) * 3;
    if (picture.width <= 0 || picture.height <= 0 || picture.rgb.size() != row * static_cast<size_t>(picture.height)) {
        error = path + ": the picture's size does not match its pixels";
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = path + ": cannot create the file";
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
    // The row pointers point into `picture.rgb`, so the picture must stay unchanged until encode
    // returns.
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = const_cast<png_bytep>(&picture.rgb[y * row]);
    // This text remains the message when the write or info struct cannot be made, since on_error
    // never runs then.
    std::string message = "cannot encode";
    const bool encoded = encode(file.get(), picture, rows, message);
    // The file is closed here, not by FileCloser, so that a failure to flush buffered bytes is
    // caught. A partly written file is then removed.
    const bool closed = std::fclose(file.release()) == 0;
    if (!encoded || !closed) {
        error = path + ": " + (encoded ? "cannot write the file" : message);
        std::remove(path.c_str());
        return false;
    }
    return true;
}

bool read_png(const std::string& path, Picture& picture, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // `version` must be set before this call. On failure, libpng's own text is in `message`.
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return false;
    }
    // A damaged header may claim any size: nothing larger than a frame can be is allocated.
    if (image.width > kMaxSide || image.height > kMaxSide) {
        error = path + ": larger than " + std::to_string(kMaxSide) + " pixels a side";
        png_image_free(&image);
        return false;
    }
    // Asking for RGB makes the simplified reader convert grey, palette and 16-bit files, and
    // compose any alpha over the black background given below.
    image.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE uses the format just set, so three bytes a pixel.
    std::vector<uint8_t> rgb(static_cast<size_t>(PNG_IMAGE_SIZE(image)));
    const png_color black{0, 0, 0};
    // A row stride of 0 takes the packed stride, and no colour map is wanted.
    if (!png_image_finish_read(&image, &black, rgb.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb = std::move(rgb);
    return true;
}

}  // namespace record
