/*
 * Feeds FrameTiming a made-up clock and compares the report lines it returns. Each pass gives its
 * start, its end and whether it drew; most passes return nothing, and a report comes back once
 * five seconds have gone by. No real time is measured, so the figures are exact.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/FrameTiming.h"

namespace zorvath::engine {
namespace {

constexpr double kFrame = Engine::kFrameMs;

// Passes one frame apart, each `work` ms long (every tenth `longest`), drawing on every `drawEvery`-th;
// the reports in order.
std::vector<std::string> reports(int passes, double work, double longest, int drawEvery) {
    FrameTiming timing;
    std::vector<std::string> out;
    for (int i = 0; i < passes; ++i) {
        const double start = 1000 + i * kFrame;
        // With i counted from 0, passes 9, 19, 29 and so on are the long ones, and pass 0 always
        // draws.
        if (auto r = timing.pass(start, start + (i % 10 == 9 ? longest : work), i % drawEvery == 0)) out.push_back(*r);
    }
    return out;
}

TEST(FrameTiming, ToldEveryFiveSecondsInPicturesASecondAndWorkAPicture) {
    struct Case {
        const char* what;
        int passes;
        double work, longest;
        int drawEvery;
        std::vector<std::string> reports;
    };
    // Pass 301 starts 300 frames, or 5000 ms, after the first, so 300 passes are one too few. One
    // slow pass in ten averages (9 * 2 + 12) / 10 = 3.00 ms.
    const std::vector<Case> cases = {
        {"not yet five seconds", 300, 4, 4, 1, {}},
        {"drawing every frame", 301, 4, 4, 1,
         {"window: 60.0 pictures a second, 4.00 ms of work a picture, 4.00 at most"}},
        {"a slow pass in ten", 301, 2, 12, 1,
         {"window: 60.0 pictures a second, 3.00 ms of work a picture, 12.00 at most"}},
        // The passes that draw nothing still count their work.
        {"a picture every other frame", 301, 1, 1, 2,
         {"window: 30.0 pictures a second, 2.00 ms of work a picture, 1.00 at most"}},
        {"ten seconds: two reports, each of its own five", 601, 4, 4, 1,
         {"window: 60.0 pictures a second, 4.00 ms of work a picture, 4.00 at most",
          "window: 60.0 pictures a second, 4.00 ms of work a picture, 4.00 at most"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reports(c.passes, c.work, c.longest, c.drawEvery), c.reports);
    }
}

}  // namespace
}  // namespace zorvath::engine
