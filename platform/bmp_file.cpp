// BMP files read by SDL, after a look at their headers: a file that claims more than it can hold, or a
// layout SDL would misread, is refused before anything is allocated for it. 32-bit B,G,R,X files are read
// here, so that their fourth byte arrives exactly as stored.
#include "platform/bmp_file.h"

#include <SDL.h>

#include <cstdint>

namespace platform {
namespace {

// No bitmap this system draws comes near 8192 x 8192 pixels.
constexpr uint64_t max_pixels = uint64_t{8192} * 8192;

enum compression : uint32_t { bi_rgb = 0, bi_rle8 = 1, bi_rle4 = 2, bi_bitfields = 3, bi_alphabitfields = 6 };

uint32_t little_endian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

// What the headers at the start of a file claim.
struct bmp_header {
    uint64_t file_size = 0;
    uint64_t pixel_offset = 0;  // where the rows start: the file header's offset, or right after the headers
    uint64_t width = 0;
    uint64_t height = 0;
    bool top_down = false;
    uint32_t depth = 0;
    uint32_t compression = bi_rgb;
    bool bgr_masks = false;  // bit fields that put blue, green and red in the first three bytes
};

// Reads the headers and rewinds `file`; false when the file is no BMP file or is cut short inside its
// headers, since SDL would read what is missing as zeros.
bool read_header(SDL_RWops* file, bmp_header& header) {
    uint8_t bytes[66] = {};
    const size_t got = SDL_RWread(file, bytes, 1, sizeof bytes);
    const Sint64 file_size = SDL_RWsize(file);
    SDL_RWseek(file, 0, RW_SEEK_SET);
    if (got < 18 || file_size < 0 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    const uint32_t info_size = little_endian(bytes + 14, 4);
    const bool core = info_size == 12;
    if (got < (core ? 26u : 34u)) return false;
    header.file_size = static_cast<uint64_t>(file_size);
    const uint32_t offset = little_endian(bytes + 10, 4);
    header.pixel_offset = offset != 0 ? offset : uint64_t{14} + info_size;
    if (core) {
        header.width = little_endian(bytes + 18, 2);
        header.height = little_endian(bytes + 20, 2);
        header.depth = little_endian(bytes + 24, 2);
        return true;
    }
    const auto width = static_cast<int32_t>(little_endian(bytes + 18, 4));
    const auto height = static_cast<int32_t>(little_endian(bytes + 22, 4));
    header.width = static_cast<uint64_t>(width < 0 ? -int64_t{width} : width);
    header.height = static_cast<uint64_t>(height < 0 ? -int64_t{height} : height);
    header.top_down = height < 0;
    header.depth = little_endian(bytes + 28, 2);
    header.compression = little_endian(bytes + 30, 4);
    // The masks follow a 40-byte header and open every later one, so they are at 54 in both.
    header.bgr_masks = got >= 66 && (info_size == 40 || info_size >= 52) && little_endian(bytes + 54, 4) == 0xFF0000 &&
                       little_endian(bytes + 58, 4) == 0xFF00 && little_endian(bytes + 62, 4) == 0xFF;
    return true;
}

bool uncompressed(const bmp_header& header) {
    return header.compression == bi_rgb || header.compression == bi_bitfields ||
           header.compression == bi_alphabitfields;
}

uint64_t row_bytes(const bmp_header& header) {
    return (header.width * header.depth + 31) / 32 * 4;
}

// SDL allocates, and clears, the whole picture before it finds a file short, and reads any compression
// value it does not know (junk, or JPEG, PNG and CMYK payloads) as plain rows. So refuse those values,
// sizes over the cap (the only bound on run-length files, which can claim huge pictures in a few bytes),
// and uncompressed rows that cannot all be in the file; anything else wrong is SDL's to find.
bool plausible(const bmp_header& header) {
    const bool run_length = header.compression == bi_rle8 || header.compression == bi_rle4;
    if (!uncompressed(header) && !run_length) return false;
    if (header.width * header.height > max_pixels) return false;
    if (run_length || header.width == 0 || header.height == 0) return true;
    const uint64_t last_row = (header.width * header.depth + 7) / 8;
    return header.pixel_offset + (header.height - 1) * row_bytes(header) + last_row <= header.file_size;
}

// 32-bit rows whose first three bytes are blue, green and red: the fourth byte is what a texture takes as
// alpha, whatever the headers say of it, and SDL's loader drops it (bit fields) or turns it into 255
// where it is zero in every pixel (plain rows).
bool bgrx_rows(const bmp_header& header) {
    const bool bit_fields = header.compression == bi_bitfields || header.compression == bi_alphabitfields;
    return header.depth == 32 && header.width > 0 && header.height > 0 &&
           (header.compression == bi_rgb || (bit_fields && header.bgr_masks));
}

// Copies B,G,R,X rows as they are stored, so that their fourth byte arrives unchanged.
SDL_Surface* read_32_bit_rows(SDL_RWops* file, const bmp_header& header) {
    const auto width = static_cast<int>(header.width);
    const auto height = static_cast<int>(header.height);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_BGRA32);
    if (!picture) return nullptr;
    bool read = SDL_RWseek(file, static_cast<Sint64>(header.pixel_offset), RW_SEEK_SET) >= 0;
    const size_t row_size = static_cast<size_t>(width) * 4;
    for (int row = 0; read && row < height; ++row) {
        const int target = header.top_down ? row : height - 1 - row;
        auto* pixels = static_cast<uint8_t*>(picture->pixels) + static_cast<size_t>(target) * picture->pitch;
        read = SDL_RWread(file, pixels, 1, row_size) == row_size;
    }
    if (!read) {
        SDL_FreeSurface(picture);
        return nullptr;
    }
    return picture;
}

}  // namespace

SDL_Surface* read_bmp_file(const char* name) {
    SDL_RWops* file = SDL_RWFromFile(name, "rb");
    if (!file) return nullptr;
    bmp_header header;
    if (!read_header(file, header) || !plausible(header)) {
        SDL_RWclose(file);
        return nullptr;
    }
    if (bgrx_rows(header)) {
        SDL_Surface* picture = read_32_bit_rows(file, header);
        SDL_RWclose(file);
        return picture;
    }
    return SDL_LoadBMP_RW(file, 1);
}

}  // namespace platform
