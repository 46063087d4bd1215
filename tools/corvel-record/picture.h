// One recorded frame: 8-bit R, G, B, rows from the top, as image files store them.
#pragma once

#include <cstdint>
#include <vector>

namespace record {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3 bytes
};

}  // namespace record
