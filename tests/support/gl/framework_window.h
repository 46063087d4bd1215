// The fixture of GL tests that create the framework's own window with CREATEOGLWINDOW: no message box
// may appear, and each test starts with the window classes unregistered and leaves them so.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "corvel/corvel.h"
#include "platform/dialog.h"
#include "platform/queue.h"
#include "platform/window.h"
#include "tests/support/messages.h"

namespace gltest {

class FrameworkWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::set_message_box_handler([](const std::string& text, const std::string& caption, uint32_t) {
            ADD_FAILURE() << "unexpected box " << caption << ": " << text;
            return platform::IDOK;
        });
        forget_classes();
        corvel::FULLSCREEN = false;
        corvel::OGLWINDOWSETTING(corvel::ARROW, "", corvel::GENERIC, "");
    }
    void TearDown() override {
        corvel::DELETEOGLWINDOW();
        testqueue::drain_messages();
        forget_classes();
    }

private:
    static void forget_classes() {
        platform::unregister_class("GLWindow", 0);
        platform::unregister_class(corvel::SZHOVERCLASS, 0);
    }
};

}  // namespace gltest
