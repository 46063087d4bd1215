// Where windows are: rectangles, moving and resizing, parents, coordinates between a child and the
// screen, and which window a point of a top-level client area falls on.
#include <algorithm>

#include "platform/src/gdi_region_table.h"
#include "platform/src/menu_hooks.h"
#include "platform/src/win_table.h"
#include "platform/window.h"

namespace platform {
namespace {

// A visible child takes a point (in its parent's client coordinates) inside its rectangle and, when it
// has a window region, inside that shape; elsewhere the point falls through to what lies below.
bool child_takes(const Window& child, POINT point) {
    if (!child.visible || !contains(child.rect, point)) return false;
    const POINT inside = point - corner_of(child.rect);
    return !child.region || child.region->contains(inside.X, inside.Y);
}

}  // namespace

POINT origin_in_top(HWND window) {
    POINT origin{0, 0};
    for (Window* record = find_window(window); record && record->parent; record = find_window(record->parent)) {
        origin = origin + corner_of(record->rect);
    }
    return origin;
}

HWND window_at(HWND top, POINT point, POINT* local) {
    HWND hit = top;
    POINT inside = point;
    for (bool descended = true; descended;) {
        descended = false;
        const Window* record = find_window(hit);
        if (!record) break;
        // Later children lie above earlier ones.
        for (auto child = record->children.rbegin(); child != record->children.rend(); ++child) {
            const Window* candidate = find_window(*child);
            if (!candidate || !child_takes(*candidate, inside)) continue;
            inside = inside - corner_of(candidate->rect);
            hit = *child;
            descended = true;
            break;
        }
    }
    if (local) *local = inside;
    return hit;
}

int32_t get_client_rect(HWND handle, RECT* rect) {
    Window* window = find_window(handle);
    if (!window || !rect) return 0;
    *rect = client_of(*window);
    return 1;
}

RECT frame_of(const Window& window) {
    RECT frame = window.rect;
    if (!window.parent) frame.top -= menu_strip_height(window);
    return frame;
}

int32_t get_window_rect(HWND handle, RECT* rect) {
    Window* window = find_window(handle);
    if (!window || !rect) return 0;
    if (!window->parent) {
        *rect = frame_of(*window);
        return 1;
    }
    POINT corner{0, 0};
    client_to_screen(handle, &corner);
    *rect = RECT{corner.X, corner.Y, corner.X + width_of(window->rect), corner.Y + height_of(window->rect)};
    return 1;
}

// A top-level window's rectangle is its frame: with a menu bar, the client area lies below the strip.
int32_t move_window(HWND handle, int32_t x, int32_t y, int32_t width, int32_t height, int32_t repaint) {
    Window* window = find_window(handle);
    if (!window) return 0;
    const int32_t strip = window->parent ? 0 : menu_strip_height(*window);
    window->rect = RECT{x, y + strip, x + std::max(0, width), y + std::max(strip, height)};
    if (window->parent) {
        window->surface.fit(width_of(window->rect), height_of(window->rect));
    } else {
        place_native(*window);
        fit_menu_bar(handle);
    }
    if (repaint) invalidate_rect(handle, nullptr, 1);
    return 1;
}

HWND get_parent(HWND handle) {
    Window* window = find_window(handle);
    return window ? window->parent : 0;
}

int32_t client_to_screen(HWND handle, POINT* point) {
    const HWND top = top_level_of(handle);
    Window* top_window = find_window(top);
    if (!top_window || !point) return 0;
    *point = *point + corner_of(top_window->rect) + origin_in_top(handle);
    return 1;
}

}  // namespace platform
