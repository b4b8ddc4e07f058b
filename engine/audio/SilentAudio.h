#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/ChannelPool.h"
#include "engine/runtime/LatestEntries.h"
#include "engine/system/LogSink.h"

namespace zorvath::engine {

// One call made on the audio, as the silent backend saw it.
struct AudioCall {
    std::string what;  // "playSound", "playStream", "setVolume", "stop", "stopAll", "pause", "resume"
    std::string file;  // for the two plays
    int channel = 0;   // the channel given or handed out (0 when nothing played)
    double volume = 0; // for setVolume
    double timeMs = 0; // the clock of the last update()
};

// Plays nothing, records every call, and completes each play by the clock passed to update(), after the
// file's real length (or the length set for it, or a default), so a run is the same every time.
class SilentAudio : public Audio {
public:
    static constexpr double kDefaultSoundMs = 500;
    static constexpr double kDefaultStreamMs = 60000;
    // Calls kept for the dump and the tests: a long attack must not grow the log without end.
    static constexpr size_t kKeptCalls = 1000;

    // Recording off is for a muted game, which may run for hours: nothing is kept.
    enum class Recording { On, Off };
    explicit SilentAudio(std::filesystem::path assetsDir, LogSink log = {}, Recording recording = Recording::On);

    int playSound(const std::string& file, Completion onComplete = {}) override;
    int playStream(const std::string& file, Completion onComplete = {}) override;
    void setVolume(int channel, double volume) override;
    void stop(int channel) override;
    void stopAll() override;
    void setPaused(bool paused) override;
    void update(double nowMs) override;

    // Overrides the length of a file (in ms) for the plays that follow.
    void setDuration(const std::string& file, double ms);

    // The latest calls.
    const std::vector<AudioCall>& calls() const { return calls_.kept(); }
    // Every call recorded, the ones no longer kept too.
    size_t callCount() const { return calls_.count(); }
    nlohmann::json toJson() const;

private:
    struct Playing {
        int channel = 0;
        double endMs = 0;  // when it finishes, or when it was stopped
        bool stopped = false;
        std::uint64_t order = 0;
        Completion onComplete;
    };

    int play(const char* what, const std::string& file, Completion onComplete, bool stream);
    // Starts the play and returns its channel, 0 when nothing plays.
    int start(const std::string& file, Completion onComplete, bool stream);
    void record(AudioCall call);
    void stopPlaying(Playing& playing);

    std::filesystem::path assetsDir_;
    LogSink log_;
    std::map<std::string, double> lengthMs_;  // by file name, read once
    std::vector<Playing> playing_;
    ChannelPool channels_;
    bool recording_;
    LatestEntries<AudioCall> calls_{kKeptCalls};
    double nowMs_ = 0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace zorvath::engine
