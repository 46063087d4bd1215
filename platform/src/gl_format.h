// Pixel formats: what a request asks for, and the closest the display offers, searched by asking only
// whether the display has a visual for a format.
#pragma once

#include <functional>

#include "platform/src/native.h"
#include "platform/types.h"

namespace platform {

// The buffers a request asks for: colour bits per channel from its colour depth (8 from 24 bits, 5 from 15
// or 16), accumulation bits per channel from its channels or else its total.
native::GlFormat format_of(const PIXELFORMATDESCRIPTOR& request);

// Moves `format` to the closest one `available` says the display has, giving up only what cannot be had;
// false when the display has no visual even for the least of everything.
bool closest_format(native::GlFormat& format, const std::function<bool(const native::GlFormat&)>& available);

}  // namespace platform
