// The layer's own records of bitmaps, palettes and memory device contexts, shared by the GDI sources;
// internal to the layer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bitmap.h"
#include "platform/palette.h"
#include "platform/types.h"

namespace platform {

// No bitmap this system draws comes near 8192 x 8192 pixels; none is made larger.
constexpr int64_t max_bitmap_pixels = int64_t{8192} * 8192;

struct Bitmap {
    int32_t width = 0;
    int32_t height = 0;
    int32_t width_bytes = 0;
    uint16_t bits_pixel = 0;  // 8, 24 or 32
    bool top_down = false;
    bool stock = false;
    HDC selected_into = 0;         // stock bitmaps serve many contexts and record none
    std::vector<RGBQUAD> colours;  // the colour table of an 8-bit bitmap
    std::vector<uint8_t> bits;

    // Picture row `y`, counted from the top.
    uint8_t* row(int32_t y) {
        const int32_t stored = top_down ? y : height - 1 - y;
        return bits.data() + static_cast<size_t>(stored) * static_cast<size_t>(width_bytes);
    }
};

struct Palette {
    std::vector<PALETTEENTRY> entries;
    bool stock = false;
    int32_t selections = 0;  // memory contexts holding it
};

struct MemoryDc {
    HBITMAP bitmap = 0;
    HPALETTE palette = 0;
};

// A zeroed bottom-up bitmap of 8, 24 or 32 bits; null for an empty size or one beyond 8192 x 8192 pixels.
std::unique_ptr<Bitmap> make_bitmap(int32_t width, int32_t height, uint16_t bits_pixel);
HBITMAP add_bitmap(std::unique_ptr<Bitmap> bitmap);
Bitmap* find_bitmap(HBITMAP bitmap);
bool delete_bitmap(HBITMAP bitmap);
// The 1 x 1 bitmap every new memory context holds.
HBITMAP stock_bitmap();

Palette* find_palette(HPALETTE palette);
bool delete_palette(HPALETTE palette);
// The palette every new memory context holds: the twenty static colours.
HPALETTE default_palette();

MemoryDc* find_memory_dc(HDC dc);

// Live objects of each table, stock ones left out, and live global memory blocks (for the test hooks).
int32_t live_bitmaps();
int32_t live_palettes();
int32_t live_memory_dcs();
int32_t live_global_blocks();

}  // namespace platform
