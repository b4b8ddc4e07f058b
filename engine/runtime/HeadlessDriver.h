#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "engine/runtime/HeadlessScript.h"

namespace zorvath::engine {

class Engine;
class Offscreen;

// Runs a script of timed input against the engine on a virtual clock: every input takes one shown frame,
// waits take whole shown frames, so the same script gives the same run every time.
class HeadlessDriver {
public:
    HeadlessDriver(Engine& engine, Offscreen& offscreen, std::ostream& out,
                   std::function<void(int button)> answerAlert);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // The exit status: 0, the game's own exit status, or 1 when a screenshot or a dump could not be written.
    int run(const std::vector<ScriptCommand>& commands);
    // Runs whole shown frames until `ms` have passed.
    void advanceMs(double ms);
    void advanceFrames(long frames);

private:
    void touch(const std::string& phase, long id, double x, double y);
    // A gamepad plugged in or out, a button (both phases a frame apart unless one is named) or an axis.
    void pad(const ScriptCommand& command);

    Engine& engine_;
    Offscreen& offscreen_;
    std::ostream& out_;
    std::function<void(int)> answerAlert_;
};

}  // namespace zorvath::engine
