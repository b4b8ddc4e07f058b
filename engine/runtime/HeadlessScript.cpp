/*
 * Turns the text of an input script into a list of commands, one for each line that holds more
 * than a comment. A line is split into words, its first word picks the kind, and small helpers
 * read and range-check the arguments before the command is added. Parsing stops at the first wrong
 * line with the error set and the commands emptied, so a caller gets the whole script or none of
 * it.
 */
#include "engine/runtime/HeadlessScript.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>

namespace zorvath::engine {

namespace {

// A day of waiting is the most a script may ask for: more is a typing mistake, and would overflow the frames.
constexpr double kLongestWaitMs = 24.0 * 60 * 60 * 1000;
// The same day counted in frames of 1000/60 ms: 86,400,000 / 16.667 gives 5,184,000.
constexpr double kMostFrames = kLongestWaitMs / (1000.0 / 60.0);
// Below 2^31, so rounding an id to a long fits even where long has 32 bits.
constexpr double kLargestTouchId = 1e9;
constexpr double kLargestButton = 1000;
constexpr double kLargestWheelSteps = 1000;
constexpr double kLargestPinch = 1000;

// SDL's names for a game controller's buttons and axes.
constexpr std::string_view kPadButtons[] = {"a",        "b",          "x",           "y",
                                            "back",     "guide",      "start",       "leftstick",
                                            "rightstick", "leftshoulder", "rightshoulder", "dpup",
                                            "dpdown",   "dpleft",     "dpright"};
constexpr std::string_view kPadAxes[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

// The match is exact and case-sensitive. Taking the table as auto& keeps it an array, so one
// function serves tables of different lengths.
bool oneOf(std::string_view name, auto& names) {
    for (std::string_view known : names) {
        if (name == known) return true;
    }
    return false;
}

// The keys a script can press: what the window's keyboard gives the game, by the same names.
constexpr std::string_view kKeyNames[] = {"back", "escape", "enter", "space",  "tab",       "left", "right",
                                          "up",   "down",   "+",     "-",      "delete",    "backspace",
                                          "?",    "mouse-right"};
constexpr std::string_view kModifiers[] = {"ctrl+", "alt+", "shift+"};

// Modifiers may come in any order, so passes repeat until one strips nothing: "shift+ctrl+z" loses
// "shift+" in the first pass and "ctrl+" in the second, leaving "z".
bool isKeyName(std::string_view name) {
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (std::string_view modifier : kModifiers) {
            // The size check keeps a name from being stripped to nothing: a bare "ctrl+" stays
            // whole and fails below, while "ctrl++" becomes the key "+".
            if (name.starts_with(modifier) && name.size() > modifier.size()) {
                name.remove_prefix(modifier.size());
                stripped = true;
            }
        }
    }
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) return true;
    // "f" alone has already passed as a letter. A leading zero is refused here because from_chars
    // would read "f01" as 1; "f1x" fails because reading stops before the end, and "f13" by its
    // range.
    if (name.size() > 1 && name[0] == 'f' && name[1] != '0') {
        int f = 0;
        const char* end = name.data() + name.size();
        const auto [at, error] = std::from_chars(name.data() + 1, end, f);
        if (error == std::errc() && at == end && f >= 1 && f <= 12) return true;
    }
    return oneOf(name, kKeyNames);
}

bool toNumber(const std::string& s, double& out) {
    // On an empty string strtod would leave `end` at the terminator, and the test below would take
    // it for a valid 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole word must be used up, so "12px" fails; "inf", "nan" and an overflowing "1e999" do
    // parse and are turned away by isfinite.
    return end != nullptr && *end == '\0' && std::isfinite(out);
}

}  // namespace

