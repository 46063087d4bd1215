// Reads every byte of a buffer, so that AddressSanitizer reports a buffer shorter than its owner claims.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The loop is the harness's check, not code under test: left without coverage callbacks, which would
// cost a call per byte and slow the fuzzer for no new paths. The sanitizer's checks stay.
__attribute__((no_sanitize("coverage"))) inline unsigned touch_every_byte(const uint8_t* bytes, size_t size) {
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i) sum += bytes[i];
    return sum;
}

}  // namespace fuzz
