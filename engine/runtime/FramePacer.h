#pragma once

namespace zorvath::engine {

// Turns the wall clock into whole 1/60 s frames for the window. Time owed carries over from one shown frame
// to the next; after a stall (a slow frame, a blocking dialog) at most `maxFrames` are owed and the rest is
// dropped, so the game slows down instead of rushing to catch up.
class FramePacer {
public:
    static constexpr int kMaxFramesPerShownFrame = 4;

    explicit FramePacer(int maxFrames = kMaxFramesPerShownFrame) : maxFrames_(maxFrames) {}

    // The frames to run now that the clock reads `nowMs`; the first call starts the clock and owes one.
    int framesDue(double nowMs);
    // How long after `nowMs` the next frame is owed, in ms.
    double msUntilNextFrame(double nowMs) const;

private:
    int maxFrames_;
    bool started_ = false;
    double last_ = 0;
    double owed_ = 0;  // ms not yet run
};

// Whether the window draws after a pass of its loop: when the window asks for it (shown, resized, its
// pictures lost), or when the pass ran frames and the picture moved within the last `settleFrames` of them.
// A pass that ran no frame has nothing new to show.
bool pictureOwed(bool windowDirty, int framesRun, int stillFrames, int settleFrames);

}  // namespace zorvath::engine
