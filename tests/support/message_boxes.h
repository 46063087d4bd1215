// Message boxes answered in place of the person, for tests of what the code shows in them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialog.h"

namespace imagetest {

struct Box {
    std::string text;
    std::string caption;
    uint32_t style;
};

// Answers every message box with OK and keeps what it showed.
class BoxRecorder {
public:
    BoxRecorder() {
        platform::set_message_box_handler([this](const std::string& text, const std::string& caption, uint32_t style) {
            boxes.push_back({text, caption, style});
            return 1;
        });
    }
    ~BoxRecorder() { platform::set_message_box_handler(nullptr); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<Box> boxes;
};

}  // namespace imagetest
