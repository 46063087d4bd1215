// Child windows over a real GL frame, read back after swap_buffers: shapes, rectangles, hidden children,
// z-order, clipping to the parent, uploads only after a change, textures that follow their context.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/region.h"
#include "tests/support/gl/composite_window.h"
#include "tests/support/rounded_region.h"

using namespace composite;
using testshape::rounded_region;

namespace {

constexpr uint32_t kFrame = 0x2040C0;  // what the GL frame is cleared to
constexpr uint32_t kFace = 0x30D050;   // a child's paint
constexpr uint32_t kMagenta = 0xFF00FF;

bool in_rect(int32_t x, int32_t y, const RECT& r) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Every pixel of the frame is the child's colour inside `shown` and the frame's colour elsewhere.
void expect_only(const std::vector<uint32_t>& frame, const std::vector<RECT>& shown, uint32_t colour) {
    int wrong = 0;
    for (int32_t y = 0; y < CompositeTest::kHeight; ++y) {
        for (int32_t x = 0; x < CompositeTest::kWidth; ++x) {
            bool inside = false;
            for (const RECT& r : shown) inside = inside || in_rect(x, y, r);
            const uint32_t expected = inside ? colour : kFrame;
            if (frame[static_cast<size_t>(y) * CompositeTest::kWidth + x] != expected && ++wrong <= 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex
                              << frame[static_cast<size_t>(y) * CompositeTest::kWidth + x] << ", not " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

using Composite = CompositeTest;

TEST_F(Composite, AChildWithARegionShowsOnlyInsideItsShape) {
    const HWND button = child(RECT{50, 20, 90, 60}, kFace);
    // The corners outside the shape hold magenta, as a button's bitmap does where it is transparent.
    PixelSurface& surface = find_window(button)->surface;
    surface.fill(RECT{0, 0, 8, 8}, kMagenta);
    surface.fill(RECT{32, 32, 40, 40}, kMagenta);
    ASSERT_EQ(set_window_rgn(button, rounded_region(), 0), 1);
    present(kFrame);
    const std::vector<uint32_t> shown = frame();
    // In frame coordinates: the two bands of the shape, moved to the child's place.
    expect_only(shown, {RECT{58, 20, 82, 60}, RECT{50, 28, 90, 52}}, kFace);
    EXPECT_EQ(at(shown, 50, 20), kFrame);  // the square corner stays the GL frame's
    EXPECT_EQ(at(shown, 70, 40), kFace);
}

TEST_F(Composite, AChildWithoutARegionShowsItsWholeRectangle) {
    child(RECT{10, 15, 43, 38}, kFace);
    present(kFrame);
    expect_only(frame(), {RECT{10, 15, 43, 38}}, kFace);
}

TEST_F(Composite, AChildShowsNothingUntilItIsPainted) {
    const HWND window =
        create_window_ex(0, "CompositeTest", "", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, top_, 0, 0, nullptr);
    present(kFrame);
    expect_only(frame(), {}, kFace);  // no black square before its first paint
    paint(window, kFace);
    present(kFrame);
    expect_only(frame(), {RECT{10, 10, 50, 50}}, kFace);
}

TEST_F(Composite, HiddenChildrenShowNothingNorDoTheirChildren) {
    const HWND panel = child(RECT{10, 10, 110, 90}, kFace);
    child(RECT{5, 5, 25, 25}, 0xFFFFFF, panel);
    show_window(panel, SW_HIDE);
    present(kFrame);
    expect_only(frame(), {}, kFace);
    show_window(panel, SW_SHOW);
    present(kFrame);
    const std::vector<uint32_t> shown = frame();
    EXPECT_EQ(at(shown, 20, 20), 0xFFFFFFu);
    EXPECT_EQ(at(shown, 50, 50), kFace);
}

TEST_F(Composite, LaterChildrenAreDrawnAboveEarlierOnes) {
    child(RECT{10, 10, 60, 60}, 0xFF0000);
    child(RECT{40, 40, 100, 100}, 0x00FF00);
    present(kFrame);
    const std::vector<uint32_t> shown = frame();
    EXPECT_EQ(at(shown, 20, 20), 0xFF0000u);
    EXPECT_EQ(at(shown, 50, 50), 0x00FF00u);  // where the two overlap
    EXPECT_EQ(at(shown, 59, 59), 0x00FF00u);
    EXPECT_EQ(at(shown, 90, 90), 0x00FF00u);
    EXPECT_EQ(at(shown, 70, 20), kFrame);
}

TEST_F(Composite, AChildOfAChildIsClippedToItsParent) {
    const HWND panel = child(RECT{20, 20, 80, 70}, kFace);
    child(RECT{40, 30, 120, 80}, 0xFFFFFF, panel);  // reaches past the panel's right and bottom edges
    present(kFrame);
    const std::vector<uint32_t> shown = frame();
    EXPECT_EQ(at(shown, 60, 50), 0xFFFFFFu);
    EXPECT_EQ(at(shown, 79, 69), 0xFFFFFFu);
    EXPECT_EQ(at(shown, 80, 60), kFrame);
    EXPECT_EQ(at(shown, 70, 70), kFrame);
    EXPECT_EQ(at(shown, 30, 30), kFace);
}

TEST_F(Composite, AMovedChildShowsAtItsNewPlace) {
    const HWND moving = child(RECT{10, 10, 30, 30}, kFace);
    present(kFrame);
    move_window(moving, 100, 60, 30, 40, 0);
    paint(moving, 0xFFFFFF);
    present(kFrame);
    expect_only(frame(), {RECT{100, 60, 130, 100}}, 0xFFFFFF);
}

TEST_F(Composite, TheSurfaceIsUploadedOnlyWhenItsVersionMovesOn) {
    const HWND window = child(RECT{10, 10, 50, 50}, 0xFF0000);
    present(kFrame);
    EXPECT_EQ(at(frame(), 20, 20), 0xFF0000u);
    PixelSurface& surface = find_window(window)->surface;
    // Pixels changed behind the surface's back are not seen: the texture was not uploaded again.
    for (uint32_t& pixel : surface.pixels) pixel = 0x0000FF;
    present(kFrame);
    EXPECT_EQ(at(frame(), 20, 20), 0xFF0000u);
    ++surface.version;
    present(kFrame);
    EXPECT_EQ(at(frame(), 20, 20), 0x0000FFu);
}

TEST_F(Composite, ANewContextGetsTexturesOfItsOwn) {
    const HWND window = child(RECT{10, 10, 50, 50}, kFace);
    present(kFrame);
    const uint32_t first = find_window(window)->texture.name;
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(glIsTexture(first));

    wgl_make_current(0, 0);
    wgl_delete_context(context_);
    context_ = wgl_create_context(dc_);
    ASSERT_NE(context_, 0u);
    ASSERT_EQ(wgl_make_current(dc_, context_), 1);
    // The host's first texture in the new context may well get the name the old context gave the child.
    GLuint host_texture = 0;
    glGenTextures(1, &host_texture);
    glBindTexture(GL_TEXTURE_2D, host_texture);
    const uint32_t host_texel = 0xFF123456;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &host_texel);
    present(kFrame);
    expect_only(frame(), {RECT{10, 10, 50, 50}}, kFace);
    EXPECT_NE(find_window(window)->texture.name, host_texture);
    uint32_t texel = 0;
    glBindTexture(GL_TEXTURE_2D, host_texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &texel);
    EXPECT_EQ(texel, host_texel);
}

TEST_F(Composite, ADestroyedChildTakesItsTextureAlong) {
    const HWND window = child(RECT{10, 10, 50, 50}, kFace);
    present(kFrame);
    const uint32_t name = find_window(window)->texture.name;
    ASSERT_TRUE(glIsTexture(name));
    destroy_window(window);
    EXPECT_FALSE(glIsTexture(name));
    present(kFrame);
    expect_only(frame(), {}, kFace);
}

TEST_F(Composite, PresentingAnotherWindowDrawsNothingIntoTheCurrentOne) {
    const HWND other = create_window_ex(0, "CompositeTest", "other", WS_POPUP | WS_VISIBLE, 300, 40, kWidth, kHeight, 0,
                                        0, 0, nullptr);
    const HDC other_dc = get_dc(other);
    PIXELFORMATDESCRIPTOR request{};
    request.dwFlags = PFD_DOUBLEBUFFER;
    request.cColorBits = 24;
    ASSERT_EQ(set_pixel_format(other_dc, choose_pixel_format(other_dc, &request), &request), 1);
    const HWND other_child =
        create_window_ex(0, "CompositeTest", "", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, other, 0, 0, nullptr);
    paint(other_child, kFace);
    // This window's frame is drawn but not presented; the other window is presented meanwhile.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(swap_buffers(other_dc), 1);
    const std::vector<uint32_t> shown = frame();
    EXPECT_EQ(at(shown, 20, 20), 0u);
    EXPECT_EQ(at(shown, 0, 0), 0u);
    destroy_window(other);
}

}  // namespace
