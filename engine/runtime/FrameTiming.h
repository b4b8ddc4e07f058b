#pragma once

#include <optional>
#include <string>

namespace zorvath::engine {

// What the window's loop costs, told every few seconds of wall clock while debug logging is on: the
// pictures drawn a second, and the ms of work (input, game frames, drawing and presenting; not the sleep
// until the next frame is owed) over the pictures drawn, with the longest pass of the loop.
class FrameTiming {
public:
    static constexpr double kReportEveryMs = 5000;

    // One pass of the loop: its work began at `startMs` and ended at `endMs`; `drew` when it drew a picture.
    // Once a pass starts `kReportEveryMs` after the first one reported on, returns the report on the passes
    // before it.
    std::optional<std::string> pass(double startMs, double endMs, bool drew);

private:
    bool started_ = false;
    double since_ = 0;
    int pictures_ = 0;
    double workMs_ = 0, longestMs_ = 0;
};

}  // namespace zorvath::engine
