// Fixture for the tests of what a top-level window shows: a real window of the layer with its own GL
// context, child windows whose surfaces the test paints, and the frame read back after swap_buffers.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gl_context.h"
#include "platform/queue.h"
#include "platform/src/win_table.h"
#include "platform/window.h"
#include "platform/src/win_table.h"
#include "tests/support/gl/presented.h"
#include "tests/support/gl/settle.h"
#include "tests/support/window_classes.h"

namespace composite {

using namespace platform;

class CompositeTest : public ::testing::Test {
public:
    static constexpr int32_t kWidth = 160;
    static constexpr int32_t kHeight = 120;

protected:
    void SetUp() override {
        ASSERT_TRUE(testclass::registered("CompositeTest", testclass::plain_procedure));
        top_ = create_window_ex(0, "CompositeTest", "composite", WS_POPUP | WS_VISIBLE, 40, 40, kWidth, kHeight, 0, 0,
                                0, nullptr);
        ASSERT_NE(top_, 0u);
        before_pixel_format();
        dc_ = get_dc(top_);
        PIXELFORMATDESCRIPTOR request{};
        request.nSize = sizeof request;
        request.nVersion = 1;
        request.dwFlags = PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
        request.cColorBits = 24;
        request.cAlphaBits = 8;
        request.cDepthBits = 24;
        request.cStencilBits = 8;
        const int32_t format = choose_pixel_format(dc_, &request);
        ASSERT_NE(format, 0);
        ASSERT_EQ(set_pixel_format(dc_, format, &request), 1);
        context_ = wgl_create_context(dc_);
        ASSERT_NE(context_, 0u);
        ASSERT_EQ(wgl_make_current(dc_, context_), 1);
        settle();
    }

    void TearDown() override {
        destroy_window(top_);
        wgl_make_current(0, 0);
        wgl_delete_context(context_);
        settle();
    }

    // Runs once the window exists, before its pixel format makes its SDL window.
    virtual void before_pixel_format() {}

    // Lets the X server's answers arrive and handles every message they caused.
    static void settle() { testqueue::settle(); }

    // A visible child window (of the top-level window unless a parent is given) painted in one colour.
    HWND child(RECT rect, uint32_t colour, HWND parent = 0) const {
        const HWND made =
            create_window_ex(0, "CompositeTest", "", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, parent ? parent : top_, 0, 0, nullptr);
        EXPECT_NE(made, 0u);
        paint(made, colour);
        return made;
    }

    // Paints a window's whole surface in one colour (0x00RRGGBB), as a painter would.
    static void paint(HWND window, uint32_t colour) {
        PixelSurface& surface = find_window(window)->surface;
        surface.fill(RECT{0, 0, surface.width, surface.height}, colour);
    }

    // Clears the frame to a colour (0x00RRGGBB) and presents it through the layer.
    void present(uint32_t clear_colour) const {
        glClearColor(((clear_colour >> 16) & 0xFF) / 255.0f, ((clear_colour >> 8) & 0xFF) / 255.0f,
                     (clear_colour & 0xFF) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_EQ(swap_buffers(dc_), 1);
    }

    // The presented frame as 0x00RRGGBB words, top row first, in client coordinates.
    static std::vector<uint32_t> frame() { return gltest::presented_rows(kWidth, kHeight); }

    static uint32_t at(const std::vector<uint32_t>& pixels, int32_t x, int32_t y) {
        return pixels[static_cast<size_t>(y) * kWidth + x];
    }

    HWND top_ = 0;
    HDC dc_ = 0;
    HGLRC context_ = 0;
};

}  // namespace composite
