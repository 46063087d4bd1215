// Block transfers and pixel reads: colours leave a bitmap as 0x00RRGGBB words (8-bit pictures through
// their palette or colour table) and enter a bitmap or a window's pixel surface in its own format.
#include <algorithm>
#include <array>
#include <vector>

#include "platform/dc.h"
#include "platform/src/gdi_table.h"
#include "platform/src/win_table.h"

namespace platform {
namespace {

uint32_t word_of(uint8_t red, uint8_t green, uint8_t blue) {
    return uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
}
uint8_t red_of(uint32_t word) {
    return static_cast<uint8_t>(word >> 16);
}
uint8_t green_of(uint32_t word) {
    return static_cast<uint8_t>(word >> 8);
}
uint8_t blue_of(uint32_t word) {
    return static_cast<uint8_t>(word);
}

COLORREF colorref_of(uint32_t word) {
    return uint32_t{blue_of(word)} << 16 | uint32_t{green_of(word)} << 8 | red_of(word);
}

// The colours of a memory context's bitmap. An 8-bit picture shows the palette selected into the context
// when that is not the default one, else its own colour table; indices beyond both are black.
class SourcePixels {
public:
    SourcePixels(Bitmap& bitmap, const MemoryDc& context) : bitmap_(bitmap) {
        if (bitmap.bits_pixel != 8) return;
        const Palette* palette = find_palette(context.palette);
        if (palette && !palette->stock) {
            const size_t count = std::min(palette->entries.size(), colours_.size());
            for (size_t i = 0; i < count; ++i) {
                const PALETTEENTRY& entry = palette->entries[i];
                colours_[i] = word_of(entry.peRed, entry.peGreen, entry.peBlue);
            }
        } else {
            for (size_t i = 0; i < bitmap.colours.size(); ++i) {
                const RGBQUAD& entry = bitmap.colours[i];
                colours_[i] = word_of(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
            }
        }
    }

    // `count` pixels of row `y` from `x` on, as words.
    void read(int32_t x, int32_t y, size_t count, uint32_t* words) const {
        const uint8_t* pixel = bitmap_.row(y) + static_cast<size_t>(x) * (bitmap_.bits_pixel / 8);
        if (bitmap_.bits_pixel == 8) {
            for (size_t i = 0; i < count; ++i) words[i] = colours_[pixel[i]];
            return;
        }
        const size_t step = bitmap_.bits_pixel / 8;
        for (size_t i = 0; i < count; ++i, pixel += step) words[i] = word_of(pixel[2], pixel[1], pixel[0]);
    }

private:
    Bitmap& bitmap_;
    std::array<uint32_t, 256> colours_{};
};

uint32_t distance(const RGBQUAD& entry, uint32_t word) {
    const int red = entry.rgbRed - red_of(word);
    const int green = entry.rgbGreen - green_of(word);
    const int blue = entry.rgbBlue - blue_of(word);
    return static_cast<uint32_t>(red * red + green * green + blue * blue);
}

uint8_t nearest_index(const std::vector<RGBQUAD>& table, uint32_t word) {
    size_t best = 0;
    for (size_t i = 1; i < table.size(); ++i) {
        if (distance(table[i], word) < distance(table[best], word)) best = i;
    }
    return static_cast<uint8_t>(best);
}

// Writes `count` words into row `y` from `x` on, in the bitmap's format.
void write(Bitmap& bitmap, int32_t x, int32_t y, size_t count, const uint32_t* words) {
    uint8_t* pixel = bitmap.row(y) + static_cast<size_t>(x) * (bitmap.bits_pixel / 8);
    if (bitmap.bits_pixel == 8) {
        for (size_t i = 0; i < count; ++i) pixel[i] = nearest_index(bitmap.colours, words[i]);
        return;
    }
    const size_t step = bitmap.bits_pixel / 8;
    for (size_t i = 0; i < count; ++i, pixel += step) {
        pixel[0] = blue_of(words[i]);
        pixel[1] = green_of(words[i]);
        pixel[2] = red_of(words[i]);
        if (step == 4) pixel[3] = 0;
    }
}

// The part [first, last) of a copy's run of `length` that lands inside both pictures along one axis.
struct Span {
    int64_t first;
    int64_t last;
};
Span clip(int32_t at, int32_t length, int32_t source_at, int32_t target_size, int32_t source_size) {
    const int64_t first = std::max({int64_t{0}, -int64_t{at}, -int64_t{source_at}});
    const int64_t last = std::min({int64_t{length}, int64_t{target_size} - at, int64_t{source_size} - source_at});
    return Span{first, std::max(first, last)};
}

}  // namespace

int32_t bit_blt(HDC destination, int32_t x, int32_t y, int32_t width, int32_t height, HDC source, int32_t source_x,
                int32_t source_y, uint32_t rop) {
    const MemoryDc* from = find_memory_dc(source);
    Bitmap* picture = from ? find_bitmap(from->bitmap) : nullptr;
    const MemoryDc* to = find_memory_dc(destination);
    Bitmap* target = to ? find_bitmap(to->bitmap) : nullptr;
    Window* window = target ? nullptr : window_of_dc(destination);
    if (rop != SRCCOPY || !picture || (!target && !window)) return 0;
    if (window) window->surface.fit(width_of(window->rect), height_of(window->rect));
    const int32_t target_width = target ? target->width : window->surface.width;
    const int32_t target_height = target ? target->height : window->surface.height;
    const Span columns = clip(x, width, source_x, target_width, picture->width);
    const Span rows = clip(y, height, source_y, target_height, picture->height);

    const SourcePixels pixels(*picture, *from);
    const auto count = static_cast<size_t>(columns.last - columns.first);
    std::vector<uint32_t> words(count);
    // Each row is read whole before it is written; within one picture the rows go in the order that reads
    // every row before it is overwritten.
    const bool upwards = picture == target && y > source_y;
    for (int64_t step = 0; count > 0 && step < rows.last - rows.first; ++step) {
        const int64_t row = upwards ? rows.last - 1 - step : rows.first + step;
        const auto target_x = static_cast<int32_t>(x + columns.first);
        const auto target_y = static_cast<int32_t>(y + row);
        pixels.read(static_cast<int32_t>(source_x + columns.first), static_cast<int32_t>(source_y + row), count,
                    words.data());
        if (target) {
            write(*target, target_x, target_y, count, words.data());
        } else {
            std::copy(words.begin(), words.end(),
                      window->surface.pixels.begin() + static_cast<std::ptrdiff_t>(target_y) * window->surface.width +
                          target_x);
        }
    }
    if (window) ++window->surface.version;
    return 1;
}

COLORREF get_pixel(HDC dc, int32_t x, int32_t y) {
    if (const MemoryDc* context = find_memory_dc(dc)) {
        Bitmap* bitmap = find_bitmap(context->bitmap);
        if (!bitmap || x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height) return CLR_INVALID;
        uint32_t word = 0;
        SourcePixels(*bitmap, *context).read(x, y, 1, &word);
        return colorref_of(word);
    }
    const Window* window = window_of_dc(dc);
    if (!window) return CLR_INVALID;
    const PixelSurface& surface = window->surface;
    // A child never painted since it got its size shows nothing of its own (the compositor skips it).
    if (surface.blank() || x < 0 || y < 0 || x >= surface.width || y >= surface.height) return CLR_INVALID;
    return colorref_of(surface.pixels[static_cast<size_t>(y) * surface.width + x]);
}

}  // namespace platform
