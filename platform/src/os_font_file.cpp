// The interface font found through fontconfig, in a configuration of our own.
#include "platform/src/os_font_file.h"

#include <fontconfig/fontconfig.h>

namespace platform {
namespace {

// Scalable only: a bitmap face (X's core fonts are installed too) would not draw at our size.
constexpr const char* kFontPattern = "DejaVu Sans:scalable=true";

}  // namespace

// Looked up in a configuration of our own, released again: the process's fontconfig state (which a host
// may use) is left alone, and nothing of fontconfig is held after the lookup.
std::string interface_font_file() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = config ? FcNameParse(reinterpret_cast<const FcChar8*>(kFontPattern)) : nullptr;
    std::string path;
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* file = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            path = reinterpret_cast<const char*>(file);
        }
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    if (config) FcConfigDestroy(config);
    return path;
}

}  // namespace platform
