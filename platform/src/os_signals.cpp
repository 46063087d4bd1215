// The signal handlers only record (or, during a box or at a second signal, end the process with _exit);
// the pump does the rest. A box's own process is tied to ours when it is forked, so that it never
// outlives us on the screen.
#include "platform/src/os_signals.h"

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace platform {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
// As a shell reports a program ended by a signal.
constexpr int kSignalExitBase = 128;

// Unlike the rest of the layer's state, these are plain static variables: a signal handler, and fork's
// handler in the child, may touch nothing else.
bool watching = false;                       // the handlers are in place
volatile std::sig_atomic_t asked = 0;        // the first signal received
volatile std::sig_atomic_t acted = 0;        // the pump has closed the windows for it
volatile std::sig_atomic_t box_showing = 0;  // a message box waits for its answer
pid_t box_owner = 0;                         // the process showing it, read by its forked children

void on_signal(int signal) {
    // A box cannot be closed from here; a second signal means the first was not enough.
    if (box_showing || asked) _exit(kSignalExitBase + signal);
    asked = signal;
}

// In the child of every fork: while a box is showing, that child is the box, and it must end with us.
void tie_box_to_owner() {
    if (!box_showing) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != box_owner) _exit(1);  // the owner ended before the tie was made
}

}  // namespace

void watch_signals() {
    if (watching) return;
    watching = true;
    struct sigaction action {};
    action.sa_handler = on_signal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
    for (int signal : kSignals) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
    }
    pthread_atfork(nullptr, nullptr, tie_box_to_owner);
}

int take_signal() {
    if (!asked || acted) return 0;
    acted = 1;
    return asked;
}

void end_for_signal(int signal) {
    std::exit(kSignalExitBase + signal);
}

BoxShowing::BoxShowing() {
    box_owner = getpid();
    box_showing = 1;
}

BoxShowing::~BoxShowing() {
    box_showing = 0;
}

void forget_signal() {
    asked = 0;
    acted = 0;
}

}  // namespace platform
