#include "common/Market.h"

#include <string>

#include "common/Links.h"

namespace zorvath {

namespace {

bool opensLink(std::string_view phase) { return phase == "began" || phase == "release"; }

bool openStoreLink(std::string_view phase, engine::Engine& engine, const Globals& globals, std::string_view amazon,
                   std::string_view android, std::string_view apple) {
    if (!opensLink(phase)) return true;
    std::string_view link = apple;
    if (globals.isAmazon) {
        link = amazon;
    } else if (engine.device().platformName == ANDROID_PLATFORM) {
        link = android;
    }
    engine.urls().open(std::string(link));
    return true;
}

}  // namespace

bool ToMarket(std::string_view phase, engine::Engine& engine, const Globals& globals) {
    return openStoreLink(phase, engine, globals, amzlink, andlink, ioslink);
}

bool ToMarketLite(std::string_view phase, engine::Engine& engine, const Globals& globals) {
    return openStoreLink(phase, engine, globals, amzlinkLite, andlinkLite, ioslinkLite);
}

}  // namespace zorvath
