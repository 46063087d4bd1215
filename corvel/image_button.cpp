// HOVERBUTTONHANDLER: an image button's whole life in its five window properties: its three images in
// memory contexts, its hit region and its state (1 normal, 2 hover, 3 pressed).
#include "corvel/image_button.h"

#include <string>

#include "corvel/bitmap_region.h"
#include "corvel/state.h"
#include "platform/control.h"
#include "platform/gdi.h"
#include "platform/queue.h"
#include "platform/region.h"
#include "platform/window.h"

namespace corvel {
namespace {

using namespace platform;

constexpr HANDLE NORMAL = 1;
constexpr HANDLE HOVER = 2;
constexpr HANDLE PRESSED = 3;

constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint8_t kTolerance = 1;

std::string image_name(char letter) {
    return BMPTYPE + letter + ".BMP";
}

HBITMAP load_image_of(char letter, HPALETTE& PAL) {
    return LOADBMPFROMFILE(image_name(letter).c_str(), PAL);
}

// Keeps a loaded image, with its palette selected and realised, in a memory context stored under
// `property`. An image that could not be loaded gets no context, so its state paints nothing.
void keep_image(HWND WND, const char* property, HBITMAP BMP, HPALETTE PAL) {
    if (!BMP) return;
    const HDC MEMDC = create_compatible_dc(0);
    if (!MEMDC) {
        delete_object(PAL);
        delete_object(BMP);
        return;
    }
    select_object(MEMDC, BMP);
    select_palette(MEMDC, PAL, 0);
    realize_palette(MEMDC);
    set_prop(WND, property, MEMDC);
}

// The context goes with the bitmap and palette it holds: nobody else keeps their handles.
void release_image(HWND WND, const char* property) {
    if (const HDC MEMDC = get_prop(WND, property)) {
        const HGDIOBJ BMP = get_current_object(MEMDC, OBJ_BITMAP);
        const HGDIOBJ PAL = get_current_object(MEMDC, OBJ_PAL);
        delete_dc(MEMDC);
        delete_object(BMP);
        delete_object(PAL);
    }
    remove_prop(WND, property);
}

void create_button(HWND WND) {
    HPALETTE PAL = 0;
    const HBITMAP BMP = load_image_of('N', PAL);
    BITMAP BM = {};
    get_object(BMP, sizeof BM, &BM);
    RECT R = {};
    RECT R1 = {};
    get_window_rect(WND, &R);
    get_window_rect(get_parent(WND), &R1);
    // Without its normal image the button keeps the size it was created with.
    const int32_t width = BMP ? BM.bmWidth : R.right - R.left;
    const int32_t height = BMP ? BM.bmHeight : R.bottom - R.top;
    move_window(WND, R.left - R1.left - image_button_allowance.X, R.top - R1.top - image_button_allowance.Y, width,
                height, 0);
    keep_image(WND, NORMALBMP, BMP, PAL);
    for (const auto& [letter, property] : {std::make_pair('H', HOVERBMP), std::make_pair('P', PRESSBMP)}) {
        PAL = 0;
        const HBITMAP image = load_image_of(letter, PAL);
        keep_image(WND, property, image, PAL);
    }
    set_prop(WND, HOVERMODE, NORMAL);
    const std::string shape = image_name('N');
    if (const HRGN RGN = BITMAPTOREGION(shape.c_str(), kMagenta, kTolerance)) {
        set_window_rgn(WND, RGN, 0);
        set_prop(WND, BUTTONRGN, BITMAPTOREGION(shape.c_str(), kMagenta, kTolerance));
    }
}

void destroy_button(HWND WND) {
    remove_prop(WND, HOVERMODE);
    if (const HRGN region = get_prop(WND, BUTTONRGN)) delete_object(region);
    remove_prop(WND, BUTTONRGN);
    release_image(WND, PRESSBMP);
    release_image(WND, HOVERBMP);
    release_image(WND, NORMALBMP);
}

// Painting always validates the button, also when its state has no image to show: an update left
// pending would bring the paint message back without end.
void paint_button(HWND WND) {
    RECT R = {};
    get_window_rect(WND, &R);
    HDC image = 0;
    switch (get_prop(WND, HOVERMODE)) {
        case NORMAL:
            image = get_prop(WND, NORMALBMP);
            break;
        case HOVER:
            image = get_prop(WND, HOVERBMP);
            break;
        case PRESSED:
            image = get_prop(WND, PRESSBMP);
            break;
        default:
            break;
    }
    PAINTSTRUCT PS = {};
    begin_paint(WND, &PS);
    if (image) bit_blt(PS.hdc, 0, 0, R.right - R.left, R.bottom - R.top, image, 0, 0, SRCCOPY);
    end_paint(WND, &PS);
}

void show_state(HWND WND, HANDLE state) {
    set_prop(WND, HOVERMODE, state);
    invalidate_rect(WND, nullptr, 0);
}

void mouse_moved(HWND WND, WPARAM WPARAM, LPARAM LPARAM) {
    const HRGN region = get_prop(WND, BUTTONRGN);
    const HANDLE HOVERSTATE = get_prop(WND, HOVERMODE);
    if (!region || !HOVERSTATE) return;
    // Positions are read unsigned: a captured cursor left of or above the button lies far outside.
    const auto x = static_cast<int32_t>(static_cast<uint32_t>(LPARAM) & 0xFFFF);
    const auto y = static_cast<int32_t>(static_cast<uint32_t>(LPARAM) >> 16);
    if (pt_in_region(region, x, y)) {
        if (HOVERSTATE != NORMAL) return;
        set_capture(WND);
        show_state(WND, (WPARAM & (MK_LBUTTON | MK_RBUTTON)) ? PRESSED : HOVER);
    } else {
        release_capture();
        show_state(WND, NORMAL);
    }
}

void left_released(HWND WND) {
    if (get_prop(WND, HOVERMODE) == PRESSED) post_message(get_parent(WND), WM_COMMAND, get_dlg_ctrl_id(WND), 0);
    release_capture();
    show_state(WND, NORMAL);
}

}  // namespace

LRESULT HOVERBUTTONHANDLER(HWND WND, int32_t IMSG, WPARAM WPARAM, LPARAM LPARAM) {
    switch (IMSG) {
        case WM_CREATE:
            create_button(WND);
            return 0;
        case WM_DESTROY:
            destroy_button(WND);
            return 0;
        case WM_PAINT:
            paint_button(WND);
            return 0;
        case WM_MOUSEMOVE:
            mouse_moved(WND, WPARAM, LPARAM);
            return 0;
        case WM_LBUTTONDOWN:
            set_capture(WND);
            show_state(WND, PRESSED);
            return 0;
        case WM_LBUTTONUP:
            left_released(WND);
            return 0;
        default:
            return def_window_proc(WND, IMSG, WPARAM, LPARAM);
    }
}

}  // namespace corvel
