// The status bar on a system where fontconfig finds no font: the bar still paints its boxes, only
// without text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/text.h"
#include "tests/unit/status_bar_fixture.h"

using namespace status_test;

namespace {

// Set before anything asks for a font: a fontconfig configuration that names no font folder.
const std::string kConfig = [] {
    const std::string path = "/tmp/corvel-no-fonts-" + std::to_string(getpid()) + ".conf";
    if (FILE* file = std::fopen(path.c_str(), "w")) {
        std::fputs("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n", file);
        std::fclose(file);
        setenv("FONTCONFIG_FILE", path.c_str(), 1);
    }
    return path;
}();

using StatusBarWithoutFont = StatusBarTest;

TEST_F(StatusBarWithoutFont, PaintsItsBoxesWithoutText) {
    const bool found = text_available();  // the font is looked for once, here
    std::remove(kConfig.c_str());
    EXPECT_FALSE(found);
    EXPECT_EQ(text_width("Percorso file"), 0);
    set_parts({100, 200, -1});
    ASSERT_EQ(status_set_text(bar_, 2, "Fase"), 1);
    const PixelSurface& bar = painted();
    expect_box(bar, 0, 100);
    expect_box(bar, 102, 200);
    expect_box(bar, 202, kWidth);
    EXPECT_EQ(dark_pixels(bar, 0, kWidth), 0);
}

}  // namespace
