// Pixel formats become SDL GL attributes (which SDL reads when it makes a window), contexts are SDL GL
// contexts; a context holds on to the SDL window it draws into so drawing after a window's end is safe.
#include "platform/gl_context.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/compositor.h"
#include "platform/frame_pacer.h"
#include "platform/handles.h"
#include "platform/testing.h"
#include "platform/window_table.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {
namespace {

struct Format {
    int colour = 0;  // bits per colour channel
    int alpha = 0;
    int depth = 0;
    int stencil = 0;
    int accum = 0;  // bits per accumulation channel
    bool double_buffer = true;
    int stereo = 0;  // 1: stereo

    bool operator==(const Format& other) const {
        return colour == other.colour && alpha == other.alpha && depth == other.depth && stencil == other.stencil &&
               accum == other.accum && double_buffer == other.double_buffer && stereo == other.stereo;
    }
};

struct GlContext {
    SDL_GLContext sdl = nullptr;
    std::shared_ptr<NativeWindow> window;
    bool swap_interval_set = false;
    FramePacer pacer;
};

struct GlState {
    std::vector<Format> formats;
    HandleTable<GlContext, HandleKind::GlContext> contexts;
    HGLRC current = 0;
    SwapListener listener = nullptr;
};

GlState& gl_state() {
    static GlState* instance = new GlState;
    return *instance;
}

Format format_of(const PIXELFORMATDESCRIPTOR& request) {
    Format format;
    const int bits = request.cColorBits;
    format.colour = bits >= 24 ? 8 : (bits >= 15 ? 5 : bits / 3);
    format.alpha = request.cAlphaBits;
    format.depth = request.cDepthBits;
    format.stencil = request.cStencilBits;
    const int accum_channel =
        std::max({static_cast<int>(request.cAccumRedBits), static_cast<int>(request.cAccumGreenBits),
                  static_cast<int>(request.cAccumBlueBits), static_cast<int>(request.cAccumAlphaBits)});
    format.accum = accum_channel ? accum_channel : request.cAccumBits / 4;
    format.double_buffer = (request.dwFlags & PFD_DOUBLEBUFFER) != 0;
    format.stereo = (request.dwFlags & PFD_STEREO) ? 1 : 0;
    return format;
}

void set_attributes(const Format& format) {
    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
#endif
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, format.colour);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format.colour);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, format.colour);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format.stencil);
    for (SDL_GLattr accum :
         {SDL_GL_ACCUM_RED_SIZE, SDL_GL_ACCUM_GREEN_SIZE, SDL_GL_ACCUM_BLUE_SIZE, SDL_GL_ACCUM_ALPHA_SIZE}) {
        SDL_GL_SetAttribute(accum, format.accum);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, format.double_buffer ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_STEREO, format.stereo);
}

// Whether the display has a visual for these attributes: SDL makes no GL window without one. Half the
// cost of making a context too, so the search for the closest format asks only this.
bool visual_exists(const Format& format) {
#ifdef __EMSCRIPTEN__
    if (format.accum || format.stereo) return false;
    return true;
#endif
    set_attributes(format);
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return false;
    SDL_DestroyWindow(probe);
    return true;
}

// Whether a window and a context can be made under these attributes; the current context stays.
bool context_possible(const Format& format) {
#ifdef __EMSCRIPTEN__
    return true;
#endif
    set_attributes(format);
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return false;
    SDL_Window* previous_window = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous_context = SDL_GL_GetCurrentContext();
    SDL_GLContext context = SDL_GL_CreateContext(probe);
    SDL_GL_MakeCurrent(previous_window, previous_context);
    if (context) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(probe);
    return context != nullptr;
}

// The parts of a format from the one that matters most to a picture to the one that matters least, each
// with the smaller sizes worth trying, largest first (sizes are minimums to the driver, so only the usual
// steps count); the last is the least an attribute can be.
struct Attribute {
    int Format::*field;
    std::vector<int> smaller;
};
const std::vector<Attribute>& attributes() {
    static const std::vector<Attribute> list{
        {&Format::colour, {5, 1}},  {&Format::depth, {24, 16, 0}}, {&Format::alpha, {8, 0}},
        {&Format::stencil, {8, 0}}, {&Format::accum, {16, 8, 0}},  {&Format::stereo, {0}},
    };
    return list;
}

// The attribute's sizes to try, best first: the request, then each smaller step.
std::vector<int> sizes_to_try(const Attribute& attribute, int requested) {
    std::vector<int> sizes{requested};
    for (int size : attribute.smaller) {
        if (size < requested) sizes.push_back(size);
    }
    return sizes;
}

