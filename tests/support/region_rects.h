// Regions seen as rectangles in tests: RECT comparison and printing, regions made from rectangles and
// a region's own rectangles read back.
#pragma once

#include <algorithm>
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

// Rectangle data with room for `capacity` rectangles of which the given ones count.
inline std::vector<uint8_t> region_data(const std::vector<platform::RECT>& rects, size_t capacity) {
    std::vector<uint8_t> bytes(sizeof(platform::RGNDATAHEADER) + capacity * sizeof(platform::RECT));
    const platform::RGNDATAHEADER header{
        sizeof(platform::RGNDATAHEADER), platform::RDH_RECTANGLES, static_cast<uint32_t>(rects.size()), 0, {}};
    std::memcpy(bytes.data(), &header, sizeof header);
    std::copy(rects.begin(), rects.end(), reinterpret_cast<platform::RECT*>(bytes.data() + sizeof header));
    return bytes;
}

// The region of exactly these rectangles.
inline platform::HRGN from_rects(const std::vector<platform::RECT>& rects) {
    const std::vector<uint8_t> bytes = region_data(rects, rects.size());
    return platform::ext_create_region(nullptr, static_cast<uint32_t>(bytes.size()),
                                       reinterpret_cast<const platform::RGNDATA*>(bytes.data()));
}

// The region's rectangles as get_region_data gives them: bands top to bottom, left to right.
inline std::vector<platform::RECT> rects_of(platform::HRGN region) {
    const uint32_t size = platform::get_region_data(region, 0, nullptr);
    std::vector<uint8_t> bytes(size);
    platform::get_region_data(region, size, reinterpret_cast<platform::RGNDATA*>(bytes.data()));
    platform::RGNDATAHEADER header{};
    if (size < sizeof header) return {};
    std::memcpy(&header, bytes.data(), sizeof header);
    const auto* first = reinterpret_cast<const platform::RECT*>(bytes.data() + sizeof header);
    return std::vector<platform::RECT>(first, first + header.nCount);
}

}  // namespace regiontest
