/*
 * Reads a width-by-height block from the bottom-left of the back buffer, then reverses the row
 * order so the top row comes first and masks each word down to 0x00RRGGBB.
 */
#include "tests/support/gl/presented.h"

#include <GL/gl.h>

#include <cstddef>

namespace gltest {

std::vector<uint32_t> presented_rows(int32_t width, int32_t height) {
    std::vector<uint32_t> bottom_up(static_cast<size_t>(width) * height);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // With GL_BGRA and GL_UNSIGNED_INT_8_8_8_8_REV, each word holds blue in the low byte and alpha
    // in the top byte, so masking with 0xFFFFFF leaves 0x00RRGGBB.
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, bottom_up.data());
    std::vector<uint32_t> top_down(bottom_up.size());
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t x = 0; x < width; ++x) {
            top_down[static_cast<size_t>(row) * width + x] =
                bottom_up[static_cast<size_t>(height - 1 - row) * width + x] & 0xFFFFFF;
        }
    }
    return top_down;
}

}  // namespace gltest