// Only what cannot be had is given up. First every kind of buffer asked for is kept where the display
// has one at all beside those already kept, most important first: losing a whole buffer is worse than
// having a narrower one. Then each attribute in the same order gets the largest size, up to the request,
// that the display has beside the sizes settled so far. So a display whose only 32-bit depth buffer
// comes without stencil grants 24-bit depth with the stencil and accumulation buffers asked for.
// False when the display has no visual even for the least of everything.
bool closest_visual(Format& format) {
    if (visual_exists(format)) return true;
    const std::vector<Attribute>& list = attributes();
    Format settled = format;
    for (const Attribute& attribute : list) {
        settled.*attribute.field = std::min(settled.*attribute.field, attribute.smaller.back());
    }
    if (!visual_exists(settled)) return false;
    for (const Attribute& attribute : list) {
        Format candidate = settled;
        candidate.*attribute.field = std::min(format.*attribute.field, 1);
        if (!(candidate == settled) && visual_exists(candidate)) settled = candidate;
    }
    for (const Attribute& attribute : list) {
        for (int size : sizes_to_try(attribute, format.*attribute.field)) {
            if (size <= settled.*attribute.field) break;  // what is settled already works
            Format candidate = settled;
            candidate.*attribute.field = size;
            if (visual_exists(candidate)) {
                settled = candidate;
                break;
            }
        }
    }
    format = settled;
    return true;
}

int32_t index_of(const Format& format) {
    std::vector<Format>& formats = gl_state().formats;
    auto found = std::find(formats.begin(), formats.end(), format);
    if (found == formats.end()) found = formats.insert(formats.end(), format);
    return static_cast<int32_t>(found - formats.begin()) + 1;
}

const Format* format_at(int32_t index) {
    const std::vector<Format>& formats = gl_state().formats;
    return index >= 1 && index <= static_cast<int32_t>(formats.size()) ? &formats[index - 1] : nullptr;
}

void request_vertical_sync() {
#ifdef __EMSCRIPTEN__
    return;
#endif
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

// CORVEL_PACING=off presents frames as fast as they come, for benchmarks and for tests that need them so.
bool pacing_wanted() {
    const char* setting = std::getenv("CORVEL_PACING");
    return !setting || std::strcmp(setting, "off") != 0;
}

// The refresh period of the window's display; 60 Hz where the display gives no rate.
FramePacer::Clock::duration refresh_period(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
    return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::seconds(1)) /
           (known ? mode.refresh_rate : 60);
}

// Where the driver lets a swap return before the display has refreshed, the frame waits here instead, asleep,
// so the animation keeps the pace it has on a synced display. Only a shown window waits: nothing presents a
// hidden one.
#ifdef __EMSCRIPTEN__
EM_ASYNC_JS(void, yield_to_browser, (int paced), {
    Module.framesPresented = (Module.framesPresented | 0) + 1;
    if (Module.onFramePresented) Module.onFramePresented(Module.framesPresented);
    if (paced) {
        await new Promise(resume => requestAnimationFrame(resume));
    } else {
        await new Promise(resume => { const channel = new MessageChannel(); channel.port1.onmessage = resume; channel.port2.postMessage(0); });
    }
});
#endif

void pace_frame(const Window& window) {
#ifdef __EMSCRIPTEN__
    if (!window.visible) return;
    yield_to_browser(pacing_wanted());
    return;
#endif
    const GlState& state = gl_state();
    GlContext* context = state.contexts.get(state.current);
    if (!context || context->window != window.native || !window.visible || !pacing_wanted()) return;
    const FramePacer::Clock::time_point now = FramePacer::Clock::now();
    const FramePacer::Clock::duration wait = context->pacer.after_swap(now, refresh_period(window.native->sdl));
    if (wait > FramePacer::Clock::duration::zero()) std::this_thread::sleep_until(now + wait);
}

}  // namespace

bool apply_pixel_format(int format) {
    const Format* granted = format_at(format);
    if (!granted) return false;
    set_attributes(*granted);
    return true;
}

int32_t choose_pixel_format(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
    if (testing::take_failure(testing::Failure::ChoosePixelFormat)) return 0;
    if (!request || !window_of_dc(dc)) return 0;
    ensure_video();
    Format format = format_of(*request);
    return closest_visual(format) && context_possible(format) ? index_of(format) : 0;
}

int32_t set_pixel_format(HDC dc, int32_t format, const PIXELFORMATDESCRIPTOR*) {
    HWND handle = 0;
    Window* window = window_of_dc(dc, &handle);
    if (!window || !format_at(format) || window->parent) return 0;
    if (window->pixel_format) return window->pixel_format == format ? 1 : 0;
    window->pixel_format = format;
    return recreate_native(handle) ? 1 : 0;
}

