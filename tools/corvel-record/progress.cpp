// The progress bar and its plain-line form.
#include "progress.h"

#include <string>

namespace record {
namespace {

constexpr int kBarWidth = 40;

}  // namespace

Progress::Progress(std::FILE* out, int total_frames, bool terminal)
    : out_(out), total_(total_frames), terminal_(terminal) {}

// Without a terminal, only kept frames are reported, one line each.
void Progress::frame_done(int frame, bool kept) {
    if (kept) ++kept_;
    if (!terminal_) {
        if (kept) std::fprintf(out_, "frame %d of %d kept\n", frame, total_);
        return;
    }
    // For example, frame 25 of 100 fills 10 of the 40 cells.
    const int filled = static_cast<int>(static_cast<long long>(kBarWidth) * frame / total_);
    const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '.');
    // The leading carriage return redraws the bar over itself on the same line.
    std::fprintf(out_, "\r[%s] frame %d of %d, %d kept", bar.c_str(), frame, total_, kept_);
    std::fflush(out_);
}

void Progress::finish() {
    // Ends the bar's line before the summary.
    if (terminal_) std::fprintf(out_, "\n");
    std::fprintf(out_, "%d frames drawn, %d kept\n", total_, kept_);
    std::fflush(out_);
}

}  // namespace record
