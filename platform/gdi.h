// The graphics device interface of the layer: bitmaps, palettes, memory device contexts and the release
// of every GDI object (regions included).
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/palette.h"
#include "platform/types.h"

namespace platform {

// DeleteObject for bitmaps, palettes and regions: false when the handle names no live object, or names a
// bitmap or palette still selected into a device context. Stock objects stay; deleting one is harmless.
bool delete_object(HGDIOBJ object);

}  // namespace platform
