#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zorvath::engine {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string script;  // headless: the input script ("-" for standard input)
    std::string dataDir;
    std::string assetsDir;
    bool fullscreen = false;
    int width = 960, height = 640;
    bool sizeGiven = false;  // --size, which wins over the size the player left the window at
    int pixelScale = 1;      // headless: the output's pixels to a content unit, as a HiDPI screen's
    std::string deviceModel;
    std::string platform;
    bool mute = false;
    bool debug = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // set when the command line is wrong
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usageText(const std::string& program);

}  // namespace zorvath::engine
