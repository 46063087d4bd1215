// Failures made on purpose: each operation that can fail as the real one can asks here first, and the
// test library (platform/testing) arms them.
#pragma once

#include <cstdint>

namespace platform {

enum class Failure {
    RegisterClass,
    CreateWindow,
    ChoosePixelFormat,
    CreateContext,
    CreateCompatibleDc,
    CreateDibSection,
    ExtCreateRegion,
    GlobalAlloc,
    GlobalReAlloc,
    Count
};

// A later call of that operation fails: the next one, or the one after `calls_before` more calls have
// succeeded.
void arm_failure(Failure which, int32_t calls_before);
// Consumes a pending failure: true when this call is the one to fail.
bool take_failure(Failure which);

}  // namespace platform
