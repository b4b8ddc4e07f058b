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

    // The player's volumes (0 to 1) over every volume the game sets: the music's, and the effects' for
    // every other channel. The music playing follows at once; a sound playing keeps its volume.
    void setPlayerVolumes(double music, double effects);

    int playSound(const std::string& file, Completion onComplete = {}) override;
    int playStream(const std::string& file, Completion onComplete = {}) override;
    void setVolume(int channel, double volume) override;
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

    double playerVolume(int channel) const { return channel == kStreamChannel ? music_ : effects_; }

    Audio& backend_;
    double music_ = 1, effects_ = 1;
    // What the game last asked of the music, before the player's volume.
    double musicAsked_ = 1;
    unsigned musicPlays_ = 0;
    bool musicPlaying_ = false;
    bool merging_ = false;
    std::map<std::string, Started> startedThisFrame_;  // by file
};

}  // namespace zorvath::engine
