// Regions seen as rectangles in tests: RECT comparison and printing, and a region's own rectangles.
#pragma once

#include <cstring>
#include <ostream>
#include <vector>

#include "platform/region.h"

namespace platform {

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline void PrintTo(const RECT& r, std::ostream* out) {
    *out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

}  // namespace platform

namespace regiontest {

// The region's rectangles as get_region_data gives them: bands top to bottom, left to right.
inline std::vector<platform::RECT> rects_of(platform::HRGN region) {
    const uint32_t size = platform::get_region_data(region, 0, nullptr);
    std::vector<uint8_t> bytes(size);
    platform::get_region_data(region, size, reinterpret_cast<platform::RGNDATA*>(bytes.data()));
    platform::RGNDATAHEADER header{};
    if (size >= sizeof header) std::memcpy(&header, bytes.data(), sizeof header);
    std::vector<platform::RECT> rects(header.nCount);
    std::memcpy(rects.data(), bytes.data() + sizeof header, rects.size() * sizeof(platform::RECT));
    return rects;
}

}  // namespace regiontest
