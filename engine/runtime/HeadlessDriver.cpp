/*
 * Plays a list of script commands against the engine without a window. Each input event is queued
 * and followed by one shown frame, so that it is delivered before the next is queued and a press
 * and its release fall in different frames. Waits run frames as fast as they go, with no reading
 * of a clock. Dumps and screenshots run no frame and show the state the earlier commands left.
 */
#include "engine/runtime/HeadlessDriver.h"

#include <cmath>
#include <ostream>

#include "engine/render/StageRenderer.h"
#include "engine/runtime/Engine.h"

namespace zorvath::engine {

HeadlessDriver::HeadlessDriver(Engine& engine, Offscreen& offscreen, std::ostream& out,
                               std::function<void(int)> answerAlert)
    : engine_(engine), offscreen_(offscreen), out_(out), answerAlert_(std::move(answerAlert)) {
    // Lends the engine this painter for its captures; the destructor takes it back, so the engine
    // must outlive the driver.
    if (offscreen_.drawable()) engine_.setPainter(&offscreen_.painter());
}

HeadlessDriver::~HeadlessDriver() { engine_.setPainter(nullptr); }

void HeadlessDriver::advanceFrames(long frames) {
    // These are shown frames: while the engine is paused they deliver input but engine time stands
    // still. An exit request ends the wait early.
    for (long i = 0; i < frames && !engine_.exitRequested(); ++i) engine_.runShownFrame();
}

void HeadlessDriver::advanceMs(double ms) {
    // Rounds up to whole frames: 20 ms runs 2, 50 ms runs 3. The tiny subtraction keeps a rounding
    // error in the division from adding a frame to an exact multiple, and a negative time runs
    // none.
    advanceFrames(std::max(0L, std::lround(std::ceil(ms / Engine::kFrameMs - 1e-9))));
}

void HeadlessDriver::touch(const std::string& phase, long id, double x, double y) {
    TouchInput t;
    // Any word other than the three named cancels the touch.
    t.phase = phase == "down"   ? TouchPhase::Began
              : phase == "move" ? TouchPhase::Moved
              : phase == "up"   ? TouchPhase::Ended
                                : TouchPhase::Cancelled;
    t.id = id;
    t.x = x;
    t.y = y;
    engine_.queueInput(t);
    advanceFrames(1);
}

void HeadlessDriver::pad(const ScriptCommand& c) {
    PadEvent e;
    if (c.word == "connect" || c.word == "disconnect") {
        e.kind = c.word == "connect" ? PadEvent::Kind::Added : PadEvent::Kind::Removed;
    } else if (c.numbers.empty()) {
        e.kind = PadEvent::Kind::Button;
        e.name = c.word;
        // With no phase given, both halves are sent, the press first, each in its own frame;
        // "down" or "up" keeps only that half.
        for (const bool down : {true, false}) {
            if (c.keyPhase == (down ? "up" : "down")) continue;
            e.down = down;
            engine_.queueInput(e);
            advanceFrames(1);
        }
        return;
    } else {
        e.kind = PadEvent::Kind::Axis;
        e.name = c.word;
        e.value = c.numbers[0];
    }
    engine_.queueInput(e);
    advanceFrames(1);
}

int HeadlessDriver::run(const std::vector<ScriptCommand>& commands) {
    using Kind = ScriptCommand::Kind;
    int status = 0;
    for (const ScriptCommand& c : commands) {
        if (engine_.exitRequested()) break;
        const auto& n = c.numbers;
        switch (c.kind) {
            case Kind::Wait: advanceMs(n[0]); break;
            case Kind::Frames: advanceFrames(std::lround(n[0])); break;
            case Kind::Touch: touch(c.word, c.id, n[0], n[1]); break;
            case Kind::Tap:
                touch("down", 1, n[0], n[1]);
                touch("up", 1, n[0], n[1]);
                break;
            case Kind::Drag: {
                // One move a frame: 100 ms gives 6 steps, so a drag from x 0 to 60 moves to 10, 20
                // and so on up to 60. With the press and the release it takes 8 frames. Even a
                // duration of 0 makes one move, straight to the end.
                const long steps = std::max(1L, std::lround(n[4] / Engine::kFrameMs));
                touch("down", 1, n[0], n[1]);
                for (long i = 1; i <= steps; ++i) {
                    const double k = double(i) / steps;
                    touch("move", 1, n[0] + (n[2] - n[0]) * k, n[1] + (n[3] - n[1]) * k);
                }
                touch("up", 1, n[2], n[3]);
                break;
            }
            case Kind::Key: {
                KeyEvent k;
                std::string name = c.word;
                // Strips modifiers in whatever order they are written: "ctrl+shift+z" becomes z
                // with both set. The length checks leave at least one character as the key, so
                // "ctrl++" is plus with ctrl.
                for (;;) {
                    if (name.starts_with("ctrl+") && name.size() > 5) {
                        k.ctrl = true;
                        name.erase(0, 5);
                    } else if (name.starts_with("alt+") && name.size() > 4) {
                        k.alt = true;
                        name.erase(0, 4);
                    } else if (name.starts_with("shift+") && name.size() > 6) {
                        k.shift = true;
                        name.erase(0, 6);
                    } else {
                        break;
                    }
                }
                k.keyName = name;
                if (c.keyPhase != "up") {
                    k.phase = KeyEvent::Phase::Down;
                    engine_.queueInput(k);
                    advanceFrames(1);
                }
                if (c.keyPhase != "down") {
                    k.phase = KeyEvent::Phase::Up;
                    engine_.queueInput(k);
                    advanceFrames(1);
                }
                break;
            }
            case Kind::Zoom: {
                ZoomGesture z;
                z.x = n[0];
                z.y = n[1];
                // A pinch gives the factor itself, a wheel its notches: 2 notches make 1.21, and
                // -1 about 0.91.
                z.factor = c.word == "pinch" ? n[2] : std::pow(1.1, n[2]);
                z.ctrl = c.word == "ctrl+wheel";
                engine_.queueInput(z);
                advanceFrames(1);
                break;
            }
            case Kind::Window: {
                using W = WindowEvent::Kind;
                const W kind = c.word == "focus-lost"     ? W::FocusLost
                               : c.word == "focus-gained" ? W::FocusGained
                               : c.word == "minimise"     ? W::Minimised
                                                          : W::Restored;
                engine_.queueInput(WindowEvent{kind});
                advanceFrames(1);
                break;
            }
            case Kind::Pad: pad(c); break;
            case Kind::Alert:
                // Answered before the frame, so that the frame can deliver the answer.
                if (answerAlert_) answerAlert_(static_cast<int>(std::lround(n[0])));
                advanceFrames(1);
                break;
            case Kind::Clipboard: engine_.clipboard().setText(c.word); break;
            case Kind::Dump:
                // Text that is not UTF-8 (a file name, a stored value) shows with replacement characters.
                out_ << engine_.dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n"
                     << std::flush;
                // A failed write marks the run as failed, but the remaining commands still run.
                if (!out_) status = 1;
                break;
            case Kind::Screenshot:
                // Draws the stage afresh, whether or not the last frame changed the picture.
                offscreen_.renderStage(engine_.stage());
                if (!offscreen_.savePng(c.word)) status = 1;
                break;
            // Leaves the loop through the exit check before the next command, once the engine has
            // taken the request.
            case Kind::Close: engine_.quit(); break;
            case Kind::Quit: return engine_.exitRequested() ? engine_.exitStatus() : status;
        }
    }
    // An exit the engine asked for decides the status, ahead of the 1 that a failed dump or
    // screenshot left.
    return engine_.exitRequested() ? engine_.exitStatus() : status;
}

}  // namespace zorvath::engine
