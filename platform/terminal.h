// What a program could not do, said on the terminal: one line on standard error, the program's name first.
#pragma once

#include <string>

namespace platform {

// Writes "<program>: <text>" and a line end to standard error at once (the text in UTF-8); the program is
// named as it was started.
void tell_terminal(const std::string& text);

}  // namespace platform
