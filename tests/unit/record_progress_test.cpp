// corvel-record's progress: a bar redrawn in place on a terminal, whole lines for a log.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "progress.h"

namespace {

std::string shown(bool terminal) {
    std::FILE* out = std::tmpfile();
    record::Progress progress(out, 4, terminal);
    for (int frame = 1; frame <= 4; ++frame) progress.frame_done(frame, frame % 2 == 0);
    progress.finish();
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    return text;
}

TEST(RecordProgress, ALogGetsALinePerKeptFrameAndNoCarriageReturn) {
    EXPECT_EQ(shown(false), "frame 2 of 4 kept\nframe 4 of 4 kept\n4 frames drawn, 2 kept\n");
}

TEST(RecordProgress, ATerminalGetsOneBarRedrawnInPlace) {
    const std::string text = shown(true);
    // Four redraws of one line, then the summary on a line of its own.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 4);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_NE(text.find("[##########..............................] frame 1 of 4, 0 kept"), std::string::npos);
    EXPECT_NE(text.find("[########################################] frame 4 of 4, 2 kept\n"), std::string::npos);
    EXPECT_NE(text.find("4 frames drawn, 2 kept\n"), std::string::npos);
}

}  // namespace
