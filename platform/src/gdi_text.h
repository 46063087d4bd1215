// Text the layer draws itself (the status bar, menus): one interface font, DejaVu Sans as the system's font
// configuration finds it, opened once by the native side, measured and drawn into pixel surfaces.
#pragma once

#include <cstdint>
#include <string>

#include "platform/src/win_surface.h"
#include "platform/types.h"

namespace platform {

// False when no font could be found or opened; measuring then gives 0 and drawing draws nothing.
bool text_available();
// The height of a line in pixels.
int32_t text_line_height();
// The distance from the top of a line to its baseline, in pixels.
int32_t text_ascent();
// The width of Windows-1252 text in pixels.
int32_t text_width(const std::string& text);
// Draws Windows-1252 text with the top-left of its line at (x, y), in a colour 0x00RRGGBB whose
// anti-aliased edges blend into what is there. Only pixels inside `clip` and the surface change; the
// surface's version moves on when any does.
void draw_text(PixelSurface& surface, int32_t x, int32_t y, const std::string& text, uint32_t colour, const RECT& clip);

}  // namespace platform
