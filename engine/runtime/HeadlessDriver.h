#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "engine/runtime/HeadlessScript.h"

namespace zorvath::engine {

class Engine;
class Offscreen;

// Runs a script of timed input against the engine on a virtual clock: every input takes one frame, waits
// take whole frames, so the same script gives the same run every time.
class HeadlessDriver {
public:
    HeadlessDriver(Engine& engine, Offscreen& offscreen, std::ostream& out,
                   std::function<void(int button)> answerAlert);

    // The exit status: 0, the game's own exit status, or 1 when a screenshot could not be written.
    int run(const std::vector<ScriptCommand>& commands);
    // Runs whole frames until `ms` have passed.
    void advanceMs(double ms);
    void advanceFrames(long frames);
    double now() const { return now_; }

private:
    void touch(const std::string& phase, long id, double x, double y);

    Engine& engine_;
    Offscreen& offscreen_;
    std::ostream& out_;
    std::function<void(int)> answerAlert_;
    double now_ = 0;
    long frames_ = 0;
};

}  // namespace zorvath::engine
