#include "engine/runtime/FramePacer.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.h"

namespace zorvath::engine {

int FramePacer::framesDue(double nowMs) {
    if (!started_) {
        started_ = true;
        last_ = nowMs;
        return 1;
    }
    owed_ += std::max(0.0, nowMs - last_);
    last_ = nowMs;
    // A microsecond's slack: a frame's worth read off a real clock must not round down to none.
    const double whole = std::floor((owed_ + 1e-3) / Engine::kFrameMs);
    if (whole > maxFrames_) {
        owed_ = 0;
        return maxFrames_;
    }
    owed_ = std::max(0.0, owed_ - whole * Engine::kFrameMs);
    return static_cast<int>(whole);
}

double FramePacer::msUntilNextFrame(double nowMs) const {
    return std::max(0.0, Engine::kFrameMs - owed_ - std::max(0.0, nowMs - last_));
}

bool pictureOwed(bool windowDirty, int framesRun, int stillFrames, int settleFrames) {
    return windowDirty || (framesRun > 0 && stillFrames <= settleFrames);
}

}  // namespace zorvath::engine
