/*
 * Plays sounds and one music track through SDL_mixer. The mixer's finish callbacks only put
 * channel numbers in a locked queue; update() empties it, frees the channels and runs the
 * completions on its caller's thread. Loaded files stay cached by name until the destructor.
 * Channel numbers here are one higher than the mixer's own.
 */
#include "engine/audio/MixerAudio.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/SilentAudio.h"

namespace zorvath::engine {

namespace {

// SDL_mixer's finish callbacks take no user data, so their queue has to live here; one mixer at a time.
std::atomic<bool> mixerOpen{false};
// Guards finishedChannels, which the callbacks fill and update() empties.
std::mutex finishedMutex;
std::vector<int> finishedChannels;  // our channel numbers; kStreamChannel for the music

// May run on the mixer's audio thread, where calling back into the mixer is not allowed, so it
// only notes the number.
void channelFinished(int mixerChannel) {
    const std::lock_guard lock(finishedMutex);
    finishedChannels.push_back(mixerChannel + 1);
}

void musicFinished() {
    const std::lock_guard lock(finishedMutex);
    finishedChannels.push_back(Audio::kStreamChannel);
}

// Clamps first, so a volume outside 0..1 cannot leave the mixer's range; 0.5 gives 64 of 128.
int mixerVolume(double volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace

// Acquires the device step by step; a failed step undoes the earlier ones and returns silent
// audio, so the caller gets an object either way.
std::unique_ptr<Audio> MixerAudio::open(const std::filesystem::path& assetsDir, LogSink log) {
    const auto silent = [&](const std::string& why) -> std::unique_ptr<Audio> {
        if (log) log("Audio: " + why + "; playing silently");
        return std::make_unique<SilentAudio>(assetsDir, log);
    };
    // Tests and claims the flag in one step. The failures below must give it back, but this one
    // must not, as the flag belongs to the mixer already open.
    if (mixerOpen.exchange(true)) return silent("the sound device is already in use by this game");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        mixerOpen = false;
        return silent(std::string("no sound device (") + SDL_GetError() + ")");
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied before the shutdown calls, which could change the error text.
        const std::string error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixerOpen = false;
        return silent("cannot open the sound device (" + error + ")");
    }
    return std::unique_ptr<Audio>(new MixerAudio(assetsDir, std::move(log)));
}

MixerAudio::MixerAudio(std::filesystem::path assetsDir, LogSink log)
    : assetsDir_(std::move(assetsDir)), log_(std::move(log)) {
    Mix_AllocateChannels(kSoundChannels);
    Mix_ChannelFinished(channelFinished);
    Mix_HookMusicFinished(musicFinished);
}

MixerAudio::~MixerAudio() {
    // Detached first, so that halting queues no reports. Everything is halted before the chunks
    // and tracks are freed, and those go before the device closes. Completions still waiting are
    // dropped.
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (const auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (const auto& [name, music] : music_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    {
        // Clears old reports, which the next mixer would take for its own; the flag is therefore
        // released only afterwards.
        const std::lock_guard lock(finishedMutex);
        finishedChannels.clear();
    }
    mixerOpen = false;
}

std::optional<std::filesystem::path> MixerAudio::existingFile(const std::string& file) const {
    const std::filesystem::path path = assetsDir_ / file;
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
    if (log_) log_("Audio: missing sound file \"" + path.string() + "\"");
    return std::nullopt;
}

// Loads on first use and returns the cached chunk later. Failures are not cached, so a missing
// file is looked up and logged again on each call.
Mix_Chunk* MixerAudio::chunk(const std::string& file) {
    if (const auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    const auto path = existingFile(file);
    if (!path) return nullptr;
    Mix_Chunk* loaded = Mix_LoadWAV(path->c_str());
    if (!loaded) {
        if (log_) log_("Audio: cannot read \"" + path->string() + "\": " + Mix_GetError());
        return nullptr;
    }
    return chunks_[file] = loaded;
}

Mix_Music* MixerAudio::music(const std::string& file) {
    if (const auto it = music_.find(file); it != music_.end()) return it->second;
    const auto path = existingFile(file);
    if (!path) return nullptr;
    Mix_Music* loaded = Mix_LoadMUS(path->c_str());
    if (!loaded) {
        if (log_) log_("Audio: cannot read \"" + path->string() + "\": " + Mix_GetError());
        return nullptr;
    }
    return music_[file] = loaded;
}

int MixerAudio::playSound(const std::string& file, Completion onComplete) {
    Mix_Chunk* sound = chunk(file);
    if (!sound) return 0;
    const int channel = channels_.acquire();
    if (channel == 0) {
        if (log_) log_("Audio: no free channel for \"" + file + "\"");
        return 0;
    }
    // A channel keeps its volume from the sound before, so it is reset here.
    Mix_Volume(channel - 1, MIX_MAX_VOLUME);
    if (Mix_PlayChannel(channel - 1, sound, 0) < 0) {
        if (log_) log_("Audio: cannot play \"" + file + "\": " + Mix_GetError());
        // A sound that never started sends no finish report, so the channel has to be returned
        // here.
        channels_.release(channel);
        return 0;
    }
    // A very short sound may end before this line; its report waits in the queue until update(),
    // which then finds the entry.
    sounds_[channel] = Playing{std::move(onComplete), false};
    return channel;
}

int MixerAudio::playStream(const std::string& file, Completion onComplete) {
    Mix_Music* track = music(file);
    if (!track) return 0;
    // Comes after the load, so a file that cannot be loaded leaves the current music playing.
    stop(kStreamChannel);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    if (Mix_PlayMusic(track, 0) != 0) {
        if (log_) log_("Audio: cannot play \"" + file + "\": " + Mix_GetError());
        return 0;
    }
    stream_ = Playing{std::move(onComplete), false};
    return kStreamChannel;
}

void MixerAudio::setVolume(int channel, double volume) {
    if (channel == kStreamChannel) {
        Mix_VolumeMusic(mixerVolume(volume));
    } else if (channel >= 1 && channel <= kSoundChannels) {
        Mix_Volume(channel - 1, mixerVolume(volume));
    }
}

void MixerAudio::stop(int channel) {
    if (channel == kStreamChannel) {
        if (!stream_) return;
        // The halted track's finish report may come late; it is told apart by nothing being in stream_.
        stoppedStreams_.push_back(std::move(*stream_));
        stream_.reset();
        Mix_HaltMusic();
        return;
    }
    const auto it = sounds_.find(channel);
    if (it == sounds_.end() || it->second.stopped) return;
    // The entry stays, and the channel stays taken, until the finish report arrives. The flag
    // makes the completion report false and a second stop() do nothing.
    it->second.stopped = true;
    Mix_HaltChannel(channel - 1);  // reports the channel finished, picked up by the next update
}

void MixerAudio::stopAll() {
    // stop() marks entries without erasing them, so the map can be walked meanwhile.
    for (auto& [channel, playing] : sounds_) stop(channel);
    stop(kStreamChannel);
}

void MixerAudio::setPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void MixerAudio::update(double) {
    std::vector<int> finished;
    {
        const std::lock_guard lock(finishedMutex);
        // The swap keeps the lock short and lets completions run without it.
        finished.swap(finishedChannels);
    }
    std::vector<Playing> done = std::move(stoppedStreams_);
    stoppedStreams_.clear();
    // stop() moved these out without setting the flag, so it is set here for their completions to
    // report false.
    for (Playing& p : done) p.stopped = true;
    for (const int channel : finished) {
        if (channel == kStreamChannel) {
            // A report from a track that was since replaced finds the new one still playing.
            if (stream_ && !Mix_PlayingMusic()) {
                done.push_back(std::move(*stream_));
                stream_.reset();
            }
        } else if (const auto it = sounds_.find(channel); it != sounds_.end()) {
            done.push_back(std::move(it->second));
            sounds_.erase(it);
            // Released before the completions run, so one of them can already play a new sound on
            // this channel.
            channels_.release(channel);
        }
    }
    // Runs from a local list, as a completion may start or stop sounds and so change the members
    // used above.
    for (Playing& p : done) {
        if (p.onComplete) p.onComplete(!p.stopped);
    }
}

}  // namespace zorvath::engine
