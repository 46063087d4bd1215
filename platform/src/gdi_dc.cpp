// Memory device contexts: the table behind their HDCs, and the bitmaps selected into them; and
// DeleteObject, which sends each kind of GDI object back to its own table.
#include <algorithm>
#include <memory>

#include "platform/dc.h"
#include "platform/gdi.h"
#include "platform/src/failures.h"
#include "platform/src/gdi_region_table.h"
#include "platform/src/gdi_table.h"
#include "platform/src/handles.h"
#include "platform/src/win_table.h"

namespace platform {
namespace {

// Memory device contexts live in a handle table held in module state, each recording the bitmap
// and palette selected into it. A new context starts with the stock bitmap and the default
// palette. Selecting a bitmap moves its selected_into mark, so a non-stock bitmap belongs to one
// context at a time. Each palette's selections counter tracks how many contexts hold it, and
// delete_dc and select_object keep both marks in step. delete_object sends a handle to the bitmap,
// palette or region table by its kind and returns false for any other kind.
HandleTable<MemoryDc, HandleKind::MemoryDc>& memory_dcs() {
    return module_state<HandleTable<MemoryDc, HandleKind::MemoryDc>>();
}

// Live means it names either a memory context or a window's context.
bool is_live_dc(HDC dc) {
    return find_memory_dc(dc) != nullptr || window_of_dc(dc) != nullptr;
}

// Moves a bitmap's selection: the stock bitmap serves every context at once, any other only one.
void take_bitmap(HDC dc, HBITMAP handle) {
    Bitmap* bitmap = find_bitmap(handle);
    if (bitmap && !bitmap->stock) bitmap->selected_into = dc;
}

}  // namespace

MemoryDc* find_memory_dc(HDC dc) {
    return memory_dcs().get(dc);
}

int32_t live_memory_dcs() {
    return memory_dcs().count();
}

HDC create_compatible_dc(HDC dc) {
    if (take_failure(Failure::CreateCompatibleDc)) return 0;
    // A zero dc is accepted as no template at all; a non-zero one must name a live context.
    if (dc != 0 && !is_live_dc(dc)) return 0;
    auto context = std::make_unique<MemoryDc>();
    context->bitmap = stock_bitmap();
    context->palette = default_palette();
    // The count is kept even for the stock default palette, so delete_dc and select_palette can
    // decrement without checking which palette they hold.
    ++find_palette(context->palette)->selections;
    return memory_dcs().add(std::move(context));
}

bool delete_dc(HDC dc) {
    const std::unique_ptr<MemoryDc> context = memory_dcs().remove(dc);
    if (!context) return false;
    // Clears the bitmap's mark so another context may select it.
    take_bitmap(0, context->bitmap);
    if (Palette* palette = find_palette(context->palette)) --palette->selections;
    return true;
}

HGDIOBJ select_object(HDC dc, HGDIOBJ object) {
    MemoryDc* context = find_memory_dc(dc);
    const Bitmap* bitmap = find_bitmap(object);
    if (!context || !bitmap) return 0;
    // Refuses a bitmap held by another context; selecting it again into the same dc passes.
    if (!bitmap->stock && bitmap->selected_into && bitmap->selected_into != dc) return 0;
    const HBITMAP previous = context->bitmap;
    // Releasing the old one before taking the new one means reselecting the current bitmap still
    // ends marked with dc.
    take_bitmap(0, previous);
    take_bitmap(dc, object);
    context->bitmap = object;
    return previous;
}

HGDIOBJ get_current_object(HDC dc, uint32_t type) {
    const MemoryDc* context = find_memory_dc(dc);
    if (!context) return 0;
    if (type == OBJ_BITMAP) return context->bitmap;
    // Any type other than a bitmap or a palette gives 0.
    return type == OBJ_PAL ? context->palette : 0;
}

uint32_t get_dib_color_table(HDC dc, uint32_t start, uint32_t count, RGBQUAD* colours) {
    const MemoryDc* context = find_memory_dc(dc);
    const Bitmap* bitmap = context ? find_bitmap(context->bitmap) : nullptr;
    if (!bitmap || !colours || start >= bitmap->colours.size()) return 0;
    // For a 256-entry table, start 250 and count 10 copy 6 entries.
    const auto copied = std::min<uint32_t>(count, static_cast<uint32_t>(bitmap->colours.size()) - start);
    std::copy_n(bitmap->colours.begin() + start, copied, colours);
    return copied;
}

bool delete_object(HGDIOBJ object) {
    switch (handle_kind(object)) {
        case HandleKind::Bitmap:
            return delete_bitmap(object);
        case HandleKind::Palette:
            return delete_palette(object);
        case HandleKind::Region:
            return delete_region(object);
        default:
            return false;
    }
}

}  // namespace platform
