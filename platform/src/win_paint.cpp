// Device contexts of windows and the paint cycle: invalidation gathers an update rectangle, WM_PAINT
// comes for it (queue or update_window), begin_paint erases, validates and hands out a DC.
#include <algorithm>

#include "platform/queue.h"
#include "platform/src/win_table.h"
#include "platform/sys.h"
#include "platform/window.h"

namespace platform {
namespace {

void unite(RECT& into, const RECT& add) {
    if (is_empty(into)) {
        into = add;
        return;
    }
    into.left = std::min(into.left, add.left);
    into.top = std::min(into.top, add.top);
    into.right = std::max(into.right, add.right);
    into.bottom = std::max(into.bottom, add.bottom);
}

// Default erasing, as Windows does it at BeginPaint: a child's update rectangle is filled with its
// class's background brush. False when nothing erased it (no brush, or a hollow one): the painter is
// then told to erase itself.
bool erase_background(Window& window) {
    const auto found = window_system().classes.find(window.class_name);
    uint32_t colour = 0;
    bool hollow = true;
    if (found == window_system().classes.end() || !brush_colour(found->second.background, &colour, &hollow) || hollow) {
        return false;
    }
    window.surface.fill(window.update, surface_colour(colour));
    return true;
}

}  // namespace

Window* window_of_dc(HDC dc, HWND* handle) {
    const DeviceContext* context = window_system().device_contexts.get(dc);
    if (!context) return nullptr;
    if (handle) *handle = context->window;
    return find_window(context->window);
}

void drop_device_contexts(HWND window) {
    std::vector<HDC> owned;
    window_system().device_contexts.for_each([&](HDC dc, const DeviceContext& context) {
        if (context.window == window) owned.push_back(dc);
    });
    for (HDC dc : owned) window_system().device_contexts.remove(dc);
}

HDC get_dc(HWND window) {
    if (!find_window(window)) return 0;
    auto context = std::make_unique<DeviceContext>();
    context->window = window;
    return window_system().device_contexts.add(std::move(context));
}

int32_t release_dc(HWND window, HDC dc) {
    const DeviceContext* context = window_system().device_contexts.get(dc);
    if (!context || context->window != window) return 0;
    window_system().device_contexts.remove(dc);
    return 1;
}

int32_t invalidate_rect(HWND handle, const RECT* rect, int32_t erase) {
    Window* window = find_window(handle);
    if (!window) return 0;
    unite(window->update, rect ? *rect : client_of(*window));
    window->needs_paint = true;
    window->needs_erase = window->needs_erase || erase;
    return 1;
}

HDC begin_paint(HWND handle, PAINTSTRUCT* paint) {
    Window* window = find_window(handle);
    if (!window || !paint) return 0;
    paint->hdc = get_dc(handle);
    // Only children are erased: a top-level window's client area is the host's GL frame.
    paint->fErase = window->parent && window->needs_erase && !erase_background(*window) ? 1 : 0;
    paint->rcPaint = window->update;
    window->update = RECT{};
    window->needs_paint = false;
    window->needs_erase = false;
    return paint->hdc;
}

int32_t end_paint(HWND window, const PAINTSTRUCT* paint) {
    if (!paint) return 0;
    release_dc(window, paint->hdc);
    return 1;
}

int32_t update_window(HWND handle) {
    Window* window = find_window(handle);
    if (!window) return 0;
    if (window->needs_paint && window->visible) send_message(handle, WM_PAINT, 0, 0);
    return 1;
}

}  // namespace platform
