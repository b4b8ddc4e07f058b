/*
 * Turns the arguments into an Options record in one pass from left to right, and writes the help
 * text. A flag sets its field, a valued option also consumes the next argument, and a repeated one
 * overwrites the earlier value. The first problem ends the pass and is returned beside the options
 * read so far, so a caller must look at the error first.
 */
#include "engine/runtime/Options.h"

#include <charconv>

namespace zorvath::engine {

namespace {

// Each number must fill its side of the first 'x' exactly: "1280x800" gives 1280 and 800, while
// "1280x800px" fails because the second number stops before the end. A negative number parses but
// falls below 64. After a false result w or h may already be overwritten, so neither is to be
// used.
bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    const char* mid = begin + x;
    const char* end = begin + text.size();
    auto r1 = std::from_chars(begin, mid, w);
    auto r2 = std::from_chars(mid + 1, end, h);
    return r1.ec == std::errc() && r1.ptr == mid && r2.ec == std::errc() && r2.ptr == end && w >= 64 &&
           h >= 64 && w <= 16384 && h <= 16384;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it as an option. Any text is taken,
        // even with leading dashes: "--script --headless" makes "--headless" the script name and
        // then fails the check after the loop.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                out.error = "option " + a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string size;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--script") {
            if (!value(o.script)) return out;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return out;
        } else if (a == "--assets-dir") {
            if (!value(o.assetsDir)) return out;
        } else if (a == "--device-model") {
            if (!value(o.deviceModel)) return out;
        } else if (a == "--platform") {
            if (!value(o.platform)) return out;
        } else if (a == "--size") {
            if (!value(size)) return out;
            if (!parseSize(size, o.width, o.height)) {
                out.error = "--size wants WIDTHxHEIGHT, for example 1280x800, not \"" + size + "\"";
                return out;
            }
        } else {
            out.error = "unknown option \"" + a + "\"";
            return out;
        }
    }
    // These two checks wait for the whole line, since --headless and --script may come in either
    // order. --help and --version lift the second, as launch then returns before it reads a
    // script.
    if (!o.script.empty() && !o.headless) out.error = "--script needs --headless";
    if (o.headless && o.script.empty() && !o.help && !o.version) out.error = "--headless needs --script FILE";
    return out;
}

std::string usageText(const std::string& program) {
    return "Usage: " + program + " [options]\n"
           "  --help                 show this help and exit\n"
           "  --version              show the version and exit\n"
           "  --fullscreen           start in full screen\n"
           "  --size WxH             window size in pixels (default 960x640)\n"
           "  --data-dir DIR         where progress and snapshots are kept\n"
           "                         (default $XDG_DATA_HOME/zorvath or ~/.local/share/zorvath)\n"
           "  --assets-dir DIR       where the game's pictures, sounds and levels are\n"
           "                         (default: the assets folder next to the program)\n"
           "  --device-model NAME    pretend to be this device model\n"
           "  --platform NAME        pretend to run on this platform\n"
           "  --mute                 no sound\n"
           "  --debug                write debug logging to standard error\n"
           "  --headless --script F  run without a window from the input script F (- for standard input)\n";
}

}  // namespace zorvath::engine
