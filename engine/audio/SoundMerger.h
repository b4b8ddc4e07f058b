#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace zorvath::engine {

// Stands before the audio backend. Under fast-forward one shown frame runs several game frames, and a sound
// that they start again and again (a crack, a thud) would stack up in one instant, louder and doubled. While
// merging, a sound played again within the shown frame joins the play already started: the caller gets its
// channel, and its completion runs with that play's. Everything else goes straight through.
class SoundMerger : public Audio {
public:
    explicit SoundMerger(Audio& backend) : backend_(backend) {}

    // A new shown frame begins: merge its plays of one file when `merging` (several game frames in it).
    void beginShownFrame(bool merging);

    int playSound(const std::string& file, Completion onComplete = {}) override;
    int playStream(const std::string& file, Completion onComplete = {}) override {
        return backend_.playStream(file, std::move(onComplete));
    }
    void setVolume(int channel, double volume) override { backend_.setVolume(channel, volume); }
    void stop(int channel) override { backend_.stop(channel); }
    void stopAll() override { backend_.stopAll(); }
    void setPaused(bool paused) override { backend_.setPaused(paused); }
    void update(double nowMs) override { backend_.update(nowMs); }

private:
    // One play of the backend and everyone who asked for it.
    struct Play {
        std::vector<Completion> completions;
        bool over = false;
    };
    struct Started {
        int channel = 0;
        std::shared_ptr<Play> play;
    };

    Audio& backend_;
    bool merging_ = false;
    std::map<std::string, Started> startedThisFrame_;  // by file
};

}  // namespace zorvath::engine
