/*
 * Adds up passes of the loop until one starts late enough to close the span; that pass gets the
 * report and is itself counted in the next span.
 */
#include "engine/runtime/FrameTiming.h"

#include <algorithm>
#include <cstdio>

namespace zorvath::engine {

std::optional<std::string> FrameTiming::pass(double startMs, double endMs, bool drew) {
    std::optional<std::string> report;
    if (!started_) {
        started_ = true;
        since_ = startMs;
    } else if (const double span = startMs - since_; span >= kReportEveryMs - 1e-6) {
        char line[160];
        // With no picture drawn the work is divided by 1, so 12 ms of it shows as 12.00.
        std::snprintf(line, sizeof line, "window: %.1f pictures a second, %.2f ms of work a picture, %.2f at most",
                      pictures_ * 1000.0 / span, workMs_ / std::max(1, pictures_), longestMs_);
        report = line;
        *this = FrameTiming();
        started_ = true;
        since_ = startMs;
    }
    const double work = std::max(0.0, endMs - startMs);
    pictures_ += drew ? 1 : 0;
    workMs_ += work;
    longestMs_ = std::max(longestMs_, work);
    return report;
}

}  // namespace zorvath::engine
