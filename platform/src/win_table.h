// The layer's own records of classes, windows and device contexts, shared by the platform sources; the
// system's window stays behind the opaque native one.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/src/handles.h"
#include "platform/src/native.h"
#include "platform/src/vocabulary.h"
#include "platform/src/win_surface.h"
#include "platform/types.h"

namespace platform {

struct Region;  // gdi_region_table.h
struct RegionDeleter {
    void operator()(Region* region) const;
};
using OwnedRegion = std::unique_ptr<Region, RegionDeleter>;

struct WindowClass {
    ATOM atom = 0;
    uint32_t style = 0;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HICON small_icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    std::string name;
};

struct Window {
    std::string class_name;
    WNDPROC procedure = nullptr;
    uint32_t style = 0;
    uint32_t ex_style = 0;
    std::string title;  // Windows-1252, as given
    // Top-level windows: the client area on the screen. Child windows: the rectangle in the parent's
    // client area.
    RECT rect{};
    HWND parent = 0;
    int32_t id = 0;
    bool visible = false;
    bool destroying = false;
    bool needs_paint = false;
    bool needs_erase = false;  // an invalidation asked for the background
    RECT update{};
    std::map<std::string, HANDLE> properties;
    std::vector<HWND> children;  // bottom of the z-order first
    PixelSurface surface;        // child windows: what painting drew
    SurfaceTexture texture;      // child windows: the surface as the compositor last uploaded it
    OwnedRegion region;          // the window region, in window coordinates; null: the whole rectangle
    int pixel_format = 0;        // 0 until set_pixel_format
    native::WindowRef native;    // top-level windows only, created when first needed
    HMENU menu = 0;              // top-level windows: the menu bar's menu
    HWND menu_bar = 0;           // top-level windows: the window showing it in the strip
    // Menu windows (the bar, popups) show over the whole drawable, strip included, and stay above every
    // other child.
    bool menu_layer = false;
};

struct DeviceContext {
    HWND window = 0;
};

struct WindowSystem {
    std::map<std::string, WindowClass> classes;
    ATOM next_atom = 0xC000;
    HandleTable<Window, HandleKind::Window> windows;
    HandleTable<DeviceContext, HandleKind::DeviceContext> device_contexts;
    HWND capture = 0;
    HWND foreground = 0;
};

// A window's client area in its own coordinates: (0, 0, width, height).
inline RECT client_of(const Window& window) {
    return RECT{0, 0, width_of(window.rect), height_of(window.rect)};
}

// The height of a top-level window's menu strip above its client area (0 without a menu bar).
int32_t menu_strip_height(const Window& window);
// A top-level window's whole rectangle on the screen, the native window's: its client area and the strip.
RECT frame_of(const Window& window);

// The layer's windows, classes and window device contexts.
WindowSystem& window_system();

// The window a live handle names, or null.
Window* find_window(HWND window);

// Adds a class under a name not yet taken; 0 when the name is taken or the class has no procedure.
ATOM add_window_class(const char* name, WindowClass entry);

// The live window a device context draws on, or null for a released context or a destroyed window.
Window* window_of_dc(HDC dc, HWND* handle = nullptr);

// The top-level window that holds a window (itself when it is top-level), or 0.
HWND top_level_of(HWND window);

// The window record of a native window id (0 when it is not one of ours), and the id of a top-level window
// (0 when it has no native window yet).
HWND window_from_native_id(uint32_t native_id);
uint32_t native_id_of(HWND window);

// Makes sure a top-level window has its native window (with its pixel format when one is set); false when
// the system refuses.
bool realise_native(HWND window);

// Replaces the native window with one made for the window's pixel format.
bool recreate_native(HWND window);
// Moves and sizes the native window (if there is one yet) to the window's frame.
void place_native(const Window& window);
// A point of a top-level window's native window in its client area (below the menu strip).
POINT client_point(HWND top, POINT point);

// The deepest visible window under a point of a top-level client area: a child takes the point inside its
// rectangle and, when it has a window region, inside that shape (the top-level itself when no child
// does); `local` receives the point in that window's client coordinates.
HWND window_at(HWND top, POINT point, POINT* local);
// Where a window's client area starts, in its top-level window's client coordinates.
POINT origin_in_top(HWND window);

// Forgets the device contexts of a window that is going away.
void drop_device_contexts(HWND window);

// The buffers a pixel format index grants (gl_format.cpp); null for 0 or an index never chosen.
const native::GlFormat* granted_format(int format);
// The class cursor and icon on the screen (win_cursor.cpp).
void apply_class_cursor(HWND window);
void apply_class_icon(HWND window);
// Drops a destroyed window's queued messages and timers (msg_queue.cpp).
void forget_window_messages(HWND window);

}  // namespace platform
