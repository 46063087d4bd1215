// Running the built corvel-record from a test: into a fresh folder, with the test environment's GL
// settings, its output and exit status kept for the test to look at.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "picture.h"

namespace golden {

// The folder a run wrote into is removed with it.
struct Run {
    Run() = default;
    Run(Run&& other) noexcept : status(other.status), output(std::move(other.output)), dir(std::move(other.dir)) {
        other.dir.clear();
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    Run& operator=(Run&&) = delete;
    ~Run();

    int status = -1;     // the exit status, -1 when it did not exit normally
    std::string output;  // standard output and error together
    std::string dir;     // the folder it wrote into
};

// corvel-record with `arguments`; "{dir}" in an argument stands for a new folder the run writes into.
// The variables named in `unset` are taken out of its environment.
Run run_recorder(const std::vector<std::string>& arguments, const std::vector<std::string>& unset = {});

// The folder the recorder is built into, beside the programs and their images.
std::string recorder_folder();

// The PNG frame `frame` of a run; a picture of size 0 when it cannot be read.
record::Picture frame_of(const Run& run, int frame);

}  // namespace golden
