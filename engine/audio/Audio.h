#pragma once

#include <functional>
#include <string>

namespace zorvath::engine {

// Short sounds on free channels and one streamed music track. Files are names in the assets folder.
// Channels are numbers from 1; 0 means nothing was played (a missing file is logged, never fatal).
class Audio {
public:
    using Completion = std::function<void(bool completed)>;  // completed = false when stopped

    static constexpr int kSoundChannels = 31;
    static constexpr int kStreamChannel = kSoundChannels + 1;

    virtual ~Audio() = default;

    virtual int playSound(const std::string& file, Completion onComplete = {}) = 0;
    // Replaces the music that is playing, whose completion then reports false.
    virtual int playStream(const std::string& file, Completion onComplete = {}) = 0;
    virtual void setVolume(int channel, double volume) = 0;  // 0..1
    // The completion (completed = false) is delivered on a later update(), never inside stop().
    virtual void stop(int channel) = 0;
    virtual void stopAll() = 0;
    // Holds every sound and the music where they are, and lets them go on; a sound played meanwhile plays.
    virtual void setPaused(bool paused) = 0;
    // Called once a frame on the main thread; the only place completions run.
    virtual void update(double nowMs) = 0;
};

}  // namespace zorvath::engine
