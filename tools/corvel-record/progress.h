// Progress on the terminal: a bar redrawn on one line when the output is a terminal, plain lines otherwise
// (a log or a pipe gets no carriage returns).
#pragma once

#include <cstdio>

namespace record {

class Progress {
public:
    Progress(std::FILE* out, int total_frames, bool terminal);
    // Frame `frame` (from 1) has been drawn; `kept` when it was written out.
    void frame_done(int frame, bool kept);
    void finish();

private:
    std::FILE* out_;
    int total_;
    bool terminal_;
    int kept_ = 0;
};

}  // namespace record
