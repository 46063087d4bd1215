// In the browser no signal reaches a program: a page is closed with its tab, and nothing is left to tidy.
#include "platform/src/os_signals.h"

#include <cstdlib>

namespace platform {

void watch_signals() {}

int take_signal() {
    return 0;
}

void end_for_signal(int signal) {
    std::exit(128 + signal);
}

void forget_signal() {}

BoxShowing::BoxShowing() = default;

BoxShowing::~BoxShowing() = default;

}  // namespace platform
