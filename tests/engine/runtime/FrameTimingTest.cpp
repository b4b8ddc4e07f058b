/*
 * Feeds FrameTiming pass times worked out by hand and compares the report texts it returns word
 * for word. Passes without a phase name are summed up over five seconds, and the pass that starts
 * the next five brings the report. Passes with a phase name are summed up until the name changes,
 * and finish() gives the report of the phase still running.
 */
#include <gtest/gtest.h>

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
        // Worked out from i, not added up pass by pass, so rounding does not pile up: pass 300 has
        // to start a full 5000 ms after pass 0. The start at 1000 shows that spans count from the
        // first pass, not from zero.
        const double start = 1000 + i * kFrame;
        for (std::string& r : timing.pass(start, start + (i % 10 == 9 ? longest : work), i % drawEvery == 0)) {
            out.push_back(std::move(r));
        }
    }
    return out;
}

TEST(FrameTiming, ToldEveryFiveSecondsInPicturesASecondWorkADrawnPictureAndShareOfACore) {
    struct Case {
        const char* what;
        int passes;
        double work, longest;
        int drawEvery;
        std::vector<std::string> reports;
    };
    // The 301st pass closes the span and is not counted in it: 300 pictures in 5 s make 60.0, and
    // 300 x 4 ms is 1200 of 5000 ms, 24.0 %. With every other pass drawn, the 9 ms ones fall on
    // odd, undrawn passes: the mean stays 1.00, while 270 x 1 + 30 x 9 = 540 ms gives 10.8 %.
    const std::vector<Case> cases = {
        {"not yet five seconds", 300, 4, 4, 1, {}},
        {"drawing every frame", 301, 4, 4, 1,
         {"window: 60.0 pictures a second; ms of work a picture: 4.00 mean, 4.00 median, 4.00 at the 99th "
          "percentile, 4.00 at most; 24.0 % of a core"}},
        {"a slow pass in ten", 301, 2, 12, 1,
         {"window: 60.0 pictures a second; ms of work a picture: 3.00 mean, 2.00 median, 12.00 at the 99th "
          "percentile, 12.00 at most; 18.0 % of a core"}},
        // The passes that draw nothing count in the core's share only, however long they take.
        {"a picture every other frame", 301, 1, 9, 2,
         {"window: 30.0 pictures a second; ms of work a picture: 1.00 mean, 1.00 median, 1.00 at the 99th "
          "percentile, 1.00 at most; 10.8 % of a core"}},
        {"ten seconds: two reports, each of its own five", 601, 4, 4, 1,
         {"window: 60.0 pictures a second; ms of work a picture: 4.00 mean, 4.00 median, 4.00 at the 99th "
          "percentile, 4.00 at most; 24.0 % of a core",
          "window: 60.0 pictures a second; ms of work a picture: 4.00 mean, 4.00 median, 4.00 at the 99th "
          "percentile, 4.00 at most; 24.0 % of a core"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reports(c.passes, c.work, c.longest, c.drawEvery), c.reports);
    }
}

TEST(FrameTiming, EachPhaseToldOnItsOwnOnceTheNextBegins) {
    FrameTiming timing;
    std::vector<std::string> told;
    auto pass = [&](double start, double work, bool drew, const std::string& phase) {
        for (std::string& r : timing.pass(start, start + work, drew, phase)) told.push_back(std::move(r));
    };
    // The list drawn, then a tap on a level: its pass shows nothing yet, the next draws it after a long build.
    pass(0, 2, true, "levels");
    pass(kFrame, 3, true, "levels");
    pass(2 * kFrame, 5, false, "build view");
    pass(3 * kFrame, 20, true, "build view");
    // With the 20 ms picture this makes 101, the undrawn 5 ms pass left out. In order of length
    // the 100th is 20 and the last 40, which keeps the 99th percentile apart from the maximum.
    for (int i = 0; i < 100; ++i) pass((4 + i) * kFrame, i == 50 ? 40 : 4, true, "build view");
    EXPECT_EQ(told, std::vector<std::string>{"window, levels: 2 pictures; ms of work a picture: 2.00 median, 3.00 at "
                                             "the 99th percentile, 3.00 at most; first shown 2.00 ms after its pass "
                                             "began"});
    pass(104 * kFrame, 6, true, "attack");
    ASSERT_EQ(told.size(), 2u);
    // Shown a frame and the building's 20 ms after the tap's pass began.
    EXPECT_EQ(told[1], "window, build view: 101 pictures; ms of work a picture: 4.00 median, 20.00 at the 99th "
                       "percentile, 40.00 at most; first shown 36.67 ms after its pass began");
    // No later phase begins to close this one, so only finish() brings its report.
    EXPECT_EQ(timing.finish(), std::vector<std::string>{"window, attack: 1 pictures; ms of work a picture: 6.00 "
                                                        "median, 6.00 at the 99th percentile, 6.00 at most; first "
                                                        "shown 6.00 ms after its pass began"});
}

}  // namespace
}  // namespace zorvath::engine
