// The failure switches: per operation, a countdown to the call that fails.
#include "platform/src/failures.h"

#include "platform/src/vocabulary.h"

namespace platform {
namespace {

// Per operation: one more than the calls still to succeed before the one that fails; 0 when none is to.
struct Switches {
    int32_t pending[static_cast<int>(Failure::Count)] = {};
};

Switches& switches() {
    return module_state<Switches>();
}

}  // namespace

void arm_failure(Failure which, int32_t calls_before) {
    switches().pending[static_cast<int>(which)] = (calls_before < 0 ? 0 : calls_before) + 1;
}

bool take_failure(Failure which) {
    int32_t& countdown = switches().pending[static_cast<int>(which)];
    if (countdown == 0) return false;
    return --countdown == 0;
}

}  // namespace platform
