#include "common/Market.h"

#include <string>

namespace zorvath {

namespace {

bool opensLink(std::string_view phase) { return phase == "began" || phase == "release"; }

bool openStoreLink(std::string_view phase, engine::Engine& engine, const Globals& globals, const std::string& amazon,
                   const std::string& android, const std::string& apple) {
    if (!opensLink(phase)) return true;
    std::string link = apple;
    if (globals.isAmazon) {
        link = amazon;
    } else if (engine.device().platformName == ANDROID_PLATFORM) {
        link = android;
    }
    engine.urls().open(link);
    return true;
}

}  // namespace

bool ToMarket(std::string_view phase, engine::Engine& engine, const Globals& globals) {
    const Configuration& c = globals.config;
    return openStoreLink(phase, engine, globals, c.amzlink, c.andlink, c.ioslink);
}

bool ToMarketLite(std::string_view phase, engine::Engine& engine, const Globals& globals) {
    const Configuration& c = globals.config;
    return openStoreLink(phase, engine, globals, c.amzlinkLite, c.andlinkLite, c.ioslinkLite);
}

}  // namespace zorvath
