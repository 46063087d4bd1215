// Logical palettes: made from entries or as the halftone palette, selected into and realised in memory
// device contexts, read back.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace platform {

struct PALETTEENTRY {
    uint8_t peRed;
    uint8_t peGreen;
    uint8_t peBlue;
    uint8_t peFlags;
};
static_assert(sizeof(PALETTEENTRY) == 4, "Windows layout");

// palNumEntries entries follow the two counts; callers allocate room for all of them.
struct LOGPALETTE {
    uint16_t palVersion;  // 0x300
    uint16_t palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
static_assert(sizeof(LOGPALETTE) == 8, "Windows layout");

constexpr uint32_t GDI_ERROR = 0xFFFFFFFFu;

// A palette of the given entries; 0 for a null record, a version other than 0x300 or no entries.
HPALETTE create_palette(const LOGPALETTE* palette);
// The 256-entry halftone palette: the static colours, a 6 x 6 x 6 colour cube and a grey ramp. It does not
// depend on the device, so any context (also 0, the screen's) serves.
HPALETTE create_halftone_palette(HDC dc);
// Selects the palette into a memory device context and returns the one it replaces (a new context holds
// the default palette); 0 when either handle is dead. The background flag changes nothing off-screen.
HPALETTE select_palette(HDC dc, HPALETTE palette, int32_t force_background);
// The number of entries of the context's palette taken into use; GDI_ERROR for a dead context.
uint32_t realize_palette(HDC dc);
// Copies up to `count` entries from `start`; returns the number copied (with null `entries`, the number
// the palette has); 0 for a dead handle.
uint32_t get_palette_entries(HPALETTE palette, uint32_t start, uint32_t count, PALETTEENTRY* entries);

}  // namespace platform
