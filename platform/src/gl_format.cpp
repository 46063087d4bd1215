// Pixel formats: a request becomes the buffers it asks for, relaxed to the closest the display has; each
// format granted gets an index, by which windows and contexts are made with it.
#include "platform/src/gl_format.h"

#include <algorithm>
#include <vector>

#include "platform/gl_context.h"
#include "platform/src/failures.h"
#include "platform/src/win_table.h"

namespace platform {
namespace {

using native::GlFormat;

// The parts of a format from the one that matters most to a picture to the one that matters least, each
// with the smaller sizes worth trying, largest first (sizes are minimums to the driver, so only the usual
// steps count); the last is the least an attribute can be.
struct Attribute {
    int GlFormat::*field;
    int smaller[3];
    int count;

    int least() const { return smaller[count - 1]; }
};
constexpr Attribute kAttributes[] = {
    {&GlFormat::colour, {5, 1}, 2},  {&GlFormat::depth, {24, 16, 0}, 3}, {&GlFormat::alpha, {8, 0}, 2},
    {&GlFormat::stencil, {8, 0}, 2}, {&GlFormat::accum, {16, 8, 0}, 3},  {&GlFormat::stereo, {0}, 1},
};

// The attribute's sizes to try, best first: the request, then each smaller step.
std::vector<int> sizes_to_try(const Attribute& attribute, int requested) {
    std::vector<int> sizes{requested};
    for (int i = 0; i < attribute.count; ++i) {
        if (attribute.smaller[i] < requested) sizes.push_back(attribute.smaller[i]);
    }
    return sizes;
}

// The formats granted so far; a format's index is its place here, from 1.
struct Formats {
    std::vector<GlFormat> granted;
};

std::vector<GlFormat>& formats() {
    return module_state<Formats>().granted;
}

int32_t index_of(const GlFormat& format) {
    std::vector<GlFormat>& granted = formats();
    auto found = std::find(granted.begin(), granted.end(), format);
    if (found == granted.end()) found = granted.insert(granted.end(), format);
    return static_cast<int32_t>(found - granted.begin()) + 1;
}

}  // namespace

GlFormat format_of(const PIXELFORMATDESCRIPTOR& request) {
    GlFormat format;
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

// Only what cannot be had is given up. First every kind of buffer asked for is kept where the display
// has one at all beside those already kept, most important first: losing a whole buffer is worse than
// having a narrower one. Then each attribute in the same order gets the largest size, up to the request,
// that the display has beside the sizes settled so far. So a display whose only 32-bit depth buffer
// comes without stencil grants 24-bit depth with the stencil and accumulation buffers asked for.
bool closest_format(GlFormat& format, const std::function<bool(const GlFormat&)>& available) {
    if (available(format)) return true;
    GlFormat settled = format;
    for (const Attribute& attribute : kAttributes) {
        settled.*attribute.field = std::min(settled.*attribute.field, attribute.least());
    }
    if (!available(settled)) return false;
    for (const Attribute& attribute : kAttributes) {
        GlFormat candidate = settled;
        candidate.*attribute.field = std::min(format.*attribute.field, 1);
        if (!(candidate == settled) && available(candidate)) settled = candidate;
    }
    for (const Attribute& attribute : kAttributes) {
        for (int size : sizes_to_try(attribute, format.*attribute.field)) {
            if (size <= settled.*attribute.field) break;  // what is settled already works
            GlFormat candidate = settled;
            candidate.*attribute.field = size;
            if (available(candidate)) {
                settled = candidate;
                break;
            }
        }
    }
    format = settled;
    return true;
}

const GlFormat* granted_format(int format) {
    const std::vector<GlFormat>& granted = formats();
    return format >= 1 && format <= static_cast<int>(granted.size()) ? &granted[static_cast<size_t>(format) - 1]
                                                                     : nullptr;
}

int32_t choose_pixel_format(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
    if (take_failure(Failure::ChoosePixelFormat)) return 0;
    if (!request || !window_of_dc(dc)) return 0;
    GlFormat format = format_of(*request);
    return closest_format(format, native::format_available) && native::context_possible(format) ? index_of(format) : 0;
}

int32_t set_pixel_format(HDC dc, int32_t format, const PIXELFORMATDESCRIPTOR*) {
    HWND handle = 0;
    Window* window = window_of_dc(dc, &handle);
    if (!window || !granted_format(format) || window->parent) return 0;
    if (window->pixel_format) return window->pixel_format == format ? 1 : 0;
    window->pixel_format = format;
    return recreate_native(handle) ? 1 : 0;
}

int32_t describe_pixel_format(HDC dc, int32_t format, uint32_t size, PIXELFORMATDESCRIPTOR* out) {
    if (!window_of_dc(dc)) return 0;
    const GlFormat* granted = granted_format(format);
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
    return static_cast<int32_t>(formats().size());
}

}  // namespace platform
