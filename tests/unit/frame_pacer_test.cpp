// The frame pacer on a simulated clock: swaps that wait for the display are never held, swaps that come
// back at once are held to the refresh on a fixed grid, and a late frame starts the grid again from itself.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/src/gl_frame_pacer.h"

using platform::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;

namespace {

constexpr Clock::duration kPeriod = microseconds(16667);

Clock::duration periods(double share) {
    return std::chrono::duration_cast<Clock::duration>(kPeriod * share);
}

// Each frame spends its share of a period drawing and in the swap, then waits what the pacer says. Returns
// the gaps between the moments frames count as presented, the first one after the run's start.
std::vector<Clock::duration> gaps(const std::vector<double>& work) {
    FramePacer pacer;
    Clock::time_point now{};
    Clock::time_point last = now;
    std::vector<Clock::duration> found;
    for (double share : work) {
        now += periods(share);
        now += pacer.after_swap(now, kPeriod);
        found.push_back(now - last);
        last = now;
    }
    return found;
}

std::vector<double> repeated(std::vector<double> pattern, size_t frames) {
    std::vector<double> work;
    while (work.size() < frames) work.push_back(pattern[work.size() % pattern.size()]);
    return work;
}

TEST(FramePacer, SwapsThatWaitForTheDisplayAreNeverHeld) {
    struct Case {
        std::string name;
        std::vector<double> work;
    };
    std::vector<double> queue_filling{0.02, 0.02, 0.02};
    const std::vector<double> synced = repeated({1.0}, 300);
    queue_filling.insert(queue_filling.end(), synced.begin(), synced.end());
    const Case cases[] = {
        {"a display that keeps the interval", synced},
        {"its refreshes seen a little early and late", repeated({1.15, 0.85}, 300)},
        {"a driver that queues frames before it waits", queue_filling},
        {"adaptive sync after each late frame", repeated({1.7, 0.3}, 300)},
        {"slow frames", repeated({2.5}, 300)},
    };
    for (const Case& c : cases) {
        const std::vector<Clock::duration> found = gaps(c.work);
        for (size_t i = 0; i < found.size(); ++i) {
            ASSERT_EQ(found[i], periods(c.work[i])) << c.name << ", frame " << i;
        }
    }
}

TEST(FramePacer, QuickSwapsAreHeldToTheRefreshOnAFixedGrid) {
    struct Case {
        std::string name;
        std::vector<double> work;
    };
    const Case cases[] = {
        {"swaps that return at once", repeated({0.1}, 300)},
        {"frames of changing weight, all quicker than a refresh", repeated({0.05, 0.7, 0.3, 0.75, 0.0}, 300)},
    };
    for (const Case& c : cases) {
        const std::vector<Clock::duration> found = gaps(c.work);
        // The first frames go at their own pace while the pacer learns that nothing waits.
        EXPECT_EQ(found[1], periods(c.work[1])) << c.name;
        for (size_t i = 20; i < found.size(); ++i) ASSERT_EQ(found[i], kPeriod) << c.name << ", frame " << i;
    }
}

TEST(FramePacer, ALateFrameIsShownAtOnceAndTheGridStartsAgainFromIt) {
    std::vector<double> work = repeated({0.1}, 60);
    const size_t late = work.size();
    work.push_back(2.5);
    const std::vector<double> after = repeated({0.1}, 30);
    work.insert(work.end(), after.begin(), after.end());
    const std::vector<Clock::duration> found = gaps(work);
    EXPECT_EQ(found[late - 1], kPeriod);
    // Presented as soon as it is done: its refresh has passed.
    EXPECT_EQ(found[late], periods(2.5));
    // The next ones keep a period apart from it, without hurrying to make up for the lost time.
    for (size_t i = late + 1; i < found.size(); ++i) ASSERT_EQ(found[i], kPeriod) << "frame " << i;
}

}  // namespace
