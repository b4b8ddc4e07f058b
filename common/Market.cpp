/*
 * Turns touches on store links into a page opened through the engine's URL service. Both entry
 * points take their three links from the configuration and hand them to one shared routine, which
 * decides first whether the phase counts, then whether a desktop gets the game's page instead, and
 * only then which store fits.
 */
#include "common/Market.h"

#include <string>

namespace zorvath {

namespace {

bool opensLink(std::string_view phase) { return phase == "began" || phase == "release"; }

bool openStoreLink(std::string_view phase, engine::Engine& engine, const Globals& globals, const std::string& amazon,
                   const std::string& android, const std::string& apple) {
    // Any other phase is still consumed, but opens nothing.
    if (!opensLink(phase)) return true;
    if (OnDesktop(engine)) {
        OpenGamePage(engine, globals);
        return true;
    }
    // Apple's link is the fallback for whatever is neither; the Amazon flag is tested first, so it
    // wins even where the platform name is Android.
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

bool OnDesktop(const engine::Engine& engine) {
    const std::string& platform = engine.device().platformName;
    return platform == "Linux" || platform == "Windows" || platform == "macOS";
}

void OpenGamePage(engine::Engine& engine, const Globals& globals) {
    if (globals.config.gamePage.empty()) {
        engine.alerts().show("Zorvath", "Zorvath has no page of its own yet. Thank you for looking!", {"OK"}, {});
        return;
    }
    engine.urls().open(globals.config.gamePage);
}

void TellLinksThatDoNotOpen(engine::Engine& engine) {
    // The listener keeps a reference to the engine, so the engine must outlive it.
    engine.urls().setFailureListener([&engine](const std::string& url) {
        engine.alerts().show("Zorvath", "The link could not be opened here. You can visit it in a browser:\n" + url,
                             {"OK"}, {});
    });
}

bool ToMarket(std::string_view phase, engine::Engine& engine, const Globals& globals) {
    const Configuration& c = globals.config;
    return openStoreLink(phase, engine, globals, c.amzlink, c.andlink, c.ioslink);
}

bool ToMarketLite(std::string_view phase, engine::Engine& engine, const Globals& globals) {
    const Configuration& c = globals.config;
    return openStoreLink(phase, engine, globals, c.amzlinkLite, c.andlinkLite, c.ioslinkLite);
}

}  // namespace zorvath
