// Which image files are there, and the lines a person reads on standard error when one is missing or
// refused: each starts with the program's name, as a command-line tool's messages do.
#include "corvel/src/image_files.h"

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "platform/terminal.h"

namespace corvel {
namespace {

// Where a relative name is looked for.
std::string current_folder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string("the current folder") : folder.string();
}

}  // namespace

bool image_file_exists(const char* name) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool look_for_image(const char* name) {
    if (image_file_exists(name)) return true;
    const std::filesystem::path path(name);
    const std::string folder = path.is_absolute() ? path.parent_path().string() : current_folder();
    const std::string file = path.is_absolute() ? path.filename().string() : path.string();
    // An image button looks for its normal image three times over; a person wants to hear of it once.
    static std::set<std::string> named;
    if (!named.insert(folder + '/' + file).second) return false;
    // A relative name is where a program started from another folder goes wrong, so its line says why.
    const char* why = path.is_absolute() ? ""
                                         : "; the programs read their images from the current folder (the installed "
                                           "launchers start them there)";
    platform::tell_terminal("cannot find \"" + file + "\" in " + folder + why);
    return false;
}

void report_refused_image(const char* name, const char* text, const char* caption) {
    // "ERROR" adds nothing on a terminal; "Invalid Image" says what its text leaves unsaid.
    const bool plain = std::strcmp(caption, "ERROR") == 0;
    platform::tell_terminal(std::string("cannot read \"") + name + "\": " + (plain ? "" : std::string(caption) + ": ") +
                            text);
}

}  // namespace corvel
