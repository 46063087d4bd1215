// Starting corvel-record as a child process with its output captured through a pipe.
#include "tests/support/golden/recorder_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "png_file.h"
#include "recorder.h"
#include "tests/support/test_environment.h"

namespace golden {
namespace {

struct PipeCloser {
    void operator()(std::FILE* pipe) const { pclose(pipe); }
};

// Arguments go to the shell in single quotes, with any single quote inside closed, escaped and reopened.
std::string shell_quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string fresh_dir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvel-record-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

Run::~Run() {
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
}

Run run_recorder(const std::vector<std::string>& arguments, const std::vector<std::string>& unset) {
    // The same software renderer as the GL tests, unless the environment says otherwise.
    testenv::use_test_environment();
    Run run;
    run.dir = fresh_dir();
    std::string command = "env";
    for (const std::string& name : unset) command += " -u " + shell_quoted(name);
    command += " " + shell_quoted(CORVEL_RECORD_PATH);
    for (std::string argument : arguments) {
        const size_t at = argument.find("{dir}");
        if (at != std::string::npos) argument.replace(at, 5, run.dir);
        command += " " + shell_quoted(argument);
    }
    command += " 2>&1";
    std::unique_ptr<std::FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe.get())) > 0;) run.output.append(buffer, n);
    const int status = pclose(pipe.release());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string recorder_folder() {
    return std::filesystem::path(CORVEL_RECORD_PATH).parent_path().string();
}

record::Picture frame_of(const Run& run, int frame) {
    record::Picture picture;
    std::string ignored;
    if (!record::read_png(record::frame_file(run.dir, frame), picture, ignored)) return {};
    return picture;
}

}  // namespace golden
