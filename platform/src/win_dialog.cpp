// Message boxes with Windows' buttons and keys, shown by the native side; a handler may answer in place of the
// person. A signal while one is showing ends the process, and the box with it.
#include "platform/dialog.h"

#include <algorithm>
#include <vector>

#include "platform/src/os_signals.h"
#include "platform/src/native.h"
#include "platform/src/vocabulary.h"

namespace platform {
namespace {

// The person's stand-in, when a test has put one in place.
struct Boxes {
    MessageBoxHandler handler;
};

MessageBoxHandler& handler() {
    return module_state<Boxes>().handler;
}

// Windows-1252 code points of 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

void append_utf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

native::BoxKind box_kind(uint32_t style) {
    switch (style & 0xF0) {
        case MB_ICONHAND:
            return native::BoxKind::Error;
        case MB_ICONEXCLAMATION:
            return native::BoxKind::Warning;
        default:
            return native::BoxKind::Information;
    }
}

// Return presses the default (first) button; Escape answers No, Cancel or, alone, OK.
std::vector<native::BoxButton> buttons_of(uint32_t style) {
    switch (style & 0xF) {
        case MB_YESNO:
            return {{IDYES, "Yes", true, false}, {IDNO, "No", false, true}};
        case MB_OKCANCEL:
            return {{IDOK, "OK", true, false}, {IDCANCEL, "Cancel", false, true}};
        default:
            return {{IDOK, "OK", true, true}};
    }
}

}  // namespace

std::string cp1252_to_utf8(const char* text) {
    std::string out;
    if (!text) return out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        uint32_t code = *p;
        if (code >= 0x80 && code < 0xA0) code = kHighControls[code - 0x80] ? kHighControls[code - 0x80] : 0xFFFD;
        append_utf8(out, code);
    }
    return out;
}

void set_message_box_handler(MessageBoxHandler replacement) { handler() = std::move(replacement); }

int32_t message_box(HWND, const char* text, const char* caption, uint32_t style) {
    watch_signals();
    const std::string utf8_text = cp1252_to_utf8(text);
    const std::string utf8_caption = cp1252_to_utf8(caption);
    if (handler()) {
        const BoxShowing showing;
        return handler()(utf8_text, utf8_caption, style);
    }

    const std::vector<native::BoxButton> buttons = buttons_of(style);
    int32_t pressed = -1;
    if (!native::show_box(box_kind(style), utf8_caption, utf8_text, buttons, &pressed)) return 0;
    if (pressed >= 0) return pressed;
    // Closed without an answer (a window manager's close button): as on Windows, the answer of the button
    // that Escape presses, which every button set has.
    const auto escape = std::find_if(buttons.begin(), buttons.end(),
                                     [](const native::BoxButton& button) { return button.escape_key; });
    return escape->answer;
}

}  // namespace platform
