// Message boxes in the browser: the page's own dialog (Module.ask), modal in the page. The frame loop waits for
// the answer as it waits at a swap, suspended while the browser runs.
#include <emscripten.h>

#include "platform/src/sdl_native.h"

namespace platform::native {
namespace {

// Resolves with the answer of the button pressed; buttons are given as their answers and labels, with the one
// Return presses and the one Escape presses (-1: none).
EM_ASYNC_JS(int, ask_page, (const char* caption, const char* text, const int32_t* answers, const char* const* labels,
                            int count, int return_button, int escape_button), {
    const buttons = [];
    for (let i = 0; i < count; ++i) {
        buttons.push({label: UTF8ToString(getValue(labels + 4 * i, "*")), answer: getValue(answers + 4 * i, "i32")});
    }
    return await Module.ask(UTF8ToString(text), UTF8ToString(caption), buttons, return_button, escape_button);
});

}  // namespace

bool show_box(BoxKind, const std::string& caption, const std::string& text, const std::vector<BoxButton>& buttons,
              int32_t* answer) {
    std::vector<int32_t> answers;
    std::vector<const char*> labels;
    int return_button = -1;
    int escape_button = -1;
    for (const BoxButton& button : buttons) {
        if (button.return_key) return_button = static_cast<int>(answers.size());
        if (button.escape_key) escape_button = static_cast<int>(answers.size());
        answers.push_back(button.answer);
        labels.push_back(button.text);
    }
    *answer = ask_page(caption.c_str(), text.c_str(), answers.data(), labels.data(), static_cast<int>(answers.size()),
                       return_button, escape_button);
    return true;
}

}  // namespace platform::native
