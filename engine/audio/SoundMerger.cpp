#include "engine/audio/SoundMerger.h"

namespace zorvath::engine {

void SoundMerger::beginShownFrame(bool merging) {
    merging_ = merging;
    startedThisFrame_.clear();
}

int SoundMerger::playSound(const std::string& file, Completion onComplete) {
    if (merging_) {
        const auto it = startedThisFrame_.find(file);
        // A play already over would never call a late joiner back: that one starts a play of its own.
        if (it != startedThisFrame_.end() && !it->second.play->over) {
            it->second.play->completions.push_back(std::move(onComplete));
            return it->second.channel;
        }
    }
    auto play = std::make_shared<Play>();
    play->completions.push_back(std::move(onComplete));
    const int channel = backend_.playSound(file, [play](bool completed) {
        play->over = true;
        // Moved out first: a completion may play the same file again.
        const std::vector<Completion> completions = std::move(play->completions);
        for (const Completion& completion : completions) {
            if (completion) completion(completed);
        }
    });
    if (merging_ && channel > 0) startedThisFrame_[file] = {channel, play};
    // A play starts at full volume.
    if (channel > 0 && effects_ != 1) backend_.setVolume(channel, effects_);
    return channel;
}

int SoundMerger::playStream(const std::string& file, Completion onComplete) {
    const unsigned play = ++musicPlays_;
    const int channel = backend_.playStream(file, [this, play, onComplete = std::move(onComplete)](bool completed) {
        // The end of a play that another replaced says nothing of the music now.
        if (play == musicPlays_) musicPlaying_ = false;
        if (onComplete) onComplete(completed);
    });
    musicPlaying_ = channel > 0;
    musicAsked_ = 1;
    if (musicPlaying_ && music_ != 1) backend_.setVolume(channel, music_);
    return channel;
}

void SoundMerger::setVolume(int channel, double volume) {
    if (channel == kStreamChannel) musicAsked_ = volume;
    backend_.setVolume(channel, volume * playerVolume(channel));
}

void SoundMerger::setPlayerVolumes(double music, double effects) {
    const bool musicChanged = music != music_;
    music_ = music;
    effects_ = effects;
    if (musicChanged && musicPlaying_) backend_.setVolume(kStreamChannel, musicAsked_ * music_);
}

}  // namespace zorvath::engine
