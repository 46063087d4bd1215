// Reducing a picture to a colour table: the colours used most are kept, the rare ones (soft edges,
// mostly) take the nearest kept colour, and the key colour has an entry of its own that nothing else takes.
#include "indexed.h"

#include <algorithm>
#include <map>
#include <utility>

namespace assets {
namespace {

uint32_t packed(const Rgba& c) {
    return uint32_t{to_byte(c.r)} << 16 | uint32_t{to_byte(c.g)} << 8 | to_byte(c.b);
}

Rgb8 unpacked(uint32_t colour) {
    return {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour)};
}

int distance(Rgb8 p, Rgb8 q) {
    const int r = p.r - q.r, g = p.g - q.g, b = p.b - q.b;
    return r * r + g * g + b * b;
}

}  // namespace

IndexedImage to_indexed(const Image& image, Rgb8 key) {
    const uint32_t key_colour = uint32_t{key.r} << 16 | uint32_t{key.g} << 8 | key.b;
    std::map<uint32_t, int> uses;
    for (const Rgba& pixel : image.pixels) {
        if (packed(pixel) != key_colour) ++uses[packed(pixel)];
    }
    // Most used first; among equals the lower colour value, so every run gives the same table.
    std::vector<std::pair<int, uint32_t>> by_use;
    for (const auto& [colour, count] : uses) by_use.emplace_back(-count, colour);
    std::sort(by_use.begin(), by_use.end());

    IndexedImage out;
    out.width = image.width;
    out.height = image.height;
    out.palette[0] = key;
    const size_t kept = std::min(by_use.size(), out.palette.size() - 1);
    for (size_t i = 0; i < kept; ++i) out.palette[i + 1] = unpacked(by_use[i].second);

    std::map<uint32_t, uint8_t> index_of{{key_colour, 0}};
    for (const auto& [colour, count] : uses) {
        const Rgb8 wanted = unpacked(colour);
        size_t best = 1;
        for (size_t i = 2; i <= kept; ++i) {
            if (distance(out.palette[i], wanted) < distance(out.palette[best], wanted)) best = i;
        }
        index_of[colour] = static_cast<uint8_t>(best);
    }
    out.indices.reserve(image.pixels.size());
    for (const Rgba& pixel : image.pixels) out.indices.push_back(index_of[packed(pixel)]);
    return out;
}

}  // namespace assets
