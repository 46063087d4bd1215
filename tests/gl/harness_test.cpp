// The GL harness itself: a real Mesa context whose vertices and pixels can be read back.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/gl/feedback.h"
#include "tests/support/gl/gl_context.h"

using gltest::GLTest;

// Immediate-mode glBegin/glEnd must raise no error; a core-profile context would reject it with
// GL_INVALID_OPERATION.
TEST_F(GLTest, ContextIsSoftwareMesaWithCompatibilityProfile) {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(std::strstr(renderer, "llvmpipe"), nullptr) << renderer;
    glBegin(GL_POINTS);
    glVertex3f(0, 0, 0);
    glEnd();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLTest, FeedbackReportsWindowCoordinatesAndTexCoords) {
    const auto primitives = gltest::capture_feedback([] {
        glBegin(GL_POINTS);
        glTexCoord2f(0.25f, 0.75f);
        glVertex3f(0.5f, -0.5f, 0.0f);
        glEnd();
    });
    ASSERT_EQ(primitives.size(), 1u);
    ASSERT_EQ(primitives[0].token, static_cast<GLenum>(GL_POINT_TOKEN));
    const auto& v = primitives[0].vertices[0];
    // With a viewport spanning the whole window, x 0.5 maps to (0.5 + 1) / 2 = 0.75 of the width
    // and y -0.5 to 0.25 of the height.
    EXPECT_FLOAT_EQ(v.x, 0.75f * kWidth);
    EXPECT_FLOAT_EQ(v.y, 0.25f * kHeight);
    EXPECT_FLOAT_EQ(v.s, 0.25f);
    EXPECT_FLOAT_EQ(v.t, 0.75f);
}

// Pixel (10, 10) is read back after a red clear, so its first three bytes must be red 255, green 0
// and blue 0.
TEST_F(GLTest, ClearedPixelsReadBack) {
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto pixels = read_pixels(10, 10, 1, 1);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
    EXPECT_EQ(pixels[2], 0);
}
