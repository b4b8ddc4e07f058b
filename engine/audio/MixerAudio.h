#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/ChannelPool.h"
#include "engine/system/LogSink.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace zorvath::engine {

// Audio through SDL_mixer. SDL_mixer reports finished channels on its own thread; those reports are only
// queued there, and completions run in update() on the main thread.
class MixerAudio : public Audio {
public:
    // The mixer when the sound device opens; otherwise (no sound card, or a mixer already open) a silent
    // backend, after one log line.
    static std::unique_ptr<Audio> open(const std::filesystem::path& assetsDir, LogSink log = {});

    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    int playSound(const std::string& file, Completion onComplete = {}) override;
    int playStream(const std::string& file, Completion onComplete = {}) override;
    void setVolume(int channel, double volume) override;
    void stop(int channel) override;
    void stopAll() override;
    void setPaused(bool paused) override;
    void update(double nowMs) override;

private:
    struct Playing {
        Completion onComplete;
        bool stopped = false;
    };

    MixerAudio(std::filesystem::path assetsDir, LogSink log);
    // Nothing when the file is missing or unreadable; the reason is logged.
    std::optional<std::filesystem::path> existingFile(const std::string& file) const;
    Mix_Chunk* chunk(const std::string& file);
    Mix_Music* music(const std::string& file);

    std::filesystem::path assetsDir_;
    LogSink log_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    ChannelPool channels_;
    std::map<int, Playing> sounds_;       // by channel
    std::optional<Playing> stream_;
    std::vector<Playing> stoppedStreams_;  // replaced or stopped music, reported on the next update
};

}  // namespace zorvath::engine
