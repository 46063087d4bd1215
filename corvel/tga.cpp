// The TGA reader: true-colour images, plain (type 2) or run-length encoded (type 10), 24 or 32 bits,
// turned into R,G,B(,A) pixel buffers; every refusal is told in one message box.
#include "corvel/tga.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "corvel/src/image_files.h"
#include "corvel/state.h"
#include "platform/dialog.h"

namespace corvel {
namespace {

constexpr uint32_t gl_rgb = 0x1907;
constexpr uint32_t gl_rgba = 0x1908;

// Headers may claim up to 65535 x 65535 x 4 bytes (17 GB); no texture this framework draws comes near
// 8192 x 8192 x 4, so anything larger is refused before allocating rather than attempted.
constexpr uint64_t max_image_bytes = uint64_t{8192} * 8192 * 4;

// A packet carries at most this many pixels.
constexpr uint64_t max_packet_pixels = 128;

// The first block for a file that cannot tell its size.
constexpr uint64_t first_block = uint64_t{1} << 16;

// The person hears of a refusal twice: in the box, and on standard error with the file's name, which the
// box does not give.
bool fail(const char* FILENAME, const char* text, const char* caption = "ERROR") {
    report_refused_image(FILENAME, text, caption);
    platform::message_box(0, text, caption, 0);
    return false;
}

void close_file() {
    if (FTGA) std::fclose(FTGA);
    FTGA = nullptr;
}

bool read_bytes(void* into, size_t count) {
    return std::fread(into, 1, count, FTGA) == count;
}

struct free_bytes {
    void operator()(uint8_t* bytes) const { std::free(bytes); }
};
using byte_buffer = std::unique_ptr<uint8_t, free_bytes>;

// How many bytes the first read of the rest of the file asks for: one more than a file that knows its size
// holds past the current position, so that its short read ends the reading at once; a pipe or a device
// cannot tell, and starts with a block that doubles while the bytes keep coming.
uint64_t first_read(uint64_t limit) {
    struct stat status = {};
    const long at = std::ftell(FTGA);
    if (at < 0 || fstat(fileno(FTGA), &status) != 0 || !S_ISREG(status.st_mode)) return std::min(limit, first_block);
    const uint64_t left = status.st_size > at ? static_cast<uint64_t>(status.st_size - at) : 0;
    return std::min(limit, left + 1);
}

// Reads the rest of the file, at most `limit` bytes, into one block from malloc that never holds more than
// the file gave. False when memory cannot be had.
bool read_rest(uint64_t limit, byte_buffer& block, size_t& size) {
    size_t capacity = static_cast<size_t>(first_read(limit));
    size = 0;
    while (capacity > size) {
        auto* grown = static_cast<uint8_t*>(std::realloc(block.get(), capacity));
        if (!grown) return false;
        block.release();
        block.reset(grown);
        size += std::fread(block.get() + size, 1, capacity - size, FTGA);
        if (size < capacity) break;
        capacity = static_cast<size_t>(std::min(limit, uint64_t{capacity} * 2));
    }
    return true;
}

uint32_t swapped_pixel(uint32_t value) {
    return (value & 0xFF00FF00u) | (value >> 16 & 0xFFu) | (value & 0xFFu) << 16;
}

// Blue and red exchanged, green and alpha kept: one stored B,G,R(,A) as R,G,B(,A).
template <uint32_t bytes_per_pixel>
void swap_pixel(const uint8_t* pixel, uint8_t* target) {
    if constexpr (bytes_per_pixel == 4) {
        uint32_t value;
        std::memcpy(&value, pixel, 4);
        value = swapped_pixel(value);
        std::memcpy(target, &value, 4);
    } else {
        const uint8_t blue = pixel[0];
        target[0] = pixel[2];
        target[1] = pixel[1];
        target[2] = blue;
    }
}

// 32-bit pixels in blocks through a local array: a loop of fixed length over memory nothing else can reach
// is one the compiler turns into vector instructions, whether `from` and `to` overlap or not. Returns the
// pixels it did; fewer than a block are left.
size_t swap_blocks(const uint8_t* from, uint8_t* to, size_t pixels) {
    constexpr size_t block = 16;
    size_t i = 0;
    for (; i + block <= pixels; i += block) {
        uint32_t values[block];
        std::memcpy(values, from + i * 4, sizeof values);
        for (uint32_t& value : values) value = swapped_pixel(value);
        std::memcpy(to + i * 4, values, sizeof values);
    }
    return i;
}

// Kept small, so that the many short packets of a run-length file take it inline.
template <uint32_t bytes_per_pixel>
void copy_swapped(const uint8_t* from, uint8_t* to, size_t pixels) {
    size_t i = 0;
    if constexpr (bytes_per_pixel == 4) {
        if (pixels >= 16) i = swap_blocks(from, to, pixels);
    }
    for (; i < pixels; ++i) swap_pixel<bytes_per_pixel>(from + i * bytes_per_pixel, to + i * bytes_per_pixel);
}

template <uint32_t bytes_per_pixel>
void fill(const uint8_t* value, uint8_t* to, size_t pixels) {
    uint8_t swapped[bytes_per_pixel];
    swap_pixel<bytes_per_pixel>(value, swapped);
    for (size_t i = 0; i < pixels; ++i, to += bytes_per_pixel) std::memcpy(to, swapped, bytes_per_pixel);
}

// Expands the packets in `size` bytes into `image`, checking them as a reader taking one packet header
// and one pixel value at a time would, so that the first fault gets the message it has always had: a
// missing header, a raw pixel value cut short, a run's value cut short, or more pixels than the image has
// left. Null when the image is full. Without an image nothing is written: bytes too few to fill one are
// walked only for the message of the place where they end.
template <uint32_t bytes_per_pixel>
const char* expand_packets(const uint8_t* packets, size_t size, uint8_t* image) {
    const uint32_t pixel_count = TGA.HEIGH * TGA.WIDTH;
    size_t at = 0;
    for (uint32_t done = 0; done < pixel_count;) {
        if (at == size) return "Could not read RLE header";
        const uint32_t header = packets[at];
        const uint32_t room = pixel_count - done;
        const uint32_t count = header < 128 ? header + 1 : header - 127;
        const size_t length = 1 + size_t{header < 128 ? count : 1} * bytes_per_pixel;
        if (size - at < length || count > room) {
            // Each value was read before it was stored, so whichever fault comes first speaks.
            const size_t values = (size - at - 1) / bytes_per_pixel;
            const bool cut = header < 128 ? values < count && values <= room : values == 0;
            return !cut           ? "Too many pixels read"
                   : header < 128 ? "Could not read image data"
                                  : "Could not read from file";
        }
        if (image) {
            uint8_t* to = image + size_t{done} * bytes_per_pixel;
            if (header < 128) {
                copy_swapped<bytes_per_pixel>(packets + at + 1, to, count);
            } else {
                fill<bytes_per_pixel>(packets + at + 1, to, count);
            }
        }
        at += length;
        done += count;
    }
    return nullptr;
}

// The steps both sub-readers open with: the 6-byte image header and its checks, up to the size of the
// pixel buffer, which each reader makes once it knows the file can fill it.
bool read_image_header(TGATEXTURE& TEXTURE, const char* FILENAME) {
    if (!read_bytes(TGA.HEADER, sizeof TGA.HEADER)) return fail(FILENAME, "Could not read info header");
    TEXTURE.WIDTH = TGA.HEADER[1] * 256u + TGA.HEADER[0];
    TEXTURE.HEIGHT = TGA.HEADER[3] * 256u + TGA.HEADER[2];
    TEXTURE.BPP = TGA.HEADER[4];
    TGA.WIDTH = TEXTURE.WIDTH;
    TGA.HEIGH = TEXTURE.HEIGHT;
    TGA.BPP = TEXTURE.BPP;
    if (TEXTURE.WIDTH == 0 || TEXTURE.HEIGHT == 0 || (TEXTURE.BPP != 24 && TEXTURE.BPP != 32)) {
        return fail(FILENAME, "Invalid texture information");
    }
    TEXTURE.TYP = TEXTURE.BPP == 24 ? gl_rgb : gl_rgba;
    TGA.BYTESPERPIXEL = TEXTURE.BPP / 8;
    const uint64_t size = uint64_t{TGA.BYTESPERPIXEL} * TGA.WIDTH * TGA.HEIGH;
    if (size > max_image_bytes) return fail(FILENAME, "Could not allocate memory for image");
    TGA.IMAGESIZE = static_cast<uint32_t>(size);
    return true;
}

}  // namespace

bool LOADTGA(TGATEXTURE& TEXTURE, const char* FILENAME) {
    FTGA = std::fopen(FILENAME, "rb");
    if (!FTGA) return fail(FILENAME, "Could not open texture file");
    bool read = false;
    if (!read_bytes(TGAHEADER.HEADER, sizeof TGAHEADER.HEADER)) {
        fail(FILENAME, "Could not read file header");
    } else if (std::memcmp(TGAHEADER.HEADER, UTGACOMPARE.data(), UTGACOMPARE.size()) == 0) {
        read = LOADUNCOMPRESSEDTGA(TEXTURE, FILENAME);
    } else if (std::memcmp(TGAHEADER.HEADER, CTGACOMPARE.data(), CTGACOMPARE.size()) == 0) {
        read = LOADCOMPRESSEDTGA(TEXTURE, FILENAME);
    } else {
        fail(FILENAME, "TGA file be type 2 or type 10", "Invalid Image");
    }
    close_file();
    return read;
}

// The pixels are read straight into the buffer that becomes the image, and exchanged where they lie.
bool LOADUNCOMPRESSEDTGA(TGATEXTURE& TEXTURE, const char* FILENAME) {
    if (!read_image_header(TEXTURE, FILENAME)) return false;
    byte_buffer pixels;
    size_t size = 0;
    if (!read_rest(TGA.IMAGESIZE, pixels, size)) return fail(FILENAME, "Could not allocate memory for image");
    if (size < TGA.IMAGESIZE) return fail(FILENAME, "Could not read image data");
    if (TGA.BYTESPERPIXEL == 4) {
        copy_swapped<4>(pixels.get(), pixels.get(), TGA.IMAGESIZE / 4);
    } else {
        copy_swapped<3>(pixels.get(), pixels.get(), TGA.IMAGESIZE / 3);
    }
    TEXTURE.IMAGEDATA = pixels.release();
    close_file();
    return true;
}

// The packets are read whole and expanded in one pass; the block of packets plays the colour buffer's part.
bool LOADCOMPRESSEDTGA(TGATEXTURE& TEXTURE, const char* FILENAME) {
    if (!read_image_header(TEXTURE, FILENAME)) return false;
    const uint64_t pixel_count = uint64_t{TGA.HEIGH} * TGA.WIDTH;
    const uint64_t packet_bytes = 1 + TGA.BYTESPERPIXEL;
    // One header and value per pixel, and the one value more that shows a packet overflowing the image, are
    // all the expansion can use.
    byte_buffer packets;
    size_t size = 0;
    if (!read_rest((pixel_count + 1) * packet_bytes, packets, size)) {
        return fail(FILENAME, "Could not allocate memory for color buffer");
    }
    // Every packet carries at most 128 pixels in at least a header and one value: fewer bytes than that for
    // the image's pixels cannot fill it, and get no pixel buffer for the walk that finds their message.
    const uint64_t least = (pixel_count + max_packet_pixels - 1) / max_packet_pixels * packet_bytes;
    byte_buffer image;
    if (size >= least) {
        image.reset(static_cast<uint8_t*>(std::malloc(TGA.IMAGESIZE)));
        if (!image) return fail(FILENAME, "Could not allocate memory for image");
    }
    const char* failure = TGA.BYTESPERPIXEL == 4 ? expand_packets<4>(packets.get(), size, image.get())
                                                 : expand_packets<3>(packets.get(), size, image.get());
    if (failure) return fail(FILENAME, failure);
    TEXTURE.IMAGEDATA = image.release();
    close_file();
    return true;
}

}  // namespace corvel
