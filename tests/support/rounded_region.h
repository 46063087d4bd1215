// A rounded 40 x 40 window shape for tests: a plus of two bands, (8, 0, 32, 40) and (0, 8, 40, 32), so
// each corner is cut 8 pixels deep.
#pragma once

#include "platform/gdi.h"
#include "platform/region.h"

namespace testshape {

inline platform::HRGN rounded_region() {
    const platform::HRGN shape = platform::create_rect_rgn(8, 0, 32, 40);
    const platform::HRGN band = platform::create_rect_rgn(0, 8, 40, 32);
    platform::combine_rgn(shape, shape, band, platform::RGN_OR);
    platform::delete_object(band);
    return shape;
}

}  // namespace testshape
