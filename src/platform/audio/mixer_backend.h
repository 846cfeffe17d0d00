#pragma once
// The window build's sound output on SDL2_mixer: each voice plays on a mixer channel of its own
// (more channels are allocated when all are busy), clips are loaded once per file with
// Mix_LoadWAV_RW, volumes map to the mixer's 0..128, and the global pause pauses every channel while
// keeping each voice's own pause.
//
// Positional sound: SetSpatial gives a voice a listener-relative position; with a spatial blend
// above 0 the voice is attenuated with distance (full volume within kFullVolumeDistance, then
// inversely with distance) and panned by its direction, as SpatialGains computes.
#include <map>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/audio/backend.h"
#include "platform/core/result.h"

struct Mix_Chunk;

namespace gw {

class Log;

struct StereoGains {
    float left = 1;
    float right = 1;
};

class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr float kFullVolumeDistance = 1;

    // Opens the default output device; fails (with SDL's reason) when there is none.
    static Result<std::unique_ptr<MixerAudioBackend>> Open(Log& log);
    ~MixerAudioBackend() override;

    void Play(VoiceId voice, const AudioClip& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetGlobalPause(bool paused) override;

    // `relative` is the source's position in the listener's frame (+x right, +z ahead).
    void SetSpatial(VoiceId voice, glm::vec3 relative, float spatialBlend) override;
    static StereoGains SpatialGains(glm::vec3 relative, float spatialBlend);

    int playingVoices() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        int channel = -1;
        bool paused = false;
    };
    explicit MixerAudioBackend(Log& log) : log_(log) {}
    Mix_Chunk* Chunk(const AudioClip& clip);
    // Forgets voices whose channel has finished or was taken over.
    void Prune();

    Log& log_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<VoiceId, Voice> voices_;
    bool globalPause_ = false;
    int channels_ = 32;
};

}  // namespace gw
