/*
 * Starts a sound and then sets its channel to half volume, unless audio is off; a click takes the
 * same path.
 */
#include "common/Sounds.h"

namespace zorvath {

namespace {

constexpr double kSoundVolume = 0.5;

}  // namespace

void PlayClick(engine::Audio& audio, const Globals& globals) { PlaySound(audio, globals, "click.mp3"); }

void PlaySound(engine::Audio& audio, const Globals& globals, const std::string& file) {
    if (!globals.isAudioOn) return;
    const int channel = audio.playSound(file);
    // Channel 0 has nothing to set.
    if (channel > 0) audio.setVolume(channel, kSoundVolume);
}

}  // namespace zorvath
