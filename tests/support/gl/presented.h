// The frame a window presented, read back from the back buffer: llvmpipe presents by copying the back
// buffer to the window, so after a swap it still holds the frame just shown.
#pragma once

#include <cstdint>
#include <vector>

namespace gltest {

// The drawable's bottom `height` rows, `width` pixels from its left edge, as 0x00RRGGBB words with the
// top row first.
std::vector<uint32_t> presented_rows(int32_t width, int32_t height);

}  // namespace gltest
