// Image buttons without a display: placement and size from the normal image, the hit region cut by
// magenta, the state table driven by mouse messages, the command posted to the parent, painting read back
// from the button's surface, and release of everything on destruction.
#include "corvel/image_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvel/state.h"
#include "corvel/window.h"
#include "platform/gdi.h"
#include "platform/queue.h"
#include "platform/region.h"
#include "platform/testing/testing.h"
#include "platform/window.h"
#include "tests/support/image_files.h"
#include "tests/support/messages.h"
#include "tests/support/region_rects.h"
#include "tests/support/stderr_lines.h"
#include "tests/support/temp_dir.h"

using namespace corvel;
using namespace platform;
using imagetest::Bytes;

namespace {

constexpr int32_t kId = 42;
constexpr int32_t kWidth = 8;
constexpr int32_t kHeight = 6;

struct Colour {
    uint8_t red, green, blue;
    COLORREF ref() const { return uint32_t{blue} << 16 | uint32_t{green} << 8 | red; }
};
const Colour kMagenta{255, 0, 255};
const Colour kNormal{200, 30, 30};
const Colour kHover{30, 200, 30};
const Colour kPressed{30, 30, 200};

// The normal image is magenta in its left column and its bottom-right pixel; the others are plain.
bool magenta_at(int32_t x, int32_t y) {
    return x == 0 || (x == kWidth - 1 && y == kHeight - 1);
}

Bytes image(Colour colour, bool cut) {
    return imagetest::bmp_file(kWidth, kHeight, 24, imagetest::bmp_rows(kWidth, kHeight, 3, [&](int x, int row) {
                                   const Colour c = cut && magenta_at(x, kHeight - 1 - row) ? kMagenta : colour;
                                   return Bytes{c.blue, c.green, c.red};
                               }));
}

LRESULT quiet_parent(HWND window, int32_t message, WPARAM wparam, LPARAM lparam) {
    return message == WM_PAINT ? def_window_proc(window, message, wparam, lparam) : 0;
}

class ImageButton : public ::testing::Test {
protected:
    void SetUp() override {
        BMPTYPE = "Play";
        ASSERT_TRUE(WINDOWREGISTER());
        WNDCLASS parent_class = {};
        parent_class.lpfnWndProc = quiet_parent;
        parent_class.lpszClassName = "ButtonParent";
        register_class(&parent_class);
        // A hidden top-level window at a screen position of its own: no display is needed.
        parent = create_window_ex(0, "ButtonParent", "", WS_POPUP, 40, 30, 300, 200, 0, 0, 0, nullptr);
        ASSERT_NE(parent, 0u);
    }

    void TearDown() override {
        destroy_window(parent);
        unregister_class("ButtonParent", 0);
        unregister_class("GLWindow", 0);
        unregister_class(SZHOVERCLASS, 0);
        BMPTYPE.clear();
        EXPECT_EQ(platform::testing::live_objects(), before);
        testqueue::drain_messages();
    }

    void write_images(const std::string& prefix, bool normal = true, bool hover = true, bool pressed = true) {
        if (normal) dir.write(prefix + "N.BMP", image(kNormal, true));
        if (hover) dir.write(prefix + "H.BMP", image(kHover, false));
        if (pressed) dir.write(prefix + "P.BMP", image(kPressed, false));
    }

    // A button created at client (103, 119) of the parent, 10 x 10.
    HWND create_button() {
        return create_window_ex(0, SZHOVERCLASS, "", WS_CHILD | WS_VISIBLE, 103, 119, 10, 10, parent, kId, 0, nullptr);
    }

    HANDLE state() const { return get_prop(button, HOVERMODE); }

    void send(int32_t message, WPARAM keys, int32_t x, int32_t y) {
        send_message(button, message, keys, MAKELPARAM(x, y));
    }

    // The commands posted to the parent since the last look.
    std::vector<MSG> commands() { return testqueue::drain_messages({parent, WM_COMMAND, WM_COMMAND}); }

    // Paints the button as its update requires and reads the pixel back from its surface.
    COLORREF painted(int32_t x, int32_t y) {
        update_window(button);
        const HDC dc = get_dc(button);
        const COLORREF colour = get_pixel(dc, x, y);
        release_dc(button, dc);
        return colour;
    }

    // The button's outer rectangle relative to its parent's: left, top, width, height.
    RECT placement() const {
        RECT outer = {};
        RECT parent_outer = {};
        get_window_rect(button, &outer);
        get_window_rect(parent, &parent_outer);
        return RECT{outer.left - parent_outer.left, outer.top - parent_outer.top, outer.right - outer.left,
                    outer.bottom - outer.top};
    }

