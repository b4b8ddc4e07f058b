#include "engine/runtime/FrameTiming.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace zorvath::engine {

namespace {

// The smallest value that `fraction` of the sorted values do not exceed.
double percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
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

std::optional<std::string> FrameTiming::pass(double startMs, double endMs, bool drew) {
    std::optional<std::string> told;
    if (!started_) {
        started_ = true;
        since_ = startMs;
    } else if (const double span = startMs - since_; span >= kReportEveryMs - 1e-6) {
        told = report(span);
        workMs_ = 0;
        pictureMs_.clear();
        since_ = startMs;
    }
    const double work = std::max(0.0, endMs - startMs);
    workMs_ += work;
    if (drew) pictureMs_.push_back(work);
    return told;
}

}  // namespace zorvath::engine
