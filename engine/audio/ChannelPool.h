#pragma once

#include <array>

#include "engine/audio/Audio.h"

namespace zorvath::engine {

// The sound channels, handed out lowest first. A channel stays taken until its completion has been
// delivered, so a late completion can never be mistaken for the next sound's.
class ChannelPool {
public:
    // 0 when every channel is taken.
    int acquire() {
        for (int channel = 1; channel <= Audio::kSoundChannels; ++channel) {
            if (!taken_[channel - 1]) {
                taken_[channel - 1] = true;
                return channel;
            }
        }
        return 0;
    }
    void release(int channel) {
        if (channel >= 1 && channel <= Audio::kSoundChannels) taken_[channel - 1] = false;
    }

private:
    std::array<bool, Audio::kSoundChannels> taken_{};
};

}  // namespace zorvath::engine
