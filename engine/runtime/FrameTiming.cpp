/*
 * Gathers the work of each loop pass into two tallies, one for the current span of wall clock and
 * one for the phase being shown. A pass first hands out the reports that have fallen due and only
 * then adds its own work, so it counts towards the tallies that follow. Both reports sort their
 * times first, since the percentiles are picked by rank.
 */
#include "engine/runtime/FrameTiming.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

namespace zorvath::engine {

namespace {

// The smallest value that `fraction` of the sorted values do not exceed.
double percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    // Ranks count from 1: of 10 values the median is rank 5 and the 99th percentile rank 10, the
    // longest. The clamp keeps a fraction of 0 on the first value.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// The phase's pictures, their median, 99th percentile and longest, and how soon it was first shown.
std::string phaseReport(const std::string& name, std::vector<double> pictureMs, double shownMs) {
    std::sort(pictureMs.begin(), pictureMs.end());
    char line[240];
    std::snprintf(line, sizeof line,
                  "window, %s: %zu pictures; ms of work a picture: %.2f median, %.2f at the 99th percentile, "
                  "%.2f at most; first shown %.2f ms after its pass began",
                  name.empty() ? "unnamed" : name.c_str(), pictureMs.size(), percentile(pictureMs, 0.5),
                  percentile(pictureMs, 0.99), pictureMs.back(), shownMs);
    return line;
}

}  // namespace

std::string FrameTiming::report(double spanMs) {
    std::sort(pictureMs_.begin(), pictureMs_.end());
    const double pictures = double(pictureMs_.size());
    const double mean = pictureMs_.empty() ? 0 : std::accumulate(pictureMs_.begin(), pictureMs_.end(), 0.0) / pictures;
    char line[240];
    std::snprintf(line, sizeof line,
                  "window: %.1f pictures a second; ms of work a picture: %.2f mean, %.2f median, %.2f at the 99th "
                  "percentile, %.2f at most; %.1f %% of a core",
                  pictures * 1000.0 / spanMs, mean, percentile(pictureMs_, 0.5), percentile(pictureMs_, 0.99),
                  pictureMs_.empty() ? 0 : pictureMs_.back(), workMs_ * 100 / spanMs);
    return line;
}

std::vector<std::string> FrameTiming::pass(double startMs, double endMs, bool drew, const std::string& phase) {
    std::vector<std::string> told;
    if (!started_) {
        started_ = true;
        since_ = startMs;
        phase_.name = phase;
        phase_.beganMs = startMs;
    } else if (const double span = startMs - since_; span >= kReportEveryMs - 1e-6) {
        // The span is at least about 5000 ms here, so the divisions by it in the report hold. 250
        // ms of work in 5000 ms shows as 5 % of a core.
        told.push_back(report(span));
        workMs_ = 0;
        pictureMs_.clear();
        since_ = startMs;
    }
    if (phase != phase_.name) {
        // Must come before the phase is replaced, as the report reads the old one.
        for (std::string& r : finish()) told.push_back(std::move(r));
        phase_ = Phase{phase, startMs, -1, {}};
    }
    const double work = std::max(0.0, endMs - startMs);
    workMs_ += work;
    if (drew) {
        pictureMs_.push_back(work);
        phase_.pictureMs.push_back(work);
        // Set by the phase's first picture only: begun at 1000 and drawn by a pass ending at 1030,
        // it gives 30 ms, undrawn passes between included.
        if (phase_.shownMs < 0) phase_.shownMs = endMs - phase_.beganMs;
    }
    return told;
}

std::vector<std::string> FrameTiming::finish() {
    // The phase report reads the last element, so it needs at least one picture.
    if (phase_.pictureMs.empty()) return {};
    return {phaseReport(phase_.name, phase_.pictureMs, phase_.shownMs)};
}

}  // namespace zorvath::engine
