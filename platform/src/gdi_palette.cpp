// Palette objects: the table behind HPALETTE, the default and halftone palettes, and their selection into
// memory device contexts.
#include <algorithm>
#include <memory>

#include "platform/palette.h"
#include "platform/src/gdi_table.h"
#include "platform/src/handles.h"
#include "platform/src/vocabulary.h"

namespace platform {
namespace {

// Palettes live in a handle table in module state, beside the handle of the stock default palette,
// which is built from the twenty static colours. create_palette copies a LOGPALETTE's entries, and
// create_halftone_palette builds a 256-entry set; both go through add_palette. select_palette
// moves a selections count from the old palette to the new one. delete_palette refuses a non-stock
// palette whose count is above zero, and reports success for the stock one while leaving it in
// place. live_palettes leaves the stock palette out.
constexpr uint16_t palette_version = 0x300;

// The twenty colours a palette device keeps for itself: ten at the start of its palette, ten at the end.
constexpr PALETTEENTRY static_colours[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

struct Palettes {
    HandleTable<Palette, HandleKind::Palette> table;
    HPALETTE stock = 0;  // the default palette
};

HandleTable<Palette, HandleKind::Palette>& palettes() {
    return module_state<Palettes>().table;
}

HPALETTE add_palette(std::vector<PALETTEENTRY> entries) {
    auto palette = std::make_unique<Palette>();
    palette->entries = std::move(entries);
    return palettes().add(std::move(palette));
}

// Static colours first and last, between them a 6 x 6 x 6 colour cube and twenty greys.
std::vector<PALETTEENTRY> halftone_entries() {
    // The layout is 10 static, 216 cube, 20 grey and 10 static entries, 256 in all.
    std::vector<PALETTEENTRY> entries(static_colours, static_colours + 10);
    for (int red = 0; red < 6; ++red) {
        for (int green = 0; green < 6; ++green) {
            for (int blue = 0; blue < 6; ++blue) {
                // Steps of 51 give the six levels 0, 51, 102, 153, 204 and 255.
                entries.push_back(PALETTEENTRY{static_cast<uint8_t>(red * 51), static_cast<uint8_t>(green * 51),
                                               static_cast<uint8_t>(blue * 51), 0});
            }
        }
    }
    for (int grey = 1; grey <= 20; ++grey) {
        // The greys are rounded steps of 255/21, strictly between black and white: grey 1 gives
        // 265/21 = 12, and grey 20 gives 5110/21 = 243.
        const auto level = static_cast<uint8_t>((grey * 255 + 10) / 21);
        entries.push_back(PALETTEENTRY{level, level, level, 0});
    }
    entries.insert(entries.end(), static_colours + 10, static_colours + 20);
    return entries;
}

}  // namespace

Palette* find_palette(HPALETTE palette) {
    return palettes().get(palette);
}

bool delete_palette(HPALETTE handle) {
    const Palette* palette = find_palette(handle);
    // The stock palette's count is ignored, since every new context holds it.
    if (!palette || (!palette->stock && palette->selections > 0)) return false;
    if (!palette->stock) palettes().remove(handle);
    return true;
}

HPALETTE default_palette() {
    Palettes& state = module_state<Palettes>();
    // The factory builds the default palette from the twenty static colours and flags it stock, so
    // delete_palette never removes it and live_palettes does not count it.
    return state.table.keep(state.stock, [] {
        auto palette = std::make_unique<Palette>();
        palette->entries.assign(static_colours, static_colours + 20);
        palette->stock = true;
        return palette;
    });
}

int32_t live_palettes() {
    return palettes().count([](const Palette& palette) { return !palette.stock; });
}

HPALETTE create_palette(const LOGPALETTE* palette) {
    // Only version 0x300 with at least one entry is accepted.
    if (!palette || palette->palVersion != palette_version || palette->palNumEntries == 0) return 0;
    const PALETTEENTRY* first = palette->palPalEntry;
    return add_palette(std::vector<PALETTEENTRY>(first, first + palette->palNumEntries));
}

HPALETTE create_halftone_palette(HDC) {
    return add_palette(halftone_entries());
}

HPALETTE select_palette(HDC dc, HPALETTE palette, int32_t /*force_background*/) {
    MemoryDc* context = find_memory_dc(dc);
    Palette* chosen = find_palette(palette);
    if (!context || !chosen) return 0;
    const HPALETTE previous = context->palette;
    // Selecting the palette a context already holds decrements and then increments the same count,
    // leaving it unchanged.
    if (Palette* old = find_palette(previous)) --old->selections;
    ++chosen->selections;
    context->palette = palette;
    return previous;
}

uint32_t realize_palette(HDC dc) {
    const MemoryDc* context = find_memory_dc(dc);
    const Palette* palette = context ? find_palette(context->palette) : nullptr;
    // GDI_ERROR when dc names no memory context.
    return palette ? static_cast<uint32_t>(palette->entries.size()) : GDI_ERROR;
}

uint32_t get_palette_entries(HPALETTE handle, uint32_t start, uint32_t count, PALETTEENTRY* entries) {
    const Palette* palette = find_palette(handle);
    if (!palette) return 0;
    const auto size = static_cast<uint32_t>(palette->entries.size());
    // A null buffer asks only for the entry count.
    if (!entries) return size;
    if (start >= size) return 0;
    // For 20 entries, start 18 and count 5 copy 2.
    const uint32_t copied = std::min(count, size - start);
    std::copy_n(palette->entries.begin() + start, copied, entries);
    return copied;
}

}  // namespace platform
