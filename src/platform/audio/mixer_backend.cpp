/*
 * Plays the audio model's voices on SDL_mixer channels. Play gets a chunk from the per-file cache,
 * starts it on a free channel and records the pair in voices_; calls about one voice look it up
 * there and ignore an unknown id. The mixer hands finished channels to new sounds, so entries that
 * still name such a channel have to be dropped, or an old id would control a newer sound. A
 * voice's own pause and the global one are stored apart, and a channel is resumed only when
 * neither holds it.
 */
#include "platform/audio/mixer_backend.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "platform/audio/clip.h"
#include "platform/core/log.h"

namespace gw {

namespace {

// Clamps first, then rounds to the mixer's integer scale: 0.5 becomes 64.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

Result<std::unique_ptr<MixerAudioBackend>> MixerAudioBackend::Open(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Error{std::string("no audio: ") + SDL_GetError()};
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied before the subsystem is shut down, since later SDL calls may change the error
        // text.
        std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Error{"no audio device: " + reason};
    }
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend(log));
    Mix_AllocateChannels(b->channels_);
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Order matters: channels stop before the chunks they read are freed, and chunks are freed
    // before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip.file);
    if (it != chunks_.end()) return it->second;
    // The file is opened and closed here: Mix_LoadWAV leaks its own handle when decoding fails.
    Mix_Chunk* chunk = nullptr;
    if (SDL_RWops* file = SDL_RWFromFile(clip.file.c_str(), "rb")) {
        chunk = Mix_LoadWAV_RW(file, 0);
        SDL_RWclose(file);
    }
    if (!chunk) log_.Write("Audio clip '" + clip.path + "' cannot be played: " + Mix_GetError());
    // A failed load is cached as null too, so a bad file is logged once and later plays of it
    // return quietly.
    chunks_.emplace(clip.file, chunk);
    return chunk;
}

// Walks the voices in id order, so of two entries on one channel the higher id stays. Erasing the
// earlier entry leaves `it` valid, as a map erase only invalidates the erased element.
void MixerAudioBackend::Prune() {
    std::map<int, VoiceId> owner;
    for (auto it = voices_.begin(); it != voices_.end();) {
        const bool live = Mix_Playing(it->second.channel) || it->second.paused || globalPause_;
        if (!live) {
            it = voices_.erase(it);
            continue;
        }
        // A channel taken by a newer voice no longer belongs to the older one.
        if (auto o = owner.find(it->second.channel); o != owner.end()) voices_.erase(o->second);
        owner[it->second.channel] = it->first;
        ++it;
    }
}

void MixerAudioBackend::Play(VoiceId voice, const AudioClip& clip, bool loop, float volume) {
    // Without this, replaying an id would leave its old channel sounding with no entry left to
    // stop it.
    Stop(voice);
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Taken as a sign that all channels are busy: the count doubles, 32 to 64 the first time, and
    // the start is tried once more.
    if (channel < 0) {
        channels_ *= 2;
        Mix_AllocateChannels(channels_);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
        log_.Write(std::string("Audio clip '") + clip.path + "' cannot be played: " + Mix_GetError());
        return;
    }
    Mix_Volume(channel, MixVolume(volume));
    Mix_SetPanning(channel, 255, 255);
    if (globalPause_) Mix_Pause(channel);
    // The mixer has just reused this channel, so an entry still naming it belongs to a finished
    // voice. If it stayed, stopping that old id would cut off the new sound.
    for (auto it = voices_.begin(); it != voices_.end();)
        it = it->second.channel == channel ? voices_.erase(it) : std::next(it);
    voices_[voice] = Voice{channel, false};
    // Voices that end by themselves leave their entries behind, so the map is trimmed once it
    // outgrows the channels.
    if (voices_.size() > static_cast<size_t>(channels_)) Prune();
}

void MixerAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Mix_HaltChannel(it->second.channel);
    voices_.erase(it);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) Mix_Volume(it->second.channel, MixVolume(volume));
}

void MixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = paused;
    // Under the global pause only the flag is cleared; SetGlobalPause(false) resumes the channel
    // later.
    if (paused) Mix_Pause(it->second.channel);
    else if (!globalPause_) Mix_Resume(it->second.channel);
}

void MixerAudioBackend::SetGlobalPause(bool paused) {
    globalPause_ = paused;
    for (auto& [id, v] : voices_) {
        if (paused) Mix_Pause(v.channel);
        else if (!v.paused) Mix_Resume(v.channel);
    }
}

StereoGains MixerAudioBackend::SpatialGains(glm::vec3 relative, float spatialBlend) {
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    const float distance = std::sqrt(relative.x * relative.x + relative.y * relative.y + relative.z * relative.z);
    // At distance 4 this gives 0.25. Distance 0 takes the first branch, so nothing is divided by
    // zero.
    const float attenuation = distance <= kFullVolumeDistance ? 1.0f : kFullVolumeDistance / distance;
    // Constant-power pan from the direction's sideways part, held to half the full swing so that
    // the far ear still hears a source at the side (about -5 dB), as a head would.
    const float side = distance > 1e-4f ? std::clamp(relative.x / distance, -1.0f, 1.0f) : 0.0f;
    // Straight ahead the angle is 45 degrees and both gains are 1. Fully right it is 67.5 degrees:
    // left is about 0.54, and right, about 1.31, is capped at 1 below.
    const float angle = (1 + 0.5f * side) * 0.25f * 3.14159265f;
    const float left = std::cos(angle) * std::sqrt(2.0f), right = std::sin(angle) * std::sqrt(2.0f);
    StereoGains g;
    // Blends from an unplaced sound to a placed one: blend 0.5 at distance 2 straight ahead gives
    // 0.5 + 0.5 * 0.5 = 0.75 on each side.
    g.left = (1 - blend) + blend * attenuation * std::min(left, 1.0f);
    g.right = (1 - blend) + blend * attenuation * std::min(right, 1.0f);
    return g;
}

void MixerAudioBackend::SetSpatial(VoiceId voice, glm::vec3 relative, float spatialBlend) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const StereoGains g = SpatialGains(relative, spatialBlend);
    auto level = [](float x) { return static_cast<Uint8>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255)); };
    Mix_SetPanning(it->second.channel, level(g.left), level(g.right));
}

}  // namespace gw
