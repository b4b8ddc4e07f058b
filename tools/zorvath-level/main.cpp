// zorvath-level check FILE.svg: prints the level record as JSON (exit 0) or what is wrong with the file
// (exit 1).
// zorvath-level attack LEVEL.svg [--castle FILE | --castle-code CODE] ...: plays the level's attack on a castle
// headless and prints what happened as JSON (docs/levels.md). Bad usage exits 2.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/AssetsFolder.h"
#include "level/LevelDataJson.h"
#include "level/SVGParser.h"
#include "tools/zorvath-level/Attack.h"

namespace {

constexpr const char* kUsage =
    "usage: zorvath-level check FILE.svg\n"
    "       zorvath-level attack LEVEL.svg [--castle FILE | --castle-code CODE] [--screenshot FILE.png]\n"
    "                                      [--screenshot-before FILE.png] [--assets-dir DIR]\n";

// Returns the bad-usage status, so a caller can report and leave in one return statement. An empty
// problem prints the usage text alone. Both parts go to standard error, which keeps standard
// output for JSON.
int Usage(const std::string& problem = {}) {
    if (!problem.empty()) std::cerr << "zorvath-level: " << problem << "\n";
    std::cerr << kUsage;
    return 2;
}

int Check(const std::string& file) {
    zorvath::Outcome<zorvath::LevelData> level = zorvath::SVGParser::parseSVG(file);
    if (!level.ok()) {
        std::cerr << level.error() << "\n";
        return 1;
    }
    std::cout << zorvath::levelDataToJson(level.value()).dump(2) << "\n";
    return 0;
}

// Reads the arguments in one pass, in which the level file may stand before, between or after the
// options. A repeated option keeps its last value.
int Attack(const std::vector<std::string>& args) {
    zorvath::tools::AttackOptions options;
    bool haveLevel = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // rfind with position 0 tests the prefix only, so a name such as "a--b.svg" still counts
        // as the level file.
        if (arg.rfind("--", 0) != 0) {
            if (haveLevel) return Usage("one level at a time: " + arg);
            options.level = arg;
            haveLevel = true;
            continue;
        }
        // Each option takes exactly one value. The ++i below steps over it, so the loop never
        // mistakes a value for the level file.
        if (i + 1 >= args.size()) return Usage(arg + " needs a value");
        const std::string& value = args[++i];
        if (arg == "--castle") {
            options.castle = value;
        } else if (arg == "--castle-code") {
            options.castleCode = value;
        } else if (arg == "--screenshot") {
            options.screenshot = value;
        } else if (arg == "--screenshot-before") {
            options.screenshotBefore = value;
        } else if (arg == "--assets-dir") {
            options.assetsDir = value;
        } else {
            return Usage("unknown option " + arg);
        }
    }
    if (!haveLevel) return Usage("attack needs a level file");
    if (options.castle && options.castleCode) return Usage("a castle file or a castle code, not both");
    // Searched only after the usage checks, so a wrong command line exits 2 even when the assets
    // are missing too, which alone exits 1.
    const zorvath::engine::AssetsSearch assets =
        zorvath::engine::findAssetsFolder(options.assetsDir, zorvath::engine::programDir());
    if (!assets.found) {
        std::cerr << "zorvath-level: " << assets.problem() << "\n";
        return 1;
    }
    // RunAttack sees only the options, so the folder that was found replaces whatever --assets-dir
    // gave.
    options.assetsDir = assets.found->string();
    return zorvath::tools::RunAttack(options, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    // The count includes the command word, so 2 means exactly one file.
    if (args[0] == "check") return args.size() == 2 ? Check(args[1]) : Usage();
    if (args[0] == "attack") return Attack({args.begin() + 1, args.end()});
    return Usage("unknown command " + args[0]);
}
