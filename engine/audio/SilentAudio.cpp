/*
 * Simulates playback against a clock, without a sound device. A play looks up how long its file
 * lasts, takes a channel and is stored with the time at which it will end; stopping it only moves
 * that end to the present. Nothing completes until update() moves the clock, frees the channels of
 * the plays that are over and then runs their completions. The clock changes only there, so calls
 * made between two updates carry the same time.
 */
#include "engine/audio/SilentAudio.h"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioFileLength.h"

namespace zorvath::engine {

SilentAudio::SilentAudio(std::filesystem::path assetsDir, LogSink log, Recording recording)
    : assetsDir_(std::move(assetsDir)), log_(std::move(log)), recording_(recording == Recording::On) {}

void SilentAudio::record(AudioCall call) {
    if (recording_) calls_.add(std::move(call));
}

int SilentAudio::playSound(const std::string& file, Completion onComplete) {
    return play("playSound", file, std::move(onComplete), false);
}

int SilentAudio::playStream(const std::string& file, Completion onComplete) {
    return play("playStream", file, std::move(onComplete), true);
}

int SilentAudio::play(const char* what, const std::string& file, Completion onComplete, bool stream) {
    // Started before it is recorded, because the entry holds the channel. A play that fails is
    // recorded too, with channel 0.
    const int channel = start(file, std::move(onComplete), stream);
    record(AudioCall{what, file, channel, 0, nowMs_});
    return channel;
}

int SilentAudio::start(const std::string& file, Completion onComplete, bool stream) {
    // A known length skips the disk check, so a file given one by setDuration() plays even when it
    // does not exist.
    auto length = lengthMs_.find(file);
    if (length == lengthMs_.end()) {
        const std::filesystem::path path = assetsDir_ / file;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            if (log_) log_("Audio: missing sound file \"" + path.string() + "\"");
            return 0;
        }
        const double fallback = stream ? kDefaultStreamMs : kDefaultSoundMs;
        length = lengthMs_.emplace(file, audioFileLengthMs(path).value_or(fallback)).first;
    }
    // The stream being replaced is only marked as stopped here; its completion runs with false in
    // the next update().
    if (stream) {
        for (Playing& p : playing_) {
            if (p.channel == kStreamChannel) stopPlaying(p);
        }
    }
    const int channel = stream ? kStreamChannel : channels_.acquire();
    if (channel == 0) {
        if (log_) log_("Audio: no free channel for \"" + file + "\"");
        return 0;
    }
    // With the clock at 1000 and a length of 500 the play ends at 1500: update(1499) leaves it
    // running, update(1500) completes it.
    playing_.push_back(Playing{channel, nowMs_ + length->second, false, nextOrder_++, std::move(onComplete)});
    return channel;
}

void SilentAudio::setVolume(int channel, double volume) {
    record(AudioCall{"setVolume", {}, channel, std::clamp(volume, 0.0, 1.0), nowMs_});
}

void SilentAudio::stopPlaying(Playing& playing) {
    if (playing.stopped || playing.endMs <= nowMs_) return;  // already over: it completes normally
    playing.stopped = true;
    playing.endMs = nowMs_;
    // A new order number sorts by the moment of stopping. When plays 0 and 1 are stopped in
    // reverse, they become 3 and 2, and play 1 is reported first.
    playing.order = nextOrder_++;
}

void SilentAudio::stop(int channel) {
    record(AudioCall{"stop", {}, channel, 0, nowMs_});
    for (Playing& p : playing_) {
        if (p.channel == channel) stopPlaying(p);
    }
}

void SilentAudio::stopAll() {
    record(AudioCall{"stopAll", {}, 0, 0, nowMs_});
    for (Playing& p : playing_) stopPlaying(p);
}

// Nothing to hold: the clock passed to update() stands still while the game is paused.
void SilentAudio::setPaused(bool paused) { record(AudioCall{paused ? "pause" : "resume", {}, 0, 0, nowMs_}); }

void SilentAudio::update(double nowMs) {
    nowMs_ = nowMs;
    // The ended plays move to a list of their own before any completion runs, since a completion
    // may start a play and so change playing_.
    const auto split = std::stable_partition(playing_.begin(), playing_.end(),
                                             [&](const Playing& p) { return !p.stopped && p.endMs > nowMs_; });
    std::vector<Playing> due(std::make_move_iterator(split), std::make_move_iterator(playing_.end()));
    playing_.erase(split, playing_.end());
    std::sort(due.begin(), due.end(), [](const Playing& a, const Playing& b) {
        return a.endMs != b.endMs ? a.endMs < b.endMs : a.order < b.order;
    });
    // Channels are free again before any completion runs, so a completion may play the next sound.
    for (const Playing& p : due) channels_.release(p.channel);
    for (Playing& p : due) {
        if (p.onComplete) p.onComplete(!p.stopped);
    }
}

void SilentAudio::setDuration(const std::string& file, double ms) { lengthMs_[file] = ms; }

nlohmann::json SilentAudio::toJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const AudioCall& call : calls_.kept()) {
        nlohmann::json entry = {{"what", call.what}, {"channel", call.channel}, {"timeMs", call.timeMs}};
        if (!call.file.empty()) entry["file"] = call.file;
        if (call.what == "setVolume") entry["volume"] = call.volume;
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace zorvath::engine
