#pragma once

namespace zorvath::engine {

// The frame clock is the frame count times 1000/60 ms, which floating point rounds: a time this close to
// the clock counts as reached, so that a delay set in any frame ends the same number of frames later.
inline constexpr double CLOCK_SLACK_MS = 1e-6;

}  // namespace zorvath::engine
