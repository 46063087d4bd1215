// The TGA reader: true-colour images, plain (type 2) or run-length encoded (type 10), 24 or 32 bits,
// turned into R,G,B(,A) pixel buffers; every refusal is told in one message box.
#include "corvel/tga.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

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

// Bytes of packets held at a time: far more than the longest packet (513 bytes), and within the cache.
constexpr size_t packet_window = size_t{1} << 16;

// Pixels of an uncompressed image read and exchanged at a time.
constexpr size_t slice_pixels = size_t{1} << 14;

constexpr uint64_t unknown_size = ~uint64_t{0};

bool fail(const char* text, const char* caption = "ERROR") {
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

void release_image(TGATEXTURE& TEXTURE) {
    std::free(TEXTURE.IMAGEDATA);
    TEXTURE.IMAGEDATA = nullptr;
}

// What the file holds past the current position; a pipe or device cannot tell before it is read.
uint64_t bytes_left() {
    struct stat status = {};
    const long at = std::ftell(FTGA);
    if (at < 0 || fstat(fileno(FTGA), &status) != 0 || !S_ISREG(status.st_mode)) return unknown_size;
    return status.st_size > at ? static_cast<uint64_t>(status.st_size - at) : 0;
}

struct free_bytes {
    void operator()(uint8_t* bytes) const { std::free(bytes); }
};
using byte_buffer = std::unique_ptr<uint8_t, free_bytes>;

// Reads what is left of a file that cannot tell its size, at most `limit` bytes, into one block from
// malloc that grows as the bytes arrive, so that it never holds more than the file gave. False when
// memory cannot be had.
bool read_rest(uint64_t limit, byte_buffer& block, size_t& size) {
    size_t capacity = static_cast<size_t>(std::min(limit, uint64_t{1} << 16));
    size = 0;
    block.reset();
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

// Blue and red exchanged, green and alpha kept: the stored B,G,R(,A) as R,G,B(,A).
template <uint32_t bytes_per_pixel>
void copy_swapped(const uint8_t* from, uint8_t* to, size_t pixels) {
    size_t i = 0;
    if constexpr (bytes_per_pixel == 4) {
        // Blocks go through a local array: a loop of fixed length over memory nothing else can reach is
        // one the compiler turns into vector instructions, whether `from` and `to` overlap or not.
        constexpr size_t block = 16;
        for (; i + block <= pixels; i += block) {
            uint32_t values[block];
            std::memcpy(values, from + i * 4, sizeof values);
            for (uint32_t& value : values) value = swapped_pixel(value);
            std::memcpy(to + i * 4, values, sizeof values);
        }
    }
    for (; i < pixels; ++i) {
        const uint8_t* pixel = from + i * bytes_per_pixel;
        uint8_t* target = to + i * bytes_per_pixel;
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
}

void swap_in_place(uint8_t* pixels, size_t bytes) {
    if (TGA.BYTESPERPIXEL == 4) {
        copy_swapped<4>(pixels, pixels, bytes / 4);
    } else {
        copy_swapped<3>(pixels, pixels, bytes / 3);
    }
}

template <uint32_t bytes_per_pixel>
void fill(const uint8_t* value, uint8_t* to, size_t pixels) {
    uint8_t swapped[bytes_per_pixel];
    copy_swapped<bytes_per_pixel>(value, swapped, 1);
    for (size_t i = 0; i < pixels; ++i, to += bytes_per_pixel) std::memcpy(to, swapped, bytes_per_pixel);
}

// Where an expansion has got to: pixels stored and the next packet's place in the bytes at hand.
struct packet_walk {
    uint32_t done = 0;
    size_t at = 0;
};

enum class walk_end { image_full, needs_bytes, failed };

// Expands the packets in `size` bytes into `image`, checking them as the packet-by-packet
// reader always has, so each fault gets the message it has always had: a missing header, a raw pixel
// value cut short, a run's value cut short, or more pixels than the image has left. A packet cut short
// by the end of the bytes is a fault only when they are the `last` of the file; otherwise the walk stops
// before it for more. Without an image nothing is written: that finds the message for a file known to
// be too short without a pixel buffer.
template <uint32_t bytes_per_pixel>
walk_end expand_packets(const uint8_t* packets, size_t size, bool last, uint8_t* image, packet_walk& walk,
                        const char*& failure) {
    const uint32_t pixel_count = TGA.HEIGH * TGA.WIDTH;
    size_t at = walk.at;
    uint32_t done = walk.done;
    walk_end end = walk_end::image_full;
    while (done < pixel_count) {
        if (at == size) {
            failure = "Could not read RLE header";
            end = last ? walk_end::failed : walk_end::needs_bytes;
            break;
        }
        const uint32_t header = packets[at];
        const uint32_t room = pixel_count - done;
        const uint32_t count = header < 128 ? header + 1 : header - 127;
        const size_t length = 1 + size_t{header < 128 ? count : 1} * bytes_per_pixel;
        if (size - at < length && !last) {
            end = walk_end::needs_bytes;
            break;
        }
        if (size - at < length || count > room) {
            // Each value was read before it was stored, so whichever fault comes first speaks.
            const size_t values = (size - at - 1) / bytes_per_pixel;
            const bool cut = header < 128 ? values < count && values <= room : values == 0;
            failure = !cut           ? "Too many pixels read"
                      : header < 128 ? "Could not read image data"
                                     : "Could not read from file";
            end = walk_end::failed;
            break;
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
    walk = {done, at};
    return end;
}

walk_end expand(const uint8_t* packets, size_t size, bool last, uint8_t* image, packet_walk& walk,
                const char*& failure) {
    return TGA.BYTESPERPIXEL == 4 ? expand_packets<4>(packets, size, last, image, walk, failure)
                                  : expand_packets<3>(packets, size, last, image, walk, failure);
}

// Expands the rest of the file as it is read, a cache-sized window at a time; null when the image is
// full, else the message of the fault.
const char* expand_file(uint8_t* image) {
    byte_buffer window(static_cast<uint8_t*>(std::malloc(packet_window)));
    if (!window) return "Could not allocate memory for color buffer";
    packet_walk walk;
    size_t filled = 0;
    for (;;) {
        filled += std::fread(window.get() + filled, 1, packet_window - filled, FTGA);
        const char* failure = nullptr;
        const walk_end end = expand(window.get(), filled, filled < packet_window, image, walk, failure);
        if (end != walk_end::needs_bytes) return failure;
        // The packet cut short by the window's end moves to its start, to be completed by the next read.
        std::memmove(window.get(), window.get() + walk.at, filled - walk.at);
        filled -= walk.at;
        walk.at = 0;
    }
}

// The steps both sub-readers open with: the 6-byte image header and its checks. The pixel buffer is
// allocated by each reader once it knows the file can fill it.
bool read_image_header(TGATEXTURE& TEXTURE) {
    if (!read_bytes(TGA.HEADER, sizeof TGA.HEADER)) return fail("Could not read info header");
    TEXTURE.WIDTH = TGA.HEADER[1] * 256u + TGA.HEADER[0];
    TEXTURE.HEIGHT = TGA.HEADER[3] * 256u + TGA.HEADER[2];
    TEXTURE.BPP = TGA.HEADER[4];
    TGA.WIDTH = TEXTURE.WIDTH;
    TGA.HEIGH = TEXTURE.HEIGHT;
    TGA.BPP = TEXTURE.BPP;
    if (TEXTURE.WIDTH == 0 || TEXTURE.HEIGHT == 0 || (TEXTURE.BPP != 24 && TEXTURE.BPP != 32)) {
        return fail("Invalid texture information");
    }
    TEXTURE.TYP = TEXTURE.BPP == 24 ? gl_rgb : gl_rgba;
    TGA.BYTESPERPIXEL = TEXTURE.BPP / 8;
    const uint64_t size = uint64_t{TGA.BYTESPERPIXEL} * TGA.WIDTH * TGA.HEIGH;
    if (size > max_image_bytes) return fail("Could not allocate memory for image");
    TGA.IMAGESIZE = static_cast<uint32_t>(size);
    return true;
}

}  // namespace

bool LOADTGA(TGATEXTURE& TEXTURE, const char* FILENAME) {
    FTGA = std::fopen(FILENAME, "rb");
    if (!FTGA) return fail("Could not open texture file");
    bool read = false;
    if (!read_bytes(TGAHEADER.HEADER, sizeof TGAHEADER.HEADER)) {
        fail("Could not read file header");
    } else if (std::memcmp(TGAHEADER.HEADER, UTGACOMPARE.data(), UTGACOMPARE.size()) == 0) {
        read = LOADUNCOMPRESSEDTGA(TEXTURE, FILENAME);
    } else if (std::memcmp(TGAHEADER.HEADER, CTGACOMPARE.data(), CTGACOMPARE.size()) == 0) {
        read = LOADCOMPRESSEDTGA(TEXTURE, FILENAME);
    } else {
        fail("TGA file be type 2 or type 10", "Invalid Image");
    }
    close_file();
    return read;
}

bool LOADUNCOMPRESSEDTGA(TGATEXTURE& TEXTURE, const char* /*FILENAME*/) {
    if (!read_image_header(TEXTURE)) return false;
    const uint64_t left = bytes_left();
    // A file too short for its pixels is refused before a buffer is made for them.
    if (left < TGA.IMAGESIZE) return fail("Could not read image data");
    if (left == unknown_size) {
        // A pipe can only be measured by reading it; the buffer grows with what arrives.
        byte_buffer pixels;
        size_t size = 0;
        if (!read_rest(TGA.IMAGESIZE, pixels, size)) return fail("Could not allocate memory for image");
        if (size < TGA.IMAGESIZE) return fail("Could not read image data");
        TEXTURE.IMAGEDATA = pixels.release();
        swap_in_place(TEXTURE.IMAGEDATA, size);
    } else {
        TEXTURE.IMAGEDATA = static_cast<uint8_t*>(std::malloc(TGA.IMAGESIZE));
        if (!TEXTURE.IMAGEDATA) return fail("Could not allocate memory for image");
        // Slices small enough to stay in the cache between their reading and their exchange.
        const size_t slice = size_t{TGA.BYTESPERPIXEL} * slice_pixels;
        for (size_t at = 0; at < TGA.IMAGESIZE; at += slice) {
            const size_t count = std::min<size_t>(slice, TGA.IMAGESIZE - at);
            if (!read_bytes(TEXTURE.IMAGEDATA + at, count)) {
                release_image(TEXTURE);
                return fail("Could not read image data");
            }
            swap_in_place(TEXTURE.IMAGEDATA + at, count);
        }
    }
    close_file();
    return true;
}

bool LOADCOMPRESSEDTGA(TGATEXTURE& TEXTURE, const char* /*FILENAME*/) {
    if (!read_image_header(TEXTURE)) return false;
    const uint64_t pixel_count = uint64_t{TGA.HEIGH} * TGA.WIDTH;
    const uint64_t packet_bytes = 1 + TGA.BYTESPERPIXEL;
    uint64_t available = bytes_left();
    byte_buffer packets;
    const bool in_memory = available == unknown_size;
    if (in_memory) {
        // A pipe is measured by reading it. One header and value per pixel, and the one value more that
        // shows a packet overflowing the image, are all the reader can use.
        size_t size = 0;
        if (!read_rest((pixel_count + 1) * packet_bytes, packets, size)) {
            return fail("Could not allocate memory for color buffer");
        }
        available = size;
    }
    const auto expand_all = [&](uint8_t* image) -> const char* {
        if (!in_memory) return expand_file(image);
        packet_walk walk;
        const char* failure = nullptr;
        expand(packets.get(), available, true, image, walk, failure);
        return failure;
    };
    // Every packet carries at most 128 pixels in at least a header and one value: a file shorter than
    // that for its pixels is walked without a pixel buffer, for the message of the place where it ends.
    const uint64_t least = (pixel_count + max_packet_pixels - 1) / max_packet_pixels * packet_bytes;
    if (available < least) {
        if (const char* failure = expand_all(nullptr)) return fail(failure);
    }
    TEXTURE.IMAGEDATA = static_cast<uint8_t*>(std::malloc(TGA.IMAGESIZE));
    if (!TEXTURE.IMAGEDATA) return fail("Could not allocate memory for image");
    if (const char* failure = expand_all(TEXTURE.IMAGEDATA)) {
        release_image(TEXTURE);
        return fail(failure);
    }
    close_file();
    return true;
}

}  // namespace corvel
