#pragma once

#include <string>
#include <vector>

namespace zorvath::engine {

// One line of a headless input script.
struct ScriptCommand {
    enum class Kind { Wait, Frames, Touch, Tap, Drag, Key, Zoom, Alert, Dump, Screenshot, Close, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string word;            // touch phase ("down", "move", "up", "cancel"), key name, file name
    std::string keyPhase;        // "down", "up" or empty for both
    long id = 1;
    std::vector<double> numbers; // the command's numeric arguments in order
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when the script is wrong
};

ParsedScript parseScript(const std::string& text);

}  // namespace zorvath::engine
