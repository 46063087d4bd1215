// Regions on pixman: a table of pixman regions behind HRGN handles, and window regions.
#include <cstring>
#include <vector>

#include "platform/region.h"
#include "platform/src/failures.h"
#include "platform/src/gdi_region_table.h"
#include "platform/src/handles.h"
#include "platform/src/win_table.h"
#include "platform/window.h"

namespace platform {
namespace {

// Regions are pixman regions held in a handle table in module state. create_rect_rgn and
// ext_create_region add handles. delete_region destroys a region, while take_region lifts it out
// for set_window_rgn to give to a window. combine_rgn runs pixman set operations directly on the
// stored regions and reports the result's kind through kind_of, which counts rectangles: none is
// NULLREGION, one is SIMPLEREGION and more is COMPLEXREGION. get_region_data writes a header
// bounded by get_rgn_box, followed by the region's rectangles.
HandleTable<Region, HandleKind::Region>& regions() {
    return module_state<HandleTable<Region, HandleKind::Region>>();
}

int32_t kind_of(const Region& region) {
    // pixman's functions take non-const pointers, hence the const_cast here and below.
    const int count = pixman_region32_n_rects(const_cast<pixman_region32_t*>(&region.area));
    return count == 0 ? NULLREGION : (count == 1 ? SIMPLEREGION : COMPLEXREGION);
}

HRGN add(std::unique_ptr<Region> region) {
    return regions().add(std::move(region));
}

// A RECT as pixman keeps it; empty and inverted rectangles give an empty box, which adds nothing.
pixman_box32_t box_of(const RECT& rect) {
    if (is_empty(rect)) return pixman_box32_t{0, 0, 0, 0};
    return pixman_box32_t{rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

Region* find_region(HRGN region) {
    return regions().get(region);
}

OwnedRegion take_region(HRGN region) {
    // The caller owns the region from now on, and the handle no longer names anything.
    return OwnedRegion(regions().remove(region).release());
}

bool delete_region(HRGN region) {
    return regions().remove(region) != nullptr;
}

int32_t live_regions() {
    return regions().count();
}

void RegionDeleter::operator()(Region* region) const {
    delete region;
}

HRGN create_rect_rgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    auto region = std::make_unique<Region>();
    const pixman_box32_t box = box_of(RECT{left, top, right, bottom});
    // An empty or inverted rectangle leaves the region empty as initialized; box_of has made its
    // box 0-wide.
    if (box.x2 > box.x1) pixman_region32_init_rects(&region->area, &box, 1);
    return add(std::move(region));
}

HRGN ext_create_region(const void* transform, uint32_t size, const RGNDATA* data) {
    if (take_failure(Failure::ExtCreateRegion)) return 0;
    // No transform is supported, and the buffer must hold at least the header.
    if (transform || !data || size < sizeof(RGNDATAHEADER)) return 0;
    RGNDATAHEADER header;
    std::memcpy(&header, data, sizeof header);
    if (header.dwSize != sizeof(RGNDATAHEADER) || header.iType != RDH_RECTANGLES) return 0;
    // The count must fit in the bytes after the header: a 72-byte buffer with a 32-byte header
    // leaves room for (72 − 32) / 16 = 2 rectangles.
    if (header.nCount > (size - sizeof(RGNDATAHEADER)) / sizeof(RECT)) return 0;
    std::vector<pixman_box32_t> boxes(header.nCount);
    const auto* rects = reinterpret_cast<const unsigned char*>(data) + sizeof(RGNDATAHEADER);
    for (uint32_t i = 0; i < header.nCount; ++i) {
        RECT rect;
        // Copied bytewise because the rectangles need not be aligned in the caller's buffer.
        std::memcpy(&rect, rects + i * sizeof(RECT), sizeof rect);
        boxes[i] = box_of(rect);
    }
    auto region = std::make_unique<Region>();
    // Zero rectangles give an empty region; if pixman fails, the unique_ptr frees the unfinished
    // region.
    if (!boxes.empty() && !pixman_region32_init_rects(&region->area, boxes.data(), static_cast<int>(boxes.size()))) {
        return 0;
    }
    return add(std::move(region));
}

int32_t combine_rgn(HRGN destination, HRGN first, HRGN second, int32_t mode) {
    Region* target = find_region(destination);
    const Region* a = find_region(first);
    // RGN_COPY ignores the second handle and uses the first for both operands.
    const Region* b = mode == RGN_COPY ? a : find_region(second);
    if (!target || !a || !b) return RGN_ERROR;
    // pixman keeps the destination's old rectangles until an operation ends, so any of the three may name
    // the same region; copying the operands first would only double the work on large regions.
    pixman_region32_t* out = &target->area;
    auto* l = const_cast<pixman_region32_t*>(&a->area);
    auto* r = const_cast<pixman_region32_t*>(&b->area);
    bool ok = true;
    switch (mode) {
        case RGN_AND:
            ok = pixman_region32_intersect(out, l, r);
            break;
        case RGN_OR:
            // When the destination is the first operand, the in-place unite_below is tried first;
            // pixman's union runs when it declines.
            ok = (out == l && unite_below(out, r)) || pixman_region32_union(out, l, r);
            break;
        case RGN_DIFF:
            ok = pixman_region32_subtract(out, l, r);
            break;
        case RGN_XOR: {
            Region only_left;
            Region only_right;
            // XOR is built as (a − b) ∪ (b − a) in two temporaries, which free their storage when
            // the case ends.
            ok = pixman_region32_subtract(&only_left.area, l, r) && pixman_region32_subtract(&only_right.area, r, l) &&
                 pixman_region32_union(out, &only_left.area, &only_right.area);
            break;
        }
        case RGN_COPY:
            ok = pixman_region32_copy(out, l);
            break;
        default:
            return RGN_ERROR;
    }
    return ok ? kind_of(*target) : RGN_ERROR;
}

int32_t pt_in_region(HRGN region, int32_t x, int32_t y) {
    const Region* found = find_region(region);
    return found && found->contains(x, y) ? 1 : 0;
}

int32_t get_rgn_box(HRGN region, RECT* box) {
    const Region* found = find_region(region);
    if (!found || !box) return RGN_ERROR;
    const int32_t kind = kind_of(*found);
    const pixman_box32_t* extents = pixman_region32_extents(const_cast<pixman_region32_t*>(&found->area));
    *box = kind == NULLREGION ? RECT{0, 0, 0, 0} : RECT{extents->x1, extents->y1, extents->x2, extents->y2};
    return kind;
}

uint32_t get_region_data(HRGN region, uint32_t size, RGNDATA* data) {
    const Region* found = find_region(region);
    if (!found) return 0;
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&found->area), &count);
    // Computed in 64 bits so that a large count cannot wrap before the comparison; 3 rectangles
    // need 32 + 48 = 80 bytes.
    const uint64_t needed = sizeof(RGNDATAHEADER) + static_cast<uint64_t>(count) * sizeof(RECT);
    // A null buffer asks only for the size.
    if (!data) return static_cast<uint32_t>(needed);
    if (size < needed) return 0;
    RGNDATAHEADER header{};
    header.dwSize = sizeof header;
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<uint32_t>(count);
    header.nRgnSize = static_cast<uint32_t>(count) * sizeof(RECT);
    // The bounding box comes from the same region through get_rgn_box.
    get_rgn_box(region, &header.rcBound);
    auto* out = reinterpret_cast<unsigned char*>(data);
    std::memcpy(out, &header, sizeof header);
    for (int i = 0; i < count; ++i) {
        const RECT rect{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2};
        std::memcpy(out + sizeof header + static_cast<size_t>(i) * sizeof(RECT), &rect, sizeof rect);
    }
    // Returns the caller's size, not the bytes actually written.
    return size;
}

int32_t set_window_rgn(HWND window, HRGN region, int32_t redraw) {
    Window* record = find_window(window);
    if (!record || (region && !find_region(region))) return 0;
    // The region leaves the table, so its handle names nothing afterwards; a null region clears
    // the window's.
    record->region = region ? take_region(region) : nullptr;
    if (redraw) invalidate_rect(window, nullptr, 1);
    return 1;
}

int32_t get_window_rgn(HWND window, HRGN region) {
    const Window* record = find_window(window);
    Region* target = find_region(region);
    if (!record || !record->region || !target) return RGN_ERROR;
    // Copies the window's region into the caller's region; the window keeps its own.
    if (!pixman_region32_copy(&target->area, &record->region->area)) return RGN_ERROR;
    return kind_of(*target);
}

}  // namespace platform
