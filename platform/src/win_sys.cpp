// System-wide values: the screen's size, and the shared brushes.
#include <map>
#include <memory>

#include "platform/src/handles.h"
#include "platform/src/win_table.h"
#include "platform/sys.h"

namespace platform {
namespace {

// An entry is either a solid colour, kept as a COLORREF, or a hollow brush that paints nothing.
struct Brush {
    uint32_t colour = 0;
    bool hollow = false;
};

struct Brushes {
    HandleTable<Brush, HandleKind::Brush> table;
    // The handle last made for each system-colour index is cached here, so repeated calls for one
    // index go through the same slot.
    std::map<int32_t, HBRUSH> system;
    HBRUSH null_brush = 0;
};

Brushes& brushes() {
    return module_state<Brushes>();
}

// Windows' classic system colours (COLORREF, 0x00BBGGRR), for the indices a window class may ask for.
struct SystemColour {
    int32_t index;
    uint32_t colour;
};
constexpr SystemColour kSystemColours[] = {
    {0, 0xC8C8C8},  {1, 0x000000},  {4, 0xF0F0F0},  {5, 0xFFFFFF},  {6, 0x646464},
    {7, 0x000000},  {8, 0x000000},  {13, 0xFF9933}, {14, 0xFFFFFF}, {15, 0xF0F0F0},
    {16, 0xA0A0A0}, {17, 0x6D6D6D}, {18, 0x000000}, {20, 0xFFFFFF}, {21, 0x696969},
};

// A linear scan of the table; for an index the table lacks it returns false and leaves *colour as
// it was.
bool system_colour(int32_t index, uint32_t* colour) {
    for (const SystemColour& entry : kSystemColours) {
        if (entry.index != index) continue;
        *colour = entry.colour;
        return true;
    }
    return false;
}

}  // namespace

int32_t get_system_metrics(int32_t index) {
    // Only the two screen-size metrics are answered; every other index gives 0.
    if (index != SM_CXSCREEN && index != SM_CYSCREEN) return 0;
    POINT size{};
    if (!native::screen_size(&size)) return 0;
    return index == SM_CXSCREEN ? size.X : size.Y;
}

uint32_t get_sys_color(int32_t index) {
    uint32_t colour = 0;
    system_colour(index, &colour);
    return colour;
}

HBRUSH get_sys_color_brush(int32_t index) {
    uint32_t colour = 0;
    // Indices missing from the table get no brush (0), instead of a black one.
    if (!system_colour(index, &colour)) return 0;
    Brushes& state = brushes();
    // Each index has its own map slot, which is passed to keep together with a function that makes
    // the brush.
    return state.table.keep(state.system[index], [&] {
        auto brush = std::make_unique<Brush>();
        brush->colour = colour;
        return brush;
    });
}

HGDIOBJ get_stock_object(int32_t index) {
    // Only NULL_BRUSH is available; it is a hollow brush kept in a single slot.
    if (index != NULL_BRUSH) return 0;
    Brushes& state = brushes();
    return state.table.keep(state.null_brush, [] {
        auto brush = std::make_unique<Brush>();
        brush->hollow = true;
        return brush;
    });
}

// Either out pointer may be null, so a caller can ask for just one of the two values.
bool brush_colour(HBRUSH handle, uint32_t* colour, bool* hollow) {
    const Brush* brush = brushes().table.get(handle);
    if (!brush) return false;
    if (colour) *colour = brush->colour;
    if (hollow) *hollow = brush->hollow;
    return true;
}

}  // namespace platform
