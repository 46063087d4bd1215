// Union at the bottom of a region, in place: regions built from the top down, one batch of rectangles
// after another, grow in time proportional to their rectangles instead of being copied whole each time.
#include <pixman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/src/gdi_region_table.h"

namespace platform {
namespace {

// A region's rectangles live in one block behind its data header, which pixman allocates with malloc and
// releases with free when its size is not 0; a region of one rectangle keeps it in its extents alone.
constexpr size_t header_bytes = sizeof(pixman_region32_data_t);

pixman_box32_t* boxes_of(pixman_region32_data_t* data) {
    return reinterpret_cast<pixman_box32_t*>(reinterpret_cast<unsigned char*>(data) + header_bytes);
}

// Room for `count` rectangles in the region's own block, of which the first `keep` are kept (0 when the
// region has no block of its own); false when there is no memory.
bool reserve(pixman_region32_t* region, long count, long keep) {
    pixman_region32_data_t* data = region->data;
    if (data && data->size >= count) return true;
    const long size = std::max(count, data && data->size ? 2 * data->size : count);
    const size_t bytes = header_bytes + sizeof(pixman_box32_t) * static_cast<size_t>(size);
    // Without a block of its own (one rectangle, kept in the extents) nothing is kept.
    auto* grown =
        static_cast<pixman_region32_data_t*>(data && data->size ? std::realloc(data, bytes) : std::malloc(bytes));
    if (!grown) return false;
    grown->size = size;
    grown->numRects = keep;
    region->data = grown;
    return true;
}

// The index where the band of rectangles ending at `end` begins (a band shares its top and bottom).
int band_start(const pixman_box32_t* boxes, int end) {
    int start = end - 1;
    while (start > 0 && boxes[start - 1].y1 == boxes[end - 1].y1) --start;
    return start;
}

bool same_spans(const pixman_box32_t* a, const pixman_box32_t* b, int count) {
    for (int i = 0; i < count; ++i) {
        if (a[i].x1 != b[i].x1 || a[i].x2 != b[i].x2) return false;
    }
    return true;
}

}  // namespace

bool unite_below(pixman_region32_t* target, pixman_region32_t* addition) {
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(target, &count);
    int added = 0;
    pixman_region32_rectangles(addition, &added);
    if (target == addition || count == 0 || added == 0) return false;
    // Only the last band may meet the addition, which must start no higher than that band.
    const int last = band_start(boxes, count);
    if (addition->extents.y1 < boxes[last].y1) return false;

    pixman_region32_t band;
    pixman_region32_t joined;
    pixman_region32_init(&joined);
    const bool made = pixman_region32_init_rects(&band, boxes + last, count - last) &&
                      pixman_region32_union(&joined, &band, addition);
    pixman_region32_fini(&band);
    int joined_count = 0;
    const pixman_box32_t* tail = pixman_region32_rectangles(&joined, &joined_count);
    if (!made || joined_count == 0) {
        pixman_region32_fini(&joined);
        return false;
    }

    // pixman joins a band to the one above it when they touch and have the same spans.
    const int above = last > 0 ? band_start(boxes, last) : 0;
    const auto first_band = static_cast<int>(
        std::find_if(tail, tail + joined_count, [&](const pixman_box32_t& box) { return box.y1 != tail[0].y1; }) -
        tail);
    const int skip = last > 0 && boxes[above].y2 == tail[0].y1 && last - above == first_band &&
                             same_spans(boxes + above, tail, first_band)
                         ? first_band
                         : 0;
    const long total = last + joined_count - skip;
    const pixman_box32_t extents = target->extents;
    if (!reserve(target, total, last)) {
        pixman_region32_fini(&joined);
        return false;
    }
    pixman_box32_t* out = boxes_of(target->data);
    for (int i = above; i < last && skip > 0; ++i) out[i].y2 = tail[0].y2;
    std::memcpy(out + last, tail + skip, sizeof(pixman_box32_t) * static_cast<size_t>(joined_count - skip));
    target->data->numRects = total;
    target->extents = pixman_box32_t{std::min(extents.x1, joined.extents.x1), std::min(extents.y1, joined.extents.y1),
                                     std::max(extents.x2, joined.extents.x2), std::max(extents.y2, joined.extents.y2)};
    pixman_region32_fini(&joined);
    if (total == 1) {
        // One rectangle is kept in the extents alone, as pixman keeps it.
        std::free(target->data);
        target->data = nullptr;
    }
    return true;
}

}  // namespace platform
