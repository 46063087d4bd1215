// The test environment (software GL on X11, no sound) for a test program run by itself, without the test
// presets that give it to every test CTest runs: so a machine with a GPU renders the same pixels.
#pragma once

#include <stdlib.h>

#include <sstream>
#include <string>

namespace testenv {

// Sets every variable of the test presets' environment that is not set already.
inline void use_test_environment() {
    std::istringstream assignments(CORVEL_TEST_ENVIRONMENT);
    for (std::string assignment; assignments >> assignment;) {
        const size_t equals = assignment.find('=');
        setenv(assignment.substr(0, equals).c_str(), assignment.substr(equals + 1).c_str(), 0);
    }
}

}  // namespace testenv