int32_t describe_pixel_format(HDC dc, int32_t format, uint32_t size, PIXELFORMATDESCRIPTOR* out) {
    if (!window_of_dc(dc)) return 0;
    const Format* granted = format_at(format);
    if (out && granted && size >= sizeof(PIXELFORMATDESCRIPTOR)) {
        *out = PIXELFORMATDESCRIPTOR{};
        out->nSize = sizeof(PIXELFORMATDESCRIPTOR);
        out->nVersion = 1;
        out->dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | (granted->double_buffer ? PFD_DOUBLEBUFFER : 0) |
                       (granted->stereo ? PFD_STEREO : 0);
        out->iPixelType = PFD_TYPE_RGBA;
        out->cColorBits = static_cast<uint8_t>(granted->colour * 3);
        out->cRedBits = out->cGreenBits = out->cBlueBits = static_cast<uint8_t>(granted->colour);
        out->cAlphaBits = static_cast<uint8_t>(granted->alpha);
        out->cAccumBits = static_cast<uint8_t>(granted->accum * 4);
        out->cAccumRedBits = out->cAccumGreenBits = out->cAccumBlueBits = out->cAccumAlphaBits =
            static_cast<uint8_t>(granted->accum);
        out->cDepthBits = static_cast<uint8_t>(granted->depth);
        out->cStencilBits = static_cast<uint8_t>(granted->stencil);
        out->iLayerType = PFD_MAIN_PLANE;
    }
    return static_cast<int32_t>(gl_state().formats.size());
}

HGLRC wgl_create_context(HDC dc) {
    if (testing::take_failure(testing::Failure::CreateContext)) return 0;
    HWND handle = 0;
    Window* window = window_of_dc(dc, &handle);
    if (!window || !window->pixel_format || !realise_native(handle)) return 0;
    window = find_window(handle);
    apply_pixel_format(window->pixel_format);
    SDL_Window* previous_window = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous_context = SDL_GL_GetCurrentContext();
    SDL_GLContext sdl = SDL_GL_CreateContext(window->native->sdl);
    SDL_GL_MakeCurrent(previous_window, previous_context);
    if (!sdl) return 0;
    auto context = std::make_unique<GlContext>();
    context->sdl = sdl;
    context->window = window->native;
    const HGLRC created = gl_state().contexts.add(std::move(context));
    if (!created) SDL_GL_DeleteContext(sdl);
    return created;
}

int32_t wgl_make_current(HDC dc, HGLRC handle) {
    GlState& state = gl_state();
    if (!handle) {
        if (state.current && video_started()) SDL_GL_MakeCurrent(nullptr, nullptr);
        state.current = 0;
        return 1;
    }
    GlContext* context = state.contexts.get(handle);
    Window* window = window_of_dc(dc);
    if (!context || !window || !window->native) return 0;
    if (SDL_GL_MakeCurrent(window->native->sdl, context->sdl) != 0) return 0;
    context->window = window->native;
    state.current = handle;
    if (!context->swap_interval_set) {
        request_vertical_sync();
        context->swap_interval_set = true;
        // A context's first viewport is its window's client area, as on Windows; the drawable also holds
        // the menu strip above it.
        if (menu_strip_height(*window) > 0) glViewport(0, 0, width_of(window->rect), height_of(window->rect));
    }
    return 1;
}

int32_t wgl_delete_context(HGLRC handle) {
    GlState& state = gl_state();
    std::unique_ptr<GlContext> context = state.contexts.remove(handle);
    if (!context) return 0;
    if (state.current == handle) {
        SDL_GL_MakeCurrent(nullptr, nullptr);
        state.current = 0;
    }
    SDL_GL_DeleteContext(context->sdl);
    return 1;
}

HGLRC wgl_get_current_context() {
    GlState& state = gl_state();
    return state.contexts.get(state.current) ? state.current : 0;
}

bool has_current_gl_context() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

int32_t swap_buffers(HDC dc) {
    HWND handle = 0;
    Window* window = window_of_dc(dc, &handle);
    if (!window || !window->native || !window->pixel_format) return 0;
    composite_children(handle);
    SDL_GL_SwapWindow(window->native->sdl);
    pace_frame(*window);
    if (gl_state().listener) gl_state().listener(dc);
    return 1;
}

void set_swap_listener(SwapListener listener) {
    gl_state().listener = listener;
}

}  // namespace platform
