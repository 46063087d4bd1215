// GL contexts of windows behind HGLRC: made for a window's pixel format, made current with the window's
// first viewport and vertical sync, presenting frames (children composited first, paced where the driver does
// not wait). A context holds on to the native window it draws into, so drawing after a window's end is safe.
#include "platform/gl_context.h"

#include <GL/gl.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/src/failures.h"
#include "platform/src/gl_compositor.h"
#include "platform/src/gl_frame_pacer.h"
#include "platform/src/handles.h"
#include "platform/src/win_table.h"

namespace platform {
namespace {

struct GlContext {
    native::Context* native = nullptr;
    native::WindowRef window;
    bool swap_interval_set = false;
    FramePacer pacer;

    explicit GlContext(native::Context* context) : native(context) {}
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    ~GlContext() { native::delete_context(native); }
};

struct GlState {
    HandleTable<GlContext, HandleKind::GlContext> contexts;
    HGLRC current = 0;
    SwapListener listener = nullptr;
};

GlState& gl_state() {
    return module_state<GlState>();
}

// The refresh period of the window's display; 60 Hz where the display gives no rate.
FramePacer::Clock::duration refresh_period(const native::Window& window) {
    const int32_t rate = native::refresh_rate(window);
    return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::seconds(1)) / (rate > 0 ? rate : 60);
}

// Where the driver lets a swap return before the display has refreshed, the frame waits here instead, asleep,
// so the animation keeps the pace it has on a synced display. Only a shown window waits: nothing presents a
// hidden one.
void pace_frame(const Window& window) {
    const GlState& state = gl_state();
    GlContext* context = state.contexts.get(state.current);
    if (!context || context->window != window.native || !window.visible || !pacing_wanted()) return;
    const FramePacer::Clock::time_point now = FramePacer::Clock::now();
    const FramePacer::Clock::duration wait = context->pacer.after_swap(now, refresh_period(*window.native));
    if (wait > FramePacer::Clock::duration::zero()) std::this_thread::sleep_until(now + wait);
}

}  // namespace

HGLRC wgl_create_context(HDC dc) {
    if (take_failure(Failure::CreateContext)) return 0;
    HWND handle = 0;
    Window* window = window_of_dc(dc, &handle);
    if (!window || !window->pixel_format || !realise_native(handle)) return 0;
    window = find_window(handle);
    native::Context* made = native::create_context(*window->native, *granted_format(window->pixel_format));
    if (!made) return 0;
    auto context = std::make_unique<GlContext>(made);
    context->window = window->native;
    return gl_state().contexts.add(std::move(context));
}

int32_t wgl_make_current(HDC dc, HGLRC handle) {
    GlState& state = gl_state();
    if (!handle) {
        if (state.current) native::release_current();
        state.current = 0;
        return 1;
    }
    GlContext* context = state.contexts.get(handle);
    Window* window = window_of_dc(dc);
    if (!context || !window || !window->native) return 0;
    if (!native::make_current(*window->native, *context->native)) return 0;
    context->window = window->native;
    state.current = handle;
    if (!context->swap_interval_set) {
        native::request_vertical_sync();
        context->swap_interval_set = true;
        // A context's first viewport is its window's client area, as on Windows; the drawable also holds
        // the menu strip above it.
        if (menu_strip_height(*window) > 0) glViewport(0, 0, width_of(window->rect), height_of(window->rect));
    }
    return 1;
}

// The context is released before it goes, when it is current.
int32_t wgl_delete_context(HGLRC handle) {
    GlState& state = gl_state();
    const std::unique_ptr<GlContext> context = state.contexts.remove(handle);
    if (!context) return 0;
    if (state.current == handle) {
        native::release_current();
        state.current = 0;
    }
    return 1;
}

HGLRC wgl_get_current_context() {
    GlState& state = gl_state();
    return state.contexts.get(state.current) ? state.current : 0;
}

bool has_current_gl_context() {
    return native::has_current_context();
}

int32_t swap_buffers(HDC dc) {
    HWND handle = 0;
    Window* window = window_of_dc(dc, &handle);
    if (!window || !window->native || !window->pixel_format) return 0;
    composite_children(handle);
    if (!native::swap(*window->native)) pace_frame(*window);
    if (gl_state().listener) gl_state().listener(dc);
    return 1;
}

void set_swap_listener(SwapListener listener) {
    gl_state().listener = listener;
}

}  // namespace platform
