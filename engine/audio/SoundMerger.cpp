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
    return channel;
}

}  // namespace zorvath::engine
