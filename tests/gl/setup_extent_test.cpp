// The 2D set-up for window sizes near the limits of 32-bit integers: the projection is formed from the
// true products of the size, never from a product that wrapped around.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "corvel/setup.h"
#include "corvel/state.h"
#include "tests/support/gl/gl_context.h"

using namespace corvel;

namespace {

class SetupExtent : public gltest::GLTest {
protected:
    void TearDown() override {
        WIDTH = 800;
        HEIGHT = 600;
        GLTest::TearDown();
    }
};

TEST_F(SetupExtent, TwoDimensionalSetUpOfAHugeHeight) {
    struct Case {
        int32_t width, height;
        double half_height;
        float offx, offy;
    };
    const Case cases[] = {
        // 2 * HEIGHT is 3,000,000,000 and 4,294,967,294: both past the largest 32-bit integer.
        {1000000000, 1500000000, 3.0, static_cast<float>(1 - 2.05), static_cast<float>(1 - 1.45)},
        {1, INT32_MAX, 2.0 * INT32_MAX, static_cast<float>(INT32_MAX - 2.05), static_cast<float>(INT32_MAX - 1.45)},
        {INT32_MAX, INT32_MAX, 2.0, static_cast<float>(1 - 2.05), static_cast<float>(1 - 1.45)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-2, 2, -c.half_height, c.half_height, -2, 2);
        const gltest::Matrix expected = matrix(GL_PROJECTION_MATRIX);
        WIDTH = c.width;
        HEIGHT = c.height;
        OPENGL_I2D(1, 0, 0, 0);
        EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), expected);
        EXPECT_EQ(OFFX, c.offx);
        EXPECT_EQ(OFFY, c.offy);
    }
}

}  // namespace
