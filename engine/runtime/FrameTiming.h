#pragma once

#include <string>
#include <vector>

namespace zorvath::engine {

// What the window's loop costs, told while debug logging is on. Every few seconds of wall clock: the
// pictures drawn a second; the ms of work (input, game frames, drawing and presenting; not the sleep until
// the next frame is owed) of the passes that drew one, as mean, median, 99th percentile and longest; and the
// share of a core the loop's work took, the passes that drew nothing included. And once what the player looks
// at changes (`Engine::shownPhase`), the phase just over on its own: its pictures, their median, 99th
// percentile and longest, and how long after the pass that began it its first picture was shown.
class FrameTiming {
public:
    static constexpr double kReportEveryMs = 5000;

    // One pass of the loop: its work began at `startMs` and ended at `endMs`; `drew` when it drew a picture;
    // `phase` what was shown at its end. Returns the reports due before it: on the last few seconds, once a
    // pass starts `kReportEveryMs` after the first one reported on, and on the phase before, once `phase`
    // differs from it.
    std::vector<std::string> pass(double startMs, double endMs, bool drew, const std::string& phase = {});
    // The report on the phase still shown, if it drew anything: for the end of the loop.
    std::vector<std::string> finish();

private:
    std::string report(double spanMs);

    bool started_ = false;
    double since_ = 0;
    double workMs_ = 0;  // every pass
    std::vector<double> pictureMs_;

    struct Phase {
        std::string name;
        double beganMs = 0;    // the start of the pass at whose end it was first shown
        double shownMs = -1;   // from then to the end of its first picture; -1 until drawn
        std::vector<double> pictureMs;
    };
    Phase phase_;
};

}  // namespace zorvath::engine
