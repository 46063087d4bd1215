// The SDL windows behind top-level windows: made when first needed (with the pixel format known by
// then), made anew for a new format, and found again from SDL's window ids.
#include <SDL.h>

#include <algorithm>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/dialog.h"
#include "platform/window_table.h"

namespace platform {

// The native window is held through a shared pointer, so the SDL window is destroyed when its last
// holder lets go.
NativeWindow::~NativeWindow() {
    if (sdl) SDL_DestroyWindow(sdl);
}

HWND window_from_native_id(uint32_t native_id) {
    HWND found = 0;
    window_system().windows.for_each([&](HWND handle, const Window& window) {
        // Every window is visited and the last match wins; 0 when none matches.
        if (window.native && SDL_GetWindowID(window.native->sdl) == native_id) found = handle;
    });
    return found;
}

bool realise_native(HWND handle) {
    Window* window = find_window(handle);
    // Only top-level windows get an SDL window.
    if (!window || window->parent) return false;
    if (window->native) return true;
    ensure_video();
    // The OpenGL attributes must be set before the SDL window is made.
    if (window->pixel_format) apply_pixel_format(window->pixel_format);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    // Borderless unless the style holds both bits of WS_CAPTION.
    if ((window->style & WS_CAPTION) != WS_CAPTION) flags |= SDL_WINDOW_BORDERLESS;
    const std::string title = cp1252_to_utf8(window->title.c_str());
    const RECT frame = frame_of(*window);
    // SDL takes no zero size, so each side is at least 1.
    SDL_Window* sdl = SDL_CreateWindow(title.c_str(), frame.left, frame.top, std::max(1, width_of(frame)),
                                       std::max(1, height_of(frame)), flags);
    if (!sdl) return false;
#ifdef __EMSCRIPTEN__
    // A rejected fullscreen request is ignored.
    if (flags & SDL_WINDOW_BORDERLESS) EM_ASM({ Module.canvas.requestFullscreen().catch(() => {}); });
#endif
    window->native = std::make_shared<NativeWindow>(sdl);
    apply_class_icon(handle);
    // Made hidden, and shown with its cursor only when the window is visible.
    if (window->visible) {
        SDL_ShowWindow(sdl);
        apply_class_cursor(handle);
    }
    return true;
}

void place_native(const Window& window) {
    if (!window.native) return;
    const RECT frame = frame_of(window);
    SDL_SetWindowPosition(window.native->sdl, frame.left, frame.top);
    SDL_SetWindowSize(window.native->sdl, std::max(1, width_of(frame)), std::max(1, height_of(frame)));
}

POINT client_point(HWND top, int32_t x, int32_t y) {
    const Window* window = find_window(top);
    // The native y includes the menu strip: with a strip of 20, y 25 becomes client y 5.
    return POINT{x, y - (window ? menu_strip_height(*window) : 0)};
}

bool recreate_native(HWND handle) {
    Window* window = find_window(handle);
    if (!window) return false;
    // Hidden first so the old window vanishes at once; the new one is made with the current pixel
    // format.
    if (window->native) SDL_HideWindow(window->native->sdl);
    window->native.reset();
    return realise_native(handle);
}

}  // namespace platform
