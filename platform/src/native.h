// The seam between the window layer and the system that shows it: native windows, GL contexts, the event
// pump and the pointer, cursors, message boxes and text rasterisation. Everything above it speaks the layer's
// own records; each target implements it once (the desktop in the sdl_* sources). A call that needs
// the display starts it first, and a process without one ends there, saying why.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::native {

// --- Windows and the display.

// A top-level window's surface on the screen, with a GL drawable. Shared, because a GL context keeps the
// window it draws into alive after the window record is gone: the frame in progress may still be drawn,
// into a hidden window, without faults.
struct Window;
using WindowRef = std::shared_ptr<Window>;

// The buffers a window is made with and its contexts draw into: bits per colour channel, alpha, depth,
// stencil, bits per accumulation channel, double buffering, stereo (1).
struct GlFormat {
    int colour = 0;
    int alpha = 0;
    int depth = 0;
    int stencil = 0;
    int accum = 0;
    bool double_buffer = true;
    int stereo = 0;

    bool operator==(const GlFormat& other) const {
        return colour == other.colour && alpha == other.alpha && depth == other.depth && stencil == other.stencil &&
               accum == other.accum && double_buffer == other.double_buffer && stereo == other.stereo;
    }
};

// A hidden window whose frame (its outer rectangle on the screen) is `frame`, at least 1 x 1, titled in
// UTF-8, with a border and caption or without; made for `format`, or when that is null with the format the
// last window or context was made with. Null when the system refuses.
WindowRef create_window(const std::string& title, const RECT& frame, bool bordered, const GlFormat* format);
void show_window(Window& window);
void hide_window(Window& window);
void set_title(Window& window, const std::string& title);
// Moves and sizes the window to a frame (at least 1 x 1).
void place_window(Window& window, const RECT& frame);
// What events name the window by; never 0.
uint32_t window_id(const Window& window);
// The drawable's size in pixels: its width in X, its height in Y.
POINT drawable_size(const Window& window);
// The refresh rate of the display the window is on, in Hz; 0 when the display does not say.
int32_t refresh_rate(const Window& window);
// The primary display's size in pixels; false when the system cannot tell.
bool screen_size(POINT* size);

// --- GL contexts. Making or probing one leaves the current context as it was.

struct Context;

// Whether the display has a visual for the format, and whether a window and a context can be made with it.
bool format_available(const GlFormat& format);
bool context_possible(const GlFormat& format);
// A compatibility-profile context (legacy OpenGL, 1.x/2.1) for the window; null when the driver refuses.
Context* create_context(Window& window, const GlFormat& format);
void delete_context(Context* context);
bool make_current(Window& window, Context& context);
// No context is current afterwards (nothing happens before the display has started).
void release_current();
bool is_current_window(const Window& window);
// True when any GL context is current on this thread, the layer's or another.
bool has_current_context();
// Vertical sync for the current context, adaptive where the driver offers it.
void request_vertical_sync();
// Presents the back buffer. True when the swap itself waited for the display's refresh, as a page's frame
// does; false where that cannot be told (a driver may or may not keep the swap interval).
bool swap(Window& window);

// --- Input.

enum class EventKind {
    Key,          // a key went down or up
    Text,         // the text a key press typed, after that press
    Motion,       // the pointer moved over a window
    Button,       // a mouse button went down or up over a window
    Close,        // the window's close box
    Exposed,      // part of the window must be drawn again
    Entered,      // the pointer came into the window
    Left,         // the pointer left it
    Moved,        // the window's frame moved
    FocusGained,  // the window got the keyboard
    FocusLost,    // and lost it
};

struct Event {
    EventKind kind = EventKind::Key;
    uint32_t window = 0;  // the window_id it happened in; 0 when the system named none
    // Key: the Windows virtual-key code (never 0: keys without one are no events), the key's scan code,
    // whether Alt and Ctrl were held. Button: the button's MK_ bit.
    int32_t virtual_key = 0;
    uint32_t scan_code = 0;
    bool alt = false;
    bool control = false;
    uint32_t button = 0;
    bool down = false;    // Key, Button: went down
    bool repeat = false;  // Key: the key's auto-repeat
    std::string text;     // Text: UTF-8
    // Motion, Button: the point in the window (its top rows are the menu strip when there is a bar).
    // Moved: the frame's new top-left corner on the screen.
    POINT point{};
    uint32_t buttons = 0;  // Motion: the MK_ bits of the buttons held
};

// The next pending event; false when none waits (or the display has not started).
bool next_event(Event* event);
// Sleeps until an event arrives or `milliseconds` pass.
void wait_for_event(uint32_t milliseconds);
// The pointer's position on the screen as the system reads it; false before the display has started.
bool pointer_position(POINT* screen);
// The MK_ bits of the mouse buttons held, and of Shift and Ctrl held (MK_SHIFT, MK_CONTROL).
uint32_t pointer_buttons();
uint32_t modifier_keys();
void warp_pointer(POINT screen);
// Whether the system reports motion outside the windows (it may refuse without focus).
void capture_mouse(bool capture);

// --- Cursors and icons.

// The system's cursor shapes; a Windows cursor the system lacks takes the nearest of these.
enum class SystemCursor {
    Arrow,
    IBeam,
    Wait,
    Crosshair,
    WaitArrow,
    SizeNWSE,
    SizeNESW,
    SizeWE,
    SizeNS,
    SizeAll,
    No,
    Hand
};

struct Image;
struct Cursor;

// A picture from a BMP file, kept for the process; null when the file cannot be loaded.
Image* load_image(const char* file);
// A cursor kept for the process; null before the display has started, or when the system refuses.
Cursor* create_cursor(SystemCursor shape);
// With its hot spot at the image's top-left corner.
Cursor* create_cursor(Image& image);
void set_cursor(Cursor& cursor);
void set_icon(Window& window, Image& image);

// --- Message boxes.

enum class BoxKind { Information, Warning, Error };

struct BoxButton {
    int32_t answer;
    const char* text;
    bool return_key;  // Return presses it
    bool escape_key;  // Escape presses it
};

// A modal box with a caption, a text (UTF-8) and its buttons, first at the left. True when it was shown;
// `answer` then holds the answer of the button pressed, or -1 when it was closed without one.
bool show_box(BoxKind kind, const std::string& caption, const std::string& text, const std::vector<BoxButton>& buttons,
              int32_t* answer);

// --- Text.

struct Font;

// Text drawn in one colour: pixels 0xAARRGGBB, top row first, alpha the anti-aliased coverage.
struct TextImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// The font file at `path` at a size in pixels, kept for the process; null when it cannot be opened.
Font* open_font(const std::string& path, int32_t pixels);
int32_t line_height(Font& font);
int32_t ascent(Font& font);
// The width of UTF-8 text in pixels; 0 when it cannot be measured.
int32_t text_width(Font& font, const std::string& text);
// UTF-8 text in a colour 0x00RRGGBB; empty when it cannot be drawn.
TextImage render_text(Font& font, const std::string& text, uint32_t colour);

}  // namespace platform::native
