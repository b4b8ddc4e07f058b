#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zorvath::engine {

// One line of a headless input script.
struct ScriptCommand {
    enum class Kind { Wait, Frames, Touch, Tap, Drag, Key, Zoom, Window, Pad, Alert, Clipboard, Dump, Screenshot, Close, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string word;            // touch phase ("down", "move", "up", "cancel"), key name, window event, file name,
                                 // a gamepad's "connect", "disconnect", button or axis, the clipboard's text
    std::string keyPhase;        // "down", "up" or empty for both, of a key or a gamepad button
    long id = 1;
    std::vector<double> numbers; // the command's numeric arguments in order
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when the script is wrong
};

// A script of a day's input at a command a frame stays below this; more is no script of ours.
inline constexpr std::size_t MAX_SCRIPT_BYTES = 64 * 1024 * 1024;

ParsedScript parseScript(const std::string& text);

}  // namespace zorvath::engine
