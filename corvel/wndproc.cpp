// GLWNDPROC turns the GL window's messages into the framework's state (activity, keys, mouse camera,
// frame-rate title); SETGLMSG hands it at most one waiting message per frame.
#include "corvel/wndproc.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "corvel/state.h"
#include "platform/cursor.h"
#include "platform/queue.h"
#include "platform/window.h"

namespace corvel {
namespace {

using namespace platform;

// With MSPEED 1, a 10-pixel left drag turns XROT or YROT by 5 and a 10-pixel right drag moves
// DEPTH by 1; in free look a cursor 100 pixels off centre turns by 1.
constexpr double kRotationDivisor = 2.0;
constexpr double kDepthDivisor = 10.0;
constexpr double kMouseLookDivisor = 100.0;
constexpr float kMouseLookLimit = 60.0f;

// The key table's one writer. Codes outside it (virtual-key codes stay below 256) are ignored.
void set_key(WPARAM code, int32_t state) {
    if (SETKEY.contains(code)) SETKEY[code] = state;
}

// Keeps free-look pitch within ±60: 75 becomes 60 and -61 becomes -60.
float limited(float angle) {
    if (angle > kMouseLookLimit) return kMouseLookLimit;
    if (angle < -kMouseLookLimit) return -kMouseLookLimit;
    return angle;
}

// Three separate modes can act on one move. Each drag adds the distance from its stored anchor and
// then moves the anchor, so the next move adds only the new motion.
void mouse_motion(int32_t x, int32_t y) {
    SETOMX = x;
    SETOMY = y;
    if (LEFTMOUSEDOWN) {
        const double down = (static_cast<double>(y) - YCOORD) / kRotationDivisor * MSPEED;
        const double across = (static_cast<double>(x) - XCOORD) / kRotationDivisor * MSPEED;
        XROT = static_cast<float>(XROT + down);
        YROT = static_cast<float>(YROT + across);
        XROT2 = static_cast<float>(XROT2 + down);
        YROT2 = static_cast<float>(YROT2 + across);
        XCOORD = x;
        YCOORD = y;
    }
    // Right drag changes depth only outside free look; moving down (larger y) lowers DEPTH.
    if (RIGHTMOUSEDOWN && !MOUSEFREE) {
        const double nearer = (static_cast<double>(y) - ZCOORD) / kDepthDivisor * MSPEED;
        DEPTH = static_cast<float>(DEPTH - nearer);
        DEPTH2 = static_cast<float>(DEPTH2 - nearer);
        ZCOORD = y;
    }
    // The cursor is read and then put back at the centre, so each reading is the motion since the
    // last one. With WIDTH 800, cx is 400, and a cursor at 450 with MSPEED 1 gives across 0.5.
    if (MOUSEFREE && get_foreground_window() == HWINDOW) {
        const int32_t cx = WIDTH / 2;
        const int32_t cy = HEIGHT / 2;
        get_cursor_pos(&MPOS);
        set_cursor_pos(cx, cy);
        const double across = (static_cast<double>(MPOS.X) - cx) / kMouseLookDivisor * MSPEED;
        // Positive when the cursor is above centre; YROT is lowered by it and then clamped.
        const double up = (static_cast<double>(cy) - MPOS.Y) / kMouseLookDivisor * MSPEED;
        XROT = static_cast<float>(XROT + across);
        YROT = limited(static_cast<float>(YROT - up));
        XROT2 = static_cast<float>(XROT2 + across);
        YROT2 = limited(static_cast<float>(YROT2 - up));
    }
}

// Saturates at the int32 limits; llround rounds halves away from zero, so 2.5 gives 3.
int32_t to_int32(double value) {
    if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int32_t>(std::llround(value));
}

// The product is formed in 64 bits (32 overflow for large counts); one beyond even that is saturated.
void frame_rate_step() {
    // rate is FORCEFPS × 1000 × FPSCOUNT / FPS_INTERVAL; with FPS_INTERVAL 500, FORCEFPS 1 and 30
    // counted frames it is 60.
    int64_t product = 0;
    double rate = 0.0;
    if (__builtin_mul_overflow(static_cast<int64_t>(FORCEFPS) * 1000, static_cast<int64_t>(FPSCOUNT), &product)) {
        // An overflowing product becomes an infinity of the product's sign, which to_int32 turns
        // into INT32_MAX or INT32_MIN.
        rate = ((FORCEFPS < 0) != (FPSCOUNT < 0)) ? -HUGE_VAL : HUGE_VAL;
    } else {
        rate = static_cast<double>(product) / FPS_INTERVAL;
    }
    FPSCOUNT = to_int32(rate);
    // ADDFORCEFPS above 1 acts as a target: FORCEFPS moves one step per tick toward it.
    if (ADDFORCEFPS > 1) {
        if (FPSCOUNT < ADDFORCEFPS) FORCEFPS = FORCEFPS + 1;
        if (FPSCOUNT > ADDFORCEFPS) FORCEFPS = FORCEFPS - 1;
    }
    // The title never shows less than 1.
    if (FPSCOUNT < 1) FPSCOUNT = 1;
    const std::string title =
        std::string(SETTITLENAME ? SETTITLENAME : "") + " - FPS [" + std::to_string(FPSCOUNT) + "]";
    set_window_text(HWINDOW, title.c_str());
    // Cleared so that the next tick counts only the frames after this one.
    FPSCOUNT = 0;
}

}  // namespace

// Cases that return 0 bypass def_window_proc; every case that breaks, including the default,
// passes the message on.
LRESULT GLWNDPROC(HWND WINDOW, int32_t AMESSAGE, WPARAM WPARAM, LPARAM LPARAM) {
    // Positions are signed: while the mouse is captured it may be left of or above the client area.
    const int32_t x = GET_X_LPARAM(LPARAM);
    const int32_t y = GET_Y_LPARAM(LPARAM);
    switch (AMESSAGE) {
        // ACTIVE is the flag the frame loop polls; it stays true until WM_DESTROY.
        case WM_CREATE:
            ACTIVE = true;
            return 0;
        case WM_DESTROY:
            ACTIVE = false;
            post_quit_message(0);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            begin_paint(WINDOW, &paint);
            update_window(HSTATUS);
            end_paint(WINDOW, &paint);
            return 0;
        }
        case WM_COMMAND:
            if (SHOWMENUBAR && GETINPUTCOMMAND) GETINPUTCOMMAND(WINDOW, AMESSAGE, WPARAM, LPARAM);
            return 0;
        case WM_KEYDOWN:
            // Escape destroys the window at once, and the key never reaches the key table.
            if (WPARAM == VK_ESCAPE) {
                send_message(HWINDOW, WM_DESTROY, 0, 0);
                return 0;
            }
            // A held key reads -1 and a released key reads 0.
            set_key(WPARAM, -1);
            break;
        case WM_CONTEXTMENU:
            if (SHOWMENUBAR && CREATEMOUSEMENU) CREATEMOUSEMENU();
            break;
        case WM_KEYUP:
            set_key(WPARAM, 0);
            // Any key release ends free mouse-look.
            MOUSEFREE = false;
            break;
        case WM_TIMER:
            // The count always covers the frames since the previous tick, so a host that turns the title
            // on mid-run is shown the current rate at the next tick, not an average over the whole run.
            if (WPARAM == FPS_TIMER) {
                if (VIEWFPS) {
                    frame_rate_step();
                } else {
                    FPSCOUNT = 0;
                }
            }
            break;
        case WM_MOUSEMOVE:
            mouse_motion(x, y);
            break;
        // Capture keeps the drag running outside the window; the anchors start at the press point.
        case WM_LBUTTONDOWN:
            release_capture();
            set_capture(HWINDOW);
            LEFTMOUSEDOWN = true;
            LEFTMOUSEDOWN2 = true;
            XCOORD = x;
            YCOORD = y;
            SETMX = x;
            SETMY = y;
            break;
        case WM_LBUTTONUP:
            release_capture();
            LEFTMOUSEDOWN = false;
            LEFTMOUSEDOWN2 = false;
            XCOORD = 0;
            YCOORD = 0;
            SETMX = 0;
            SETMY = 0;
            break;
        case WM_RBUTTONDOWN:
            release_capture();
            set_capture(HWINDOW);
            RIGHTMOUSEDOWN = true;
            RIGHTMOUSEDOWN2 = true;
            ZCOORD = y;
            break;
        case WM_RBUTTONUP:
            release_capture();
            RIGHTMOUSEDOWN = false;
            RIGHTMOUSEDOWN2 = false;
            break;
        default:
            break;
    }
    // Redraws the status bar for every message that reaches here with a zero WPARAM.
    if (WPARAM == 0) update_window(HSTATUS);
    return def_window_proc(WINDOW, AMESSAGE, WPARAM, LPARAM);
}

// Returns at once when the queue is empty, so the frame loop never waits. Otherwise it takes and
// dispatches exactly one message.
void SETGLMSG() {
    if (!peek_message(&MSG_, 0, 0, 0, PM_NOREMOVE)) return;
    get_message(&MSG_, 0, 0, 0);
    translate_message(&MSG_);
    dispatch_message(&MSG_);
}

}  // namespace corvel
