// What the framework tells a person on standard error, as tests see it: the lines written while a piece
// of code runs, the line of an image that cannot be found, and a stay in another current folder.
#pragma once

#include <errno.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace imagetest {

// The lines written on standard error while `run` runs.
template <typename Run>
std::vector<std::string> stderr_lines(Run run) {
    ::testing::internal::CaptureStderr();
    run();
    std::istringstream text(::testing::internal::GetCapturedStderr());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

// The line of an image looked for by the relative `name` and not found in the current folder `folder`.
inline std::string missing_line(const std::string& name, const std::string& folder) {
    return std::string(program_invocation_short_name) + ": cannot find \"" + name + "\" in " + folder +
           "; the programs read their images from the current folder (the installed launchers start them there)";
}

// Makes `folder` the current folder for as long as it lives, as a program started there has it.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

    // The folder as the system names it (a link on the way resolved).
    static std::string name() { return std::filesystem::current_path().string(); }

private:
    std::filesystem::path previous_;
};

}  // namespace imagetest
