// corvel-record: draws a program's scene in a hidden window, frame by frame as the program would, and
// writes chosen frames as PNG files and an animated WebP image. The same options give the same bytes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "options.h"
#include "recorder.h"
#include "scenes.h"

namespace {

namespace fs = std::filesystem;

int fail(const std::string& message, int status = 1) {
    std::fprintf(stderr, "corvel-record: %s\n", message.c_str());
    return status;
}

// Where the scenes' images are when no --run-dir is given: the folder the installed launcher names, else
// the recorder's own, as the build writes it beside the programs, into the folder that holds their images.
fs::path default_run_dir() {
    const char* installed = std::getenv("CORVEL_RECORD_RUN_DIR");
    if (installed && *installed) return installed;
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored).parent_path();
}

// Output paths are fixed before the recorder moves into the run folder, as the program runs there.
std::string absolute(const std::string& path) {
    return path.empty() ? path : fs::absolute(path).lexically_normal().string();
}

std::string missing_files(const fs::path& run_dir, const record::Scene& scene) {
    std::string missing;
    for (const char* file : scene.files) {
        if (!fs::is_regular_file(run_dir / file)) missing += (missing.empty() ? "" : ", ") + std::string(file);
    }
    return missing;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::fputs(record::usage(), args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    std::string error;
    auto plan = record::parse_plan(args, error);
    if (!plan) return fail(error + " (--help lists the options)", 2);
    const record::Scene* scene = record::find_scene(plan->scene);
    if (!scene) return fail("no scene '" + plan->scene + "'; there are: " + record::scene_names(), 2);

    plan->png_dir = absolute(plan->png_dir);
    plan->animation = absolute(plan->animation);
    const fs::path run_dir = plan->run_dir.empty() ? default_run_dir() : fs::path(plan->run_dir);
    const std::string missing = missing_files(run_dir, *scene);
    if (!missing.empty()) return fail("the run folder " + run_dir.string() + " lacks " + missing);
    std::error_code failure;
    if (!plan->png_dir.empty() && !fs::create_directories(plan->png_dir, failure) && failure)
        return fail(plan->png_dir + ": " + failure.message());
    if (!plan->animation.empty() && !fs::is_directory(fs::path(plan->animation).parent_path()))
        return fail("no folder for " + plan->animation);
    if (chdir(run_dir.c_str()) != 0) return fail("cannot enter " + run_dir.string());

    if (!record::record_scene(*plan, *scene, stdout, isatty(STDOUT_FILENO), error)) return fail(error);
    return 0;
}
