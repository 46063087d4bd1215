// Lines on standard error under the program's own name, each in one write so that lines never mix.
#include <cerrno>
#include <cstdio>

#include "platform/terminal.h"

namespace platform {

void tell_terminal(const std::string& text) {
    const std::string line = std::string(program_invocation_short_name) + ": " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace platform
