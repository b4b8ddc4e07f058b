#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zorvath::engine {

// What the window's loop costs, told every few seconds of wall clock while debug logging is on: the
// pictures drawn a second; the ms of work (input, game frames, drawing and presenting; not the sleep until
// the next frame is owed) of the passes that drew one, as mean, median, 99th percentile and longest; and the
// share of a core the loop's work took, the passes that drew nothing included.
class FrameTiming {
public:
    static constexpr double kReportEveryMs = 5000;

    // One pass of the loop: its work began at `startMs` and ended at `endMs`; `drew` when it drew a picture.
    // Once a pass starts `kReportEveryMs` after the first one reported on, returns the report on the passes
    // before it.
    std::optional<std::string> pass(double startMs, double endMs, bool drew);

private:
    std::string report(double spanMs);

    bool started_ = false;
    double since_ = 0;
    double workMs_ = 0;  // every pass
    std::vector<double> pictureMs_;
};

}  // namespace zorvath::engine