    bool paint_pending() {
        MSG msg;
        return peek_message(&msg, button, WM_PAINT, WM_PAINT, PM_NOREMOVE) != 0;
    }

    platform::testing::LiveObjects before = platform::testing::live_objects();
    imagetest::TempDir dir;
    // The images are looked for from the current folder.
    imagetest::CurrentFolder in_dir{dir.path("")};
    HWND parent = 0;
    HWND button = 0;
};

TEST_F(ImageButton, TakesTheNormalImagesSizeAtThePlaceAllowedFor) {
    write_images("Play");
    button = create_button();
    ASSERT_NE(button, 0u);
    EXPECT_EQ(placement(), (RECT{100, 100, kWidth, kHeight}));
}

TEST_F(ImageButton, KeepsItsImagesRegionAndStateInFiveProperties) {
    write_images("Play");
    button = create_button();
    EXPECT_EQ(state(), 1u);
    for (const char* property : {NORMALBMP, HOVERBMP, PRESSBMP}) {
        SCOPED_TRACE(property);
        const HDC dc = get_prop(button, property);
        BITMAP record = {};
        ASSERT_NE(get_object(get_current_object(dc, OBJ_BITMAP), sizeof record, &record), 0);
        EXPECT_EQ(record.bmWidth, kWidth);
        EXPECT_EQ(record.bmHeight, kHeight);
        EXPECT_EQ(get_palette_entries(get_current_object(dc, OBJ_PAL), 0, 0, nullptr), 256u);  // halftone
    }
    const HRGN hit = get_prop(button, BUTTONRGN);
    ASSERT_NE(hit, 0u);
    // The window has a copy of its own as its shape.
    const HRGN shape = create_rect_rgn(0, 0, 0, 0);
    EXPECT_EQ(get_window_rgn(button, shape), COMPLEXREGION);
    EXPECT_EQ(combine_rgn(shape, shape, hit, RGN_XOR), NULLREGION);
    delete_object(shape);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) EXPECT_EQ(pt_in_region(hit, x, y) == 0, magenta_at(x, y)) << x << "," << y;
    }
}

TEST_F(ImageButton, HoverPressReleaseClicksOnce) {
    write_images("Play");
    button = create_button();
    std::vector<HANDLE> states = {state()};
    send(WM_MOUSEMOVE, 0, 3, 2);
    states.push_back(state());
    EXPECT_EQ(get_capture(), button);
    send(WM_LBUTTONDOWN, MK_LBUTTON, 3, 2);
    states.push_back(state());
    send(WM_LBUTTONUP, 0, 3, 2);
    states.push_back(state());
    EXPECT_EQ(states, (std::vector<HANDLE>{1, 2, 3, 1}));
    EXPECT_EQ(get_capture(), 0u);
    const std::vector<MSG> posted = commands();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].hwnd, parent);
    EXPECT_EQ(posted[0].wParam, kId);
    EXPECT_EQ(posted[0].lParam, 0);
}

TEST_F(ImageButton, PressDraggedOutCancelsTheClick) {
    write_images("Play");
    button = create_button();
    send(WM_LBUTTONDOWN, MK_LBUTTON, 3, 2);
    EXPECT_EQ(state(), 3u);
    EXPECT_EQ(get_capture(), button);
    send(WM_MOUSEMOVE, MK_LBUTTON, 3, 2);  // still inside: nothing changes
    EXPECT_EQ(state(), 3u);
    send(WM_MOUSEMOVE, MK_LBUTTON, -20, 2);  // captured, left of the button
    EXPECT_EQ(state(), 1u);
    EXPECT_EQ(get_capture(), 0u);
    send(WM_LBUTTONUP, 0, -20, 2);
    EXPECT_EQ(state(), 1u);
    EXPECT_TRUE(commands().empty());
}

TEST_F(ImageButton, RightDragShowsPressedAndPostsNothing) {
    write_images("Play");
    button = create_button();
    send(WM_MOUSEMOVE, MK_RBUTTON, 4, 4);
    EXPECT_EQ(state(), 3u);
    EXPECT_EQ(get_capture(), button);
    send(WM_RBUTTONUP, 0, 4, 4);
    EXPECT_EQ(state(), 3u);
    send(WM_MOUSEMOVE, 0, 5, 5);
    EXPECT_EQ(state(), 3u);
    send(WM_MOUSEMOVE, 0, 50, 50);
    EXPECT_EQ(state(), 1u);
    EXPECT_TRUE(commands().empty());
}

