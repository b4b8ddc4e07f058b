/*
 * Small helpers shared by the screens: padded number texts, a touch swallower, sounds that respect
 * the audio switch, and store links. The two padding functions and the two market functions each
 * differ only in what they pass to one common helper.
 */
#include "app/Shared.h"

#include "engine/runtime/Log.h"

namespace zorvath {

namespace {

constexpr double kSoundVolume = 0.5;

std::string padded(long long value, int width, char fill) {
    std::string text = std::to_string(value);
    // The length is compared first because the subtraction is unsigned and would wrap for a longer
    // text. The value 7 at width 3 gets two fill characters: "007" with zeros.
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), fill);
    return text;
}

bool opensLink(std::string_view phase) { return phase == "began" || phase == "release"; }

bool openStoreLink(std::string_view phase, engine::Engine& engine, const Globals& globals, std::string_view amazon,
                   std::string_view android, std::string_view apple) {
    if (!opensLink(phase)) return true;
    std::string_view link = apple;
    // isAmazon is tested before the platform, so it wins on Android too. Platforms other than
    // Android get the Apple link.
    if (globals.isAmazon) {
        link = amazon;
    } else if (engine.device().platformName == ANDROID_PLATFORM) {
        link = android;
    }
    engine.urls().open(std::string(link));
    return true;
}

}  // namespace

void Log(const std::string& message) { engine::logDebug(message); }

std::string padzero(long long value, int width) { return padded(value, width, '0'); }
std::string padspace(long long value, int width) { return padded(value, width, ' '); }

bool NoResponseEvent(engine::TouchEvent&) { return true; }

void PlayClick(engine::Audio& audio, const Globals& globals) { PlaySound(audio, globals, "click.mp3"); }

void PlaySound(engine::Audio& audio, const Globals& globals, const std::string& file) {
    if (!globals.isAudioOn) return;
    const int channel = audio.playSound(file);
    // A channel of 0 or less is taken as no sound playing, so no volume is set.
    if (channel > 0) audio.setVolume(channel, kSoundVolume);
}

bool ToMarket(std::string_view phase, engine::Engine& engine, const Globals& globals) {
    return openStoreLink(phase, engine, globals, amzlink, andlink, ioslink);
}

bool ToMarketLite(std::string_view phase, engine::Engine& engine, const Globals& globals) {
    return openStoreLink(phase, engine, globals, amzlinkLite, andlinkLite, ioslinkLite);
}

}  // namespace zorvath
