// Message boxes on SDL: its own box, which on X11 SDL shows from a process of its own and waits for; while
// it shows, a signal ends the process, and the box with it.
#include "platform/src/os_signals.h"
#include "platform/src/sdl_native.h"

namespace platform::native {

bool show_box(BoxKind kind, const std::string& caption, const std::string& text, const std::vector<BoxButton>& buttons,
              int32_t* answer) {
    ensure_video();
    std::vector<SDL_MessageBoxButtonData> sdl_buttons;
    for (const BoxButton& button : buttons) {
        const Uint32 flags = (button.return_key ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0) |
                             (button.escape_key ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : 0);
        sdl_buttons.push_back(SDL_MessageBoxButtonData{flags, button.answer, button.text});
    }
    SDL_MessageBoxData data{};
    data.flags = kind == BoxKind::Error     ? SDL_MESSAGEBOX_ERROR
                 : kind == BoxKind::Warning ? SDL_MESSAGEBOX_WARNING
                                            : SDL_MESSAGEBOX_INFORMATION;
    data.window = nullptr;
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = static_cast<int>(sdl_buttons.size());
    data.buttons = sdl_buttons.data();
    int pressed = -1;
    {
        const BoxShowing showing;
        if (SDL_ShowMessageBox(&data, &pressed) != 0) return false;
    }
    *answer = pressed;
    return true;
}

}  // namespace platform::native
