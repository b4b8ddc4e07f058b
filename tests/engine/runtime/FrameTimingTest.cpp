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
        if (auto r = timing.pass(start, start + (i % 10 == 9 ? longest : work), i % drawEvery == 0)) out.push_back(*r);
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

}  // namespace
}  // namespace zorvath::engine
