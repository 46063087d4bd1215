// BMP files read by SDL, after a look at their headers: a file that claims more than it can hold is
// refused before SDL allocates for it.
#include "platform/bmp_file.h"

#include <SDL.h>

#include <cstdint>

namespace platform {
namespace {

// No bitmap this system draws comes near 8192 x 8192 pixels.
constexpr uint64_t max_pixels = uint64_t{8192} * 8192;

uint32_t little_endian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

uint64_t magnitude(uint32_t raw) {
    const int64_t value = static_cast<int32_t>(raw);
    return static_cast<uint64_t>(value < 0 ? -value : value);
}

// Headers can claim far more pixels than the file holds, and SDL allocates and clears them all before it
// finds the file short. So refuse, from the headers at the start of `file`, sizes over the cap and
// uncompressed rows that cannot all be in the file; anything else wrong is SDL's to find. Rewinds `file`.
bool plausible_size(SDL_RWops* file) {
    uint8_t header[34] = {};
    const size_t got = SDL_RWread(file, header, 1, sizeof header);
    const Sint64 file_size = SDL_RWsize(file);
    SDL_RWseek(file, 0, RW_SEEK_SET);
    // A file cut short inside its own headers holds no picture; SDL would read what is missing as zeros.
    if (got < 18) return false;
    const bool core = little_endian(header + 14, 4) == 12;
    if (got < (core ? 26u : sizeof header)) return false;
    const uint64_t width = core ? little_endian(header + 18, 2) : magnitude(little_endian(header + 18, 4));
    const uint64_t height = core ? little_endian(header + 20, 2) : magnitude(little_endian(header + 22, 4));
    const uint64_t depth = little_endian(header + (core ? 24 : 28), 2);
    const uint32_t compression = core ? 0 : little_endian(header + 30, 4);
    if (width * height > max_pixels) return false;
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;  // plain or bit fields
    if (!uncompressed || width == 0 || height == 0) return true;
    const uint64_t row_bytes = (width * depth + 31) / 32 * 4;
    const uint64_t last_row = (width * depth + 7) / 8;
    return (height - 1) * row_bytes + last_row <= static_cast<uint64_t>(file_size);
}

}  // namespace

SDL_Surface* read_bmp_file(const char* name) {
    SDL_RWops* file = SDL_RWFromFile(name, "rb");
    if (!file) return nullptr;
    if (!plausible_size(file)) {
        SDL_RWclose(file);
        return nullptr;
    }
    return SDL_LoadBMP_RW(file, 1);
}

}  // namespace platform
