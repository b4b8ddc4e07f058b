/*
 * Turns the command line into Options, or into one error message for the caller to show.
 * getopt_long does the scanning, and each word it accepts is checked again against the exact
 * spelling of the option. A wrong word or value ends the scan at once, with the options read so
 * far still in the result, so the error has to be looked at before the options are used. Rules
 * that tie options together are checked after the scan, when their order on the line no longer
 * matters.
 */
#include "engine/runtime/Options.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>

namespace zorvath::engine {

namespace {

// Both numbers must fill their side of the first "x" completely: "1280x800" passes, while
// "1280x800x2" fails because the second number stops short of the end. w and h may already be
// overwritten when this returns false, so the caller must drop them.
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

// Long-only options start at 256, above any character, so they cannot collide with 'h' or with the
// ':', '?' and 1 that getopt_long returns for its own purposes.
enum Key : int { kHelp = 'h', kVersion = 256, kHeadless, kFullscreen, kMute, kDebug, kScript, kDataDir,
                 kAssetsDir, kDeviceModel, kPlatform, kSize, kPixelScale };

constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"headless", no_argument, nullptr, kHeadless},
    {"fullscreen", no_argument, nullptr, kFullscreen},
    {"mute", no_argument, nullptr, kMute},
    {"debug", no_argument, nullptr, kDebug},
    {"script", required_argument, nullptr, kScript},
    {"data-dir", required_argument, nullptr, kDataDir},
    {"assets-dir", required_argument, nullptr, kAssetsDir},
    {"device-model", required_argument, nullptr, kDeviceModel},
    {"platform", required_argument, nullptr, kPlatform},
    {"size", required_argument, nullptr, kSize},
    {"pixel-scale", required_argument, nullptr, kPixelScale},
    {nullptr, 0, nullptr, 0},
};

// "-": every word comes back in order, so the first wrong one is the one named; ":": a missing value is
// told apart from an unknown option.
constexpr const char* kShortOptions = "-:h";

// getopt_long also takes "--name=value", unambiguous abbreviations and grouped short options; the game
// takes each option only as written in full, on its own.
bool writtenInFull(const std::string& word, int key, int longIndex) {
    // "-h" has no long index, so it is matched by its key. Anything else must equal "--" and the
    // table's name, which turns down "--ful" and "--size=640x480".
    if (key == kHelp && word == "-h") return true;
    return longIndex >= 0 && word == std::string("--") + kLongOptions[longIndex].name;
}

}  // namespace

// getopt_long keeps its place in globals: not for two threads at once, and restarted here on each call.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    std::vector<std::string> words{"zorvath"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of `words`, so that vector must not change from here on; optarg
    // points there too.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    opterr = 0;
    // Zero, not 1, makes glibc start afresh and read the leading "-" of the short options again.
    optind = 0;
    std::string size;
    for (;;) {
        // The index of the word about to be read, taken before the call moves optind past it and
        // its value. For "--mute --size 640x480" it is 1, then 2, then 4, which equals argc and
        // ends the scan without an error.
        const int at = std::max(optind, 1);
        int longIndex = -1;
        const int key = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, &longIndex);
        if (key == -1) {
            // Only a "--" stops the scan early.
            if (at < argc) out.error = "unknown option \"" + words[static_cast<size_t>(at)] + "\"";
            break;
        }
        const std::string& word = words[static_cast<size_t>(at)];
        if (key == ':') {
            out.error = "option " + word + " needs a value";
            return out;
        }
        // 1 is the key for a plain word that belongs to no option.
        if (key == '?' || key == 1 || !writtenInFull(word, key, longIndex)) {
            out.error = "unknown option \"" + word + "\"";
            return out;
        }
        switch (key) {
            case kHelp: o.help = true; break;
            case kVersion: o.version = true; break;
            case kHeadless: o.headless = true; break;
            case kFullscreen: o.fullscreen = true; break;
            case kMute: o.mute = true; break;
            case kDebug: o.debug = true; break;
            case kScript: o.script = optarg; break;
            case kDataDir: o.dataDir = optarg; break;
            case kAssetsDir: o.assetsDir = optarg; break;
            case kDeviceModel: o.deviceModel = optarg; break;
            case kPlatform: o.platform = optarg; break;
            case kSize:
                size = optarg;
                if (!parseSize(size, o.width, o.height)) {
                    out.error = "--size wants WIDTHxHEIGHT, for example 1280x800, not \"" + size + "\"";
                    return out;
                }
                o.sizeGiven = true;
                break;
            case kPixelScale:
                if (std::string(optarg) != "1" && std::string(optarg) != "2") {
                    out.error = "--pixel-scale wants 1 or 2, not \"" + std::string(optarg) + "\"";
                    return out;
                }
                o.pixelScale = optarg[0] - '0';
                break;
        }
    }
    if (!out.error.empty()) return out;
    // The first two checks can both fail; the later message then replaces the earlier, so
    // "--script F --pixel-scale 2" is told about --pixel-scale. Help and version are let through
    // with a bare --headless, since neither needs a script.
    if (!o.script.empty() && !o.headless) out.error = "--script needs --headless";
    if (o.pixelScale != 1 && !o.headless) out.error = "--pixel-scale needs --headless";
    if (o.headless && o.script.empty() && !o.help && !o.version) out.error = "--headless needs --script FILE";
    return out;
}

std::string usageText(const std::string& program) {
    return "Usage: " + program + " [options]\n"
           "  --help                 show this help and exit\n"
           "  --version              show the version and exit\n"
           "  --fullscreen           start in full screen\n"
           "  --size WxH             window size in pixels (default: as last left, or 960x640)\n"
           "  --data-dir DIR         where progress and snapshots are kept\n"
           "                         (default $XDG_DATA_HOME/zorvath or ~/.local/share/zorvath)\n"
           "  --assets-dir DIR       where the game's pictures, sounds and levels are\n"
           "                         (default: the assets folder next to the program)\n"
           "  --device-model NAME    pretend to be this device model\n"
           "  --platform NAME        pretend to run on this platform\n"
           "  --mute                 no sound\n"
           "  --debug                write debug logging to standard error\n"
           "  --headless --script F  run without a window from the input script F (- for standard input)\n"
           "  --pixel-scale N        headless: draw as a screen of N pixels a point does (1 or 2)\n";
}

}  // namespace zorvath::engine