ParsedScript parseScript(const std::string& text) {
    ParsedScript out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number in an error is the
        // line's place in the script.
        ++lineNo;
        // A '#' starts a comment wherever it stands, so a clipboard text or a file name cannot
        // contain one.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;

        ScriptCommand c;
        c.line = lineNo;
        const std::string& verb = w[0];
        // This only records the error; each caller must return `out` straight after it, or the
        // loop would go on filling the emptied list. The form `return fail(...), out;` does both
        // in one statement.
        auto fail = [&](const std::string& why) {
            out.error = "line " + std::to_string(lineNo) + ": " + why;
            out.commands.clear();
        };
        // Reads `count` numbers starting at word `from`.
        auto numbers = [&](size_t from, size_t count) {
            // The count must match exactly, so surplus words are an error as much as missing ones.
            if (w.size() != from + count) {
                fail("\"" + verb + "\" takes " + std::to_string(count) + " number(s)");
                return false;
            }
            for (size_t i = from; i < w.size(); ++i) {
                double v = 0;
                if (!toNumber(w[i], v)) {
                    fail("\"" + w[i] + "\" is not a number");
                    return false;
                }
                c.numbers.push_back(v);
            }
            return true;
        };
        // The argument at `index` (of the numbers read) lies within [low, high].
        auto within = [&](size_t index, double low, double high, const char* what) {
            // `index` counts the numbers read, not the words, so this may run only after numbers()
            // has succeeded; the || in the callers sees to that.
            if (c.numbers[index] >= low && c.numbers[index] <= high) return true;
            std::ostringstream range;
            // `low` is written before std::fixed takes effect, so a pinch's 0.001 keeps its
            // decimals; `high` comes after it, so a day shows as 86400000 and not as 8.64e+07.
            range << what << " lies between " << low << " and " << std::fixed << std::setprecision(0) << high;
            fail(range.str());
            return false;
        };

        if (verb == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (!numbers(1, 1) || !within(0, 0, kLongestWaitMs, "a wait in ms")) return out;
        } else if (verb == "frames") {
            c.kind = ScriptCommand::Kind::Frames;
            if (!numbers(1, 1) || !within(0, 0, kMostFrames, "a number of frames")) return out;
        } else if (verb == "down" || verb == "move" || verb == "up" || verb == "cancel") {
            c.kind = ScriptCommand::Kind::Touch;
            c.word = verb;
            if (!numbers(1, 3) || !within(0, 0, kLargestTouchId, "a touch id")) return out;
            // The id leaves the numbers, so that only the point remains: "down 2 100 50" gives id
            // 2 and numbers {100, 50}.
            c.id = std::lround(c.numbers[0]);
            c.numbers.erase(c.numbers.begin());
        } else if (verb == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            if (!numbers(1, 2)) return out;
        } else if (verb == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            // Four numbers leave out the time, and 250 ms is added for them, so a parsed drag has
            // five numbers either way: "drag 10 10 200 10" gives {10, 10, 200, 10, 250}.
            if (w.size() == 5) {
                if (!numbers(1, 4)) return out;
                c.numbers.push_back(250);
            } else if (!numbers(1, 5) || !within(4, 0, kLongestWaitMs, "a drag's time in ms")) {
                return out;
            }
        } else if (verb == "key") {
            c.kind = ScriptCommand::Kind::Key;
            if (w.size() < 2 || w.size() > 3) return fail("\"key\" takes a key name and optionally down or up"), out;
            c.word = w[1];
            if (!isKeyName(c.word)) return fail("\"" + c.word + "\" is no key name"), out;
            if (w.size() == 3) {
                if (w[2] != "down" && w[2] != "up") return fail("a key is \"down\" or \"up\""), out;
                c.keyPhase = w[2];
            }
        } else if (verb == "wheel" || verb == "ctrl+wheel" || verb == "pinch") {
            c.kind = ScriptCommand::Kind::Zoom;
            // The three verbs share one kind, so the word keeps which of them it was.
            c.word = verb;
            if (!numbers(1, 3)) return out;
            // Wheel steps are signed and centre on 0, while a pinch is a ratio centred on 1: its
            // range runs from 1/1000 to 1000, which shuts out zero and negative factors.
            if (verb != "pinch" ? !within(2, -kLargestWheelSteps, kLargestWheelSteps, "a number of wheel steps")
                                : !within(2, 1 / kLargestPinch, kLargestPinch, "a pinch factor")) {
                return out;
            }
        } else if (verb == "window") {
            c.kind = ScriptCommand::Kind::Window;
            const bool known = w.size() == 2 && (w[1] == "focus-lost" || w[1] == "focus-gained" ||
                                                 w[1] == "minimise" || w[1] == "restore");
            if (!known) return fail("\"window\" takes focus-lost, focus-gained, minimise or restore"), out;
            c.word = w[1];
        } else if (verb == "pad") {
            c.kind = ScriptCommand::Kind::Pad;
            if (w.size() < 2) return fail("\"pad\" takes connect, disconnect, a button or an axis"), out;
            c.word = w[1];
            if (c.word == "connect" || c.word == "disconnect") {
                if (w.size() != 2) return fail("\"pad " + c.word + "\" takes nothing more"), out;
            } else if (oneOf(c.word, kPadButtons)) {
                if (w.size() > 3) return fail("a gamepad button takes down or up"), out;
                if (w.size() == 3) {
                    if (w[2] != "down" && w[2] != "up") return fail("a gamepad button is \"down\" or \"up\""), out;
                    c.keyPhase = w[2];
                }
            } else if (oneOf(c.word, kPadAxes)) {
                // Reading starts after the axis name, so "pad leftx -0.5" gives numbers {-0.5}.
                if (!numbers(2, 1) || !within(0, -1, 1, "an axis")) return out;
            } else {
                return fail("\"" + c.word + "\" is no gamepad button or axis"), out;
            }
        } else if (verb == "alert") {
            c.kind = ScriptCommand::Kind::Alert;
            // Buttons count from 1.
            if (!numbers(1, 1) || !within(0, 1, kLargestButton, "a button")) return out;
        } else if (verb == "clipboard") {
            c.kind = ScriptCommand::Kind::Clipboard;
            // The words are joined again with single spaces, so runs of blanks shrink to one; with
            // no words after the verb the text is empty.
            for (size_t i = 1; i < w.size(); ++i) c.word += (i > 1 ? " " : "") + w[i];
        } else if (verb == "dump") {
            c.kind = ScriptCommand::Kind::Dump;
            if (w.size() != 1) return fail("\"dump\" takes nothing"), out;
        } else if (verb == "screenshot") {
            c.kind = ScriptCommand::Kind::Screenshot;
            if (w.size() != 2) return fail("\"screenshot\" takes one file name"), out;
            c.word = w[1];
        } else if (verb == "close") {
            c.kind = ScriptCommand::Kind::Close;
            if (w.size() != 1) return fail("\"close\" takes nothing"), out;
        } else if (verb == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            fail("unknown command \"" + verb + "\"");
            return out;
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}

}  // namespace zorvath::engine
