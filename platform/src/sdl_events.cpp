// The one place where SDL events become the layer's events: keys by virtual-key code, their text, motion,
// buttons and window events; and the pointer and modifier keys as SDL reads them.
#include "platform/src/sdl_keys.h"
#include "platform/src/sdl_native.h"

namespace platform::native {
namespace {

uint32_t mk_from_sdl_state(uint32_t state) {
    return ((state & SDL_BUTTON_LMASK) ? MK_LBUTTON : 0) | ((state & SDL_BUTTON_RMASK) ? MK_RBUTTON : 0) |
           ((state & SDL_BUTTON_MMASK) ? MK_MBUTTON : 0);
}

// Keys Windows has no code for are no events of the layer.
bool key_event(const SDL_KeyboardEvent& key, Event* event) {
    event->virtual_key = virtual_key_from_sdl(key.keysym.sym);
    if (!event->virtual_key) return false;
    event->kind = EventKind::Key;
    event->window = key.windowID;
    event->scan_code = static_cast<uint32_t>(key.keysym.scancode);
    event->alt = (key.keysym.mod & KMOD_ALT) != 0;
    event->control = (key.keysym.mod & KMOD_CTRL) != 0;
    event->down = key.state == SDL_PRESSED;
    event->repeat = key.repeat != 0;
    return true;
}

// The buttons Windows names; others are no events of the layer.
struct ButtonBit {
    Uint8 sdl;
    uint32_t bit;
};
constexpr ButtonBit kButtons[] = {
    {SDL_BUTTON_LEFT, MK_LBUTTON},
    {SDL_BUTTON_RIGHT, MK_RBUTTON},
    {SDL_BUTTON_MIDDLE, MK_MBUTTON},
};

bool button_event(const SDL_MouseButtonEvent& button, Event* event) {
    for (const ButtonBit& entry : kButtons) {
        if (entry.sdl != button.button) continue;
        event->kind = EventKind::Button;
        event->window = button.windowID;
        event->button = entry.bit;
        event->down = button.state == SDL_PRESSED;
        event->point = POINT{button.x, button.y};
        return true;
    }
    return false;
}

// The window events the layer has a use for.
struct WindowEventKind {
    Uint8 sdl;
    EventKind kind;
};
constexpr WindowEventKind kWindowEvents[] = {
    {SDL_WINDOWEVENT_CLOSE, EventKind::Close},          {SDL_WINDOWEVENT_EXPOSED, EventKind::Exposed},
    {SDL_WINDOWEVENT_ENTER, EventKind::Entered},        {SDL_WINDOWEVENT_LEAVE, EventKind::Left},
    {SDL_WINDOWEVENT_MOVED, EventKind::Moved},          {SDL_WINDOWEVENT_FOCUS_GAINED, EventKind::FocusGained},
    {SDL_WINDOWEVENT_FOCUS_LOST, EventKind::FocusLost},
};

bool window_event(const SDL_WindowEvent& window, Event* event) {
    for (const WindowEventKind& entry : kWindowEvents) {
        if (entry.sdl != window.event) continue;
        event->kind = entry.kind;
        event->window = window.windowID;
        if (entry.kind == EventKind::Moved) event->point = POINT{window.data1, window.data2};
        return true;
    }
    return false;
}

// False for the SDL events the layer has no use for.
bool translate(const SDL_Event& sdl, Event* event) {
    *event = Event{};
    switch (sdl.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return key_event(sdl.key, event);
        case SDL_TEXTINPUT:
            event->kind = EventKind::Text;
            event->window = sdl.text.windowID;
            event->text = sdl.text.text;
            return true;
        case SDL_MOUSEMOTION:
            event->kind = EventKind::Motion;
            event->window = sdl.motion.windowID;
            event->point = POINT{sdl.motion.x, sdl.motion.y};
            event->buttons = mk_from_sdl_state(sdl.motion.state);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return button_event(sdl.button, event);
        case SDL_WINDOWEVENT:
            return window_event(sdl.window, event);
        default:
            return false;
    }
}

}  // namespace

bool next_event(Event* event) {
    if (!video_started()) return false;
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl)) {
        if (translate(sdl, event)) return true;
    }
    return false;
}

void wait_for_event(uint32_t milliseconds) {
    const int timeout = static_cast<int>(milliseconds > 0 ? milliseconds : 1);
    if (video_started()) {
        SDL_WaitEventTimeout(nullptr, timeout);
    } else {
        SDL_Delay(static_cast<uint32_t>(timeout));
    }
}

// SDL keeps the global position in a cache that only its own warps and raw input refresh (on X11), which a
// pointer moved through XTEST never sends: msg_pointer.cpp trusts only a change of this reading.
bool pointer_position(POINT* screen) {
    if (!video_started()) return false;
    SDL_GetGlobalMouseState(&screen->X, &screen->Y);
    return true;
}

uint32_t pointer_buttons() {
    return mk_from_sdl_state(SDL_GetGlobalMouseState(nullptr, nullptr));
}

uint32_t modifier_keys() {
    const SDL_Keymod mods = SDL_GetModState();
    return ((mods & KMOD_SHIFT) ? MK_SHIFT : 0) | ((mods & KMOD_CTRL) ? MK_CONTROL : 0);
}

void warp_pointer(POINT screen) {
    if (video_started()) SDL_WarpMouseGlobal(screen.X, screen.Y);
}

// SDL reports motion outside the window only while it captures the mouse itself.
void capture_mouse(bool capture) {
    if (video_started()) SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

}  // namespace platform::native
