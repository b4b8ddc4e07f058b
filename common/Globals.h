#pragma once

#include <string_view>

#include "common/Configuration.h"

namespace zorvath {

// The platform whose back key and store links get their own handling.
constexpr std::string_view ANDROID_PLATFORM = "Android";

// The device model whose bottom controls sit raised.
constexpr std::string_view KINDLE_FIRE_MODEL = "Kindle Fire";
// How far the bottom controls are raised on that device.
constexpr double KF_RAISE = 20;

// The snapshot of a finished attack in the documents folder: the game screen writes it, sharing posts it.
constexpr const char* SNAPSHOT_FILE = "screenshot.jpg";

// The switches of one run. The configuration ones are fixed at start-up (tests start games with other
// values); isAudioOn changes with the audio switch and is on again at every launch.
struct Globals {
    bool enableAllLevels = false;  // a level with no stored state shows as open instead of locked
    bool infiniteMaterial = false; // the material budget never runs out
    bool isAmazon = false;         // store links lead to the Amazon app store
    bool isAudioOn = true;
    bool isKF = false;             // set from the device model at start-up
    Configuration config{};        // the links, from the configuration file at start-up
    // Device pixels per content unit.
    double scaleX = 1;
    double scaleY = 1;
};

}  // namespace zorvath