TEST_F(ImageButton, MagentaPixelIsOutsideTheHitRegion) {
    write_images("Play");
    button = create_button();
    send(WM_MOUSEMOVE, 0, 4, 1);
    EXPECT_EQ(state(), 2u);
    send(WM_MOUSEMOVE, 0, kWidth - 1, kHeight - 1);
    EXPECT_EQ(state(), 1u);
    EXPECT_EQ(get_capture(), 0u);
    send(WM_MOUSEMOVE, 0, 0, 3);
    EXPECT_EQ(state(), 1u);
}

TEST_F(ImageButton, PaintsTheImageOfItsState) {
    write_images("Play");
    button = create_button();
    EXPECT_EQ(painted(3, 2), kNormal.ref());
    EXPECT_EQ(painted(0, 0), kMagenta.ref());  // the image is copied whole; the shape clips it
    send(WM_MOUSEMOVE, 0, 3, 2);
    EXPECT_EQ(painted(3, 2), kHover.ref());
    send(WM_LBUTTONDOWN, MK_LBUTTON, 3, 2);
    EXPECT_EQ(painted(3, 2), kPressed.ref());
    send(WM_LBUTTONUP, 0, 3, 2);
    EXPECT_EQ(painted(3, 2), kNormal.ref());
    EXPECT_FALSE(paint_pending());
}

TEST_F(ImageButton, EmptyTypeNamesTheImagesByTheirLetterAlone) {
    BMPTYPE.clear();
    write_images("");
    button = create_button();
    EXPECT_NE(get_prop(button, BUTTONRGN), 0u);
    EXPECT_EQ(painted(3, 2), kNormal.ref());
}

TEST_F(ImageButton, DestructionRemovesEveryPropertyAndReleasesEverything) {
    write_images("Play");
    button = create_button();
    send_message(button, WM_DESTROY, 0, 0);
    for (const char* property : {NORMALBMP, HOVERBMP, PRESSBMP, BUTTONRGN, HOVERMODE}) {
        EXPECT_EQ(get_prop(button, property), 0u) << property;
    }
    // Only the window's own shape is left, and it goes with the window.
    EXPECT_EQ(platform::testing::live_objects(), before);
    destroy_window(button);
    EXPECT_EQ(platform::testing::live_objects(), before);
}

TEST_F(ImageButton, WithoutItsNormalImageItKeepsItsSizeAndIgnoresMotion) {
    write_images("Play", false, true, true);
    button = create_button();
    EXPECT_EQ(placement(), (RECT{100, 100, 10, 10}));
    EXPECT_EQ(get_prop(button, NORMALBMP), 0u);
    EXPECT_EQ(get_prop(button, BUTTONRGN), 0u);
    const HRGN shape = create_rect_rgn(0, 0, 0, 0);
    EXPECT_EQ(get_window_rgn(button, shape), RGN_ERROR);
    delete_object(shape);
    // Nothing is painted in the normal state, yet the paint is done with.
    EXPECT_EQ(painted(3, 2), CLR_INVALID);
    EXPECT_FALSE(paint_pending());
    send(WM_MOUSEMOVE, 0, 3, 2);
    EXPECT_EQ(state(), 1u);
    // Pressing and releasing still show the pressed image and click.
    send(WM_LBUTTONDOWN, MK_LBUTTON, 3, 2);
    EXPECT_EQ(painted(3, 2), kPressed.ref());
    send(WM_LBUTTONUP, 0, 3, 2);
    EXPECT_EQ(commands().size(), 1u);
}

TEST_F(ImageButton, EachImageItCannotFindIsNamedOnceOnStandardError) {
    write_images("Look", true, false, false);
    const std::vector<std::string> lines = imagetest::stderr_lines([&] {
        // The normal image is looked for three times: for the picture and for the two regions.
        button = create_button();
        // Buttons of one type share their images, and the person has heard of them already.
        create_button();
        BMPTYPE = "Look";
        create_button();
    });
    const std::string folder = imagetest::CurrentFolder::name();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         imagetest::missing_line("PlayN.BMP", folder), imagetest::missing_line("PlayH.BMP", folder),
                         imagetest::missing_line("PlayP.BMP", folder), imagetest::missing_line("LookH.BMP", folder),
                         imagetest::missing_line("LookP.BMP", folder)}));
}

TEST_F(ImageButton, AStateWithoutItsImagePaintsNothing) {
    write_images("Play", true, false, true);
    button = create_button();
    EXPECT_EQ(get_prop(button, HOVERBMP), 0u);
    EXPECT_EQ(painted(3, 2), kNormal.ref());
    send(WM_MOUSEMOVE, 0, 3, 2);
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(painted(3, 2), kNormal.ref());  // what was there stays
    EXPECT_FALSE(paint_pending());
    send(WM_LBUTTONDOWN, MK_LBUTTON, 3, 2);
    EXPECT_EQ(painted(3, 2), kPressed.ref());
}

}  // namespace
