// SIGINT, SIGTERM and SIGHUP ask the program to end: the pump closes its top-level windows for them, as
// their close buttons would; while a message box is showing they end the process, and the box, at once.
#pragma once

namespace platform {

// Puts the handlers in place, once; a signal the process was started to ignore stays ignored.
void watch_signals();

// The signal that asked the program to end and has not been acted on, or 0. Taking it is acting on it: a
// further signal ends the process at once.
int take_signal();

// Ends the process for a signal that nothing could be closed for: exit code 128 + the signal.
[[noreturn]] void end_for_signal(int signal);

// Forgets the signal that asked the program to end, so that the next one asks again instead of ending the
// process at once (for tests that send several).
void forget_signal();

// While one lives a message box is showing: a signal ends the process with exit code 128 + the signal, and
// any process forked meanwhile (the desktop's box is shown in one) is ended with it.
class BoxShowing {
public:
    BoxShowing();
    ~BoxShowing();
    BoxShowing(const BoxShowing&) = delete;
    BoxShowing& operator=(const BoxShowing&) = delete;
};

}  // namespace platform
