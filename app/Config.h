#pragma once

#include <array>
#include <string_view>

namespace zorvath {

// The content area every screen is laid out in.
constexpr double CONTENT_WIDTH = 960;
constexpr double CONTENT_HEIGHT = 640;

constexpr int MAX_LEVELS = 5;
// Levels are grouped five to a region: region r holds levels 5r+1 to 5r+5.
constexpr int MAX_REGIONS = 1;
constexpr int LEVELS_PER_REGION = 5;

// Piece types and tools; `currentTool` holds one of these, or -1 for none.
constexpr int WOOD_MODE = 0;
constexpr int COLUMN_MODE = 1;
constexpr int MUD_MODE = 2;
constexpr int STONE_MODE = 3;
constexpr int BARREL_MODE = 4;
constexpr int ARCH_MODE = 5;
constexpr int SPIRE_MODE = 6;
constexpr int DELETE_MODE = 7;
constexpr int MOVE_MODE = 8;
constexpr int ROTATION_MODE = 9;
constexpr int MODIFY_MODE = 10;
constexpr int SIM_MODE = 11;
constexpr int ROPE_MODE = 100;

// Region index to the asset name its background picture is filed under.
constexpr std::array<std::string_view, MAX_REGIONS> regionslist{"MireIsland"};
// Region index to the name the player reads.
constexpr std::array<std::string_view, 12> regionnames{
    "Coldborough", "Deerhaven",   "East Lochmere", "Marbleton",     "Mire Island",  "North Hills",
    "Shadowwynne", "Spring Valley", "Stonevald",   "Warwick Pines", "Wilde Forest", "Wolfkeep"};

// Store pages and the social page. Only ever handed to the system's browser.
constexpr std::string_view ioslink = "https://apps.apple.com/app/zorvath/id1000000001";
constexpr std::string_view andlink = "https://play.google.com/store/apps/details?id=com.zorvath.full";
constexpr std::string_view amzlink = "https://www.amazon.com/gp/mas/dl/android?p=com.zorvath.full";
constexpr std::string_view ioslinkLite = "https://apps.apple.com/app/zorvath-lite/id1000000002";
constexpr std::string_view andlinkLite = "https://play.google.com/store/apps/details?id=com.zorvath.lite";
constexpr std::string_view amzlinkLite = "https://www.amazon.com/gp/mas/dl/android?p=com.zorvath.lite";
constexpr std::string_view gameFBPage = "https://www.facebook.com/ZorvathGame";

// The platform whose back key and store links get their own handling.
constexpr std::string_view ANDROID_PLATFORM = "Android";

// The device model whose bottom controls sit raised.
constexpr std::string_view KINDLE_FIRE_MODEL = "Kindle Fire";
// How far the bottom controls are raised on that device.
constexpr double KF_RAISE = 20;

// The switches of one run. The configuration ones are fixed at start-up (tests start games with other
// values); isAudioOn changes with the audio switch and is on again at every launch.
struct Globals {
    bool enableAllLevels = false;  // a level with no stored state shows as open instead of locked
    bool infiniteMaterial = false; // the material budget never runs out
    bool isAmazon = false;         // store links lead to the Amazon app store
    bool isAudioOn = true;
    bool isKF = false;             // set from the device model at start-up
    // Device pixels per content unit.
    double scaleX = 1;
    double scaleY = 1;
};

}  // namespace zorvath
