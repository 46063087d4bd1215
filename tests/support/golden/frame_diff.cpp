// Pixel-by-pixel comparison of two frames and the picture of their differences.
#include "tests/support/golden/frame_diff.h"

#include <algorithm>
#include <cstdlib>

namespace golden {
namespace {

// The sizes must agree and the byte count must be three per pixel. The per-pixel loops depend on
// this to index within both pictures.
bool same_size(const record::Picture& a, const record::Picture& b) {
    return a.width == b.width && a.height == b.height && a.rgb.size() == b.rgb.size() &&
           a.rgb.size() == static_cast<size_t>(a.width) * a.height * 3;
}

// This is the largest absolute difference over the pixel's three channels: golden (10,20,30)
// against fresh (12,50,29) gives 30.
int largest_channel_difference(const record::Picture& a, const record::Picture& b, size_t pixel) {
    int largest = 0;
    for (size_t c = pixel * 3; c < pixel * 3 + 3; ++c) largest = std::max(largest, std::abs(a.rgb[c] - b.rgb[c]));
    return largest;
}

}  // namespace

std::string Comparison::describe() const {
    if (!same_size) return "the pictures differ in size";
    return std::to_string(differing) + " of " + std::to_string(pixels) + " pixels differ by more than the tolerance" +
           ", the largest channel difference is " + std::to_string(largest);
}

Comparison compare(const record::Picture& golden, const record::Picture& fresh, const Tolerance& tolerance) {
    Comparison result;
    result.same_size = same_size(golden, fresh);
    // When the sizes differ, pixels, differing and largest keep their defaults, and describe
    // reports only the size.
    if (!result.same_size) return result;
    // The product is taken in long long so a large width times height does not overflow int.
    result.pixels = static_cast<long long>(golden.width) * golden.height;
    for (long long i = 0; i < result.pixels; ++i) {
        const int difference = largest_channel_difference(golden, fresh, static_cast<size_t>(i));
        result.largest = std::max(result.largest, difference);
        // Only differences strictly above the tolerance count; a difference equal to it passes.
        if (difference > tolerance.channel) ++result.differing;
    }
    return result;
}

record::Picture difference_picture(const record::Picture& golden, const record::Picture& fresh,
                                   const Tolerance& tolerance) {
    // When the sizes differ, the fresh picture is returned unchanged.
    if (!same_size(golden, fresh)) return fresh;
    record::Picture picture = golden;
    const size_t pixels = static_cast<size_t>(golden.width) * golden.height;
    for (size_t i = 0; i < pixels; ++i) {
        const int difference = largest_channel_difference(golden, fresh, i);
        uint8_t* out = &picture.rgb[i * 3];
        if (difference > tolerance.channel) {
            // A differing pixel becomes red, brighter the larger the difference: 40 gives 168, and
            // anything from 127 upward is capped at 255.
            out[0] = static_cast<uint8_t>(std::min(255, 128 + difference));
            out[1] = out[2] = 0;
        } else {
            // A matching pixel keeps the golden colour darkened to a quarter (200 becomes 50), so
            // the red pixels stand out.
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(out[c] / 4);
        }
    }
    return picture;
}

}  // namespace golden
