// In the browser no signal reaches a program: a page is closed with its tab, and nothing is left to tidy.
#include "platform/signals.h"

#include <cstdlib>

#include "platform/testing.h"

namespace platform {

void watch_signals() {}

int take_signal() {
    return 0;
}

void end_for_signal(int signal) {
    std::exit(128 + signal);
}

BoxShowing::BoxShowing() = default;

BoxShowing::~BoxShowing() = default;

void testing::forget_signal() {}

}  // namespace platform
