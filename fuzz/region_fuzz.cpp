// Fuzzes BITMAPTOREGION through a real file: a region made lies within the bitmap, and nothing else that
// the build made outlives it. The transparent colour and tolerance come from the BMP header's reserved
// bytes (6 to 9), which no loader reads.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "corvel/bitmap_region.h"
#include "fuzz/bmp_claims.h"
#include "fuzz/fuzz_input.h"
#include "platform/gdi.h"
#include "platform/region.h"
#include "platform/testing/testing.h"

namespace {

// The bitmap's size as the loader sees it, (0, 0) when it cannot load it.
platform::RECT bitmap_bounds(const char* path) {
    platform::HPALETTE palette = 0;
    const platform::HBITMAP bitmap = corvel::LOADBMPFROMFILE(path, palette);
    platform::BITMAP record = {};
    platform::get_object(bitmap, sizeof record, &record);
    platform::delete_object(bitmap);
    platform::delete_object(palette);
    return platform::RECT{0, 0, record.bmWidth, record.bmHeight};
}

bool inside(const platform::RECT& rect, const platform::RECT& bounds) {
    return rect.left >= bounds.left && rect.top >= bounds.top && rect.right <= bounds.right &&
           rect.bottom <= bounds.bottom && rect.left < rect.right && rect.top < rect.bottom;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every pixel goes through the copy and the scan, each compare traced by the fuzzer; a few thousand
    // reach every path of both but the 2000-rectangle batch, which the unit tests cover.
    if (fuzz::large_run_length_picture(data, size, 4096)) return 0;
    const char* path = fuzz::write_input(data, size, ".bmp");
    if (!path) return 0;
    const uint32_t colour =
        size >= 10 ? uint32_t{data[7]} | uint32_t{data[8]} << 8 | uint32_t{data[9]} << 16 : 0xFF00FF;
    const uint8_t tolerance = size >= 10 ? data[6] : 1;

    const platform::testing::LiveObjects before = platform::testing::live_objects();
    const platform::HRGN region = corvel::BITMAPTOREGION(path, colour, tolerance);
    if (region) {
        const platform::RECT bounds = bitmap_bounds(path);
        platform::RECT box = {};
        const int32_t kind = platform::get_rgn_box(region, &box);
        if (kind == platform::RGN_ERROR || (kind != platform::NULLREGION && !inside(box, bounds))) std::abort();
        std::vector<uint8_t> bytes(platform::get_region_data(region, 0, nullptr));
        if (platform::get_region_data(region, static_cast<uint32_t>(bytes.size()),
                                      reinterpret_cast<platform::RGNDATA*>(bytes.data())) != bytes.size()) {
            std::abort();
        }
        platform::RGNDATAHEADER header;
        std::memcpy(&header, bytes.data(), sizeof header);
        for (uint32_t i = 0; i < header.nCount; ++i) {
            platform::RECT rect;
            std::memcpy(&rect, bytes.data() + sizeof header + i * sizeof rect, sizeof rect);
            if (!inside(rect, bounds)) std::abort();
        }
        if (!platform::delete_object(region)) std::abort();
    }
    if (platform::testing::live_objects() != before) std::abort();
    return 0;
}
