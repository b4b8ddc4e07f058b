#pragma once

#include <string>
#include <vector>

#include "engine/store/ConfigFile.h"

namespace zorvath {

// The values a player or a packager may set in the configuration file; each has a working default.
struct Configuration {
    // Store pages and the social page. Only ever handed to the system's browser.
    std::string ioslink = "https://apps.apple.com/app/zorvath/id1000000001";
    std::string andlink = "https://play.google.com/store/apps/details?id=com.zorvath.full";
    std::string amzlink = "https://www.amazon.com/gp/mas/dl/android?p=com.zorvath.full";
    std::string ioslinkLite = "https://apps.apple.com/app/zorvath-lite/id1000000002";
    std::string andlinkLite = "https://play.google.com/store/apps/details?id=com.zorvath.lite";
    std::string amzlinkLite = "https://www.amazon.com/gp/mas/dl/android?p=com.zorvath.lite";
    std::string gameFBPage = "https://www.facebook.com/ZorvathGame";
    // The game's own page: where the store links lead on a desktop, which has no app store. None yet: a
    // packager sets it.
    std::string gamePage;
    // The social service a won level's snapshot is shared on, and the game's application id there.
    std::string facebookSite = "https://www.facebook.com/";
    std::string facebookAuthorizeUrl = "https://www.facebook.com/dialog/oauth";
    std::string facebookTokenUrl = "https://graph.facebook.com/oauth/access_token";
    std::string facebookGraphUrl = "https://graph.facebook.com";
    std::string facebookAppId = "1093477100735561";
};

// The file's values over the defaults. A line whose key is unknown or whose value does not fit its key is
// named in `problems` and ignored.
Configuration ReadConfiguration(const engine::ConfigFile& file, std::vector<std::string>& problems);

}  // namespace zorvath
