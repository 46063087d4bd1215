// The status bar on a system where fontconfig finds no font: the bar still paints its boxes, only
// without text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/src/gdi_text.h"
#include "tests/support/status_bar_fixture.h"

using namespace status_test;

namespace {

// Before anything asks for a font, fontconfig is given a configuration that names no font folder.
class StatusBarWithoutFont : public StatusBarTest {
protected:
    void SetUp() override {
        if (FILE* file = std::fopen(config_.c_str(), "w")) {
            std::fputs("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n", file);
            std::fclose(file);
        }
        ASSERT_EQ(setenv("FONTCONFIG_FILE", config_.c_str(), 1), 0);
        StatusBarTest::SetUp();
    }
    void TearDown() override {
        StatusBarTest::TearDown();
        std::remove(config_.c_str());
    }

    const std::string config_ = ::testing::TempDir() + "corvel-no-fonts-" + std::to_string(getpid()) + ".conf";
};

TEST_F(StatusBarWithoutFont, PaintsItsBoxesWithoutText) {
    EXPECT_FALSE(text_available());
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
