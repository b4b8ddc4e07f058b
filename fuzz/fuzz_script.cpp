// Feeds mutated headless scripts to their parser. Beyond crashes, sanitizer reports and hangs it stops on a
// command the driver could not run as documented, or on a refusal that does not name its line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/runtime/HeadlessScript.h"

namespace {

// Aborting makes the fuzzer keep the input as a crash, and unlike assert it still works when
// NDEBUG is defined.
void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

// Parses the raw bytes as one script, then checks either the refusal or each accepted command
// against the fields its kind must carry.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Kind = zorvath::engine::ScriptCommand::Kind;
    const zorvath::engine::ParsedScript script =
        zorvath::engine::parseScript(std::string(reinterpret_cast<const char*>(data), size));
    if (!script.error.empty()) {
        // A refusal is all or nothing: commands read before the bad line must not be returned.
        require(script.error.starts_with("line ") && script.commands.empty());
        return 0;
    }
    int line = 0;
    for (const zorvath::engine::ScriptCommand& c : script.commands) {
        // Starting from 0, this demands lines numbered from 1, in script order, with at most one
        // command each.
        require(c.line > line);
        line = c.line;
        // Covers the numbers that have no range check below, such as the positions of a touch or
        // tap.
        for (double n : c.numbers) require(std::isfinite(n));
        switch (c.kind) {
            case Kind::Wait: require(c.numbers.size() == 1 && c.numbers[0] >= 0 && c.numbers[0] <= 86400000); break;
            case Kind::Frames: require(c.numbers.size() == 1 && c.numbers[0] >= 0 && c.numbers[0] <= 5184000); break;
            case Kind::Touch: require(c.numbers.size() == 2 && c.id >= 0); break;
            case Kind::Tap: require(c.numbers.size() == 2); break;
            // Only the fifth number has a lower bound; the first four may be negative.
            case Kind::Drag: require(c.numbers.size() == 5 && c.numbers[4] >= 0); break;
            case Kind::Key: require(!c.word.empty() && (c.keyPhase.empty() || c.keyPhase == "down" || c.keyPhase == "up")); break;
            // The third number must be above zero for a pinch only; with another word, zero and
            // negative values pass.
            case Kind::Zoom: require(c.numbers.size() == 3 && (c.word != "pinch" || c.numbers[2] > 0)); break;
            case Kind::Window:
                require(c.word == "focus-lost" || c.word == "focus-gained" || c.word == "minimise" ||
                        c.word == "restore");
                break;
            case Kind::Pad:
                require(!c.word.empty() && (c.keyPhase.empty() || c.keyPhase == "down" || c.keyPhase == "up"));
                // The number is optional; when given it lies between -1 and 1, both included.
                require(c.numbers.empty() || (c.numbers.size() == 1 && std::abs(c.numbers[0]) <= 1));
                break;
            case Kind::Alert: require(c.numbers.size() == 1 && c.numbers[0] >= 1 && c.numbers[0] <= 1000); break;
            case Kind::Screenshot: require(!c.word.empty()); break;
            // An empty word is accepted here, unlike for a screenshot or key.
            case Kind::Clipboard: require(c.numbers.empty() && c.word.find('\n') == std::string::npos); break;
            case Kind::Dump:
            case Kind::Close:
            case Kind::Quit: break;
        }
    }
    return 0;
}
