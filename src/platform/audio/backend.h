#pragma once
// What the audio model tells the device. The model (AudioSystem, AudioSource) keeps time and state
// by itself; a backend only mirrors it, so headless runs use NullAudioBackend and behave exactly
// like the window build.
//
// A voice is one playing sound: a source's clip or one of its one-shots. Ids are never reused
// within an engine. Every call is on the main thread, from inside the engine's frame or from the
// component operations that start and stop sounds.
#include <cstdint>

#include <glm/vec3.hpp>

namespace gw {

struct AudioClip;

using VoiceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` from its beginning. A voice started while the global pause is on stays silent
    // until it is lifted. Playing an id that is already playing restarts it.
    virtual void Play(VoiceId voice, const AudioClip& clip, bool loop, float volume) = 0;
    // Ends the voice; unknown or finished ids are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // One voice's pause (AudioSource::Pause), independent of the global pause.
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Every voice at once (the game's audio pause).
    virtual void SetGlobalPause(bool paused) = 0;
    // Where a voice sits relative to the listener (+x right, +z ahead), for sources with a spatial
    // blend above 0; sent each frame while the voice plays.
    virtual void SetSpatial(VoiceId /*voice*/, glm::vec3 /*relative*/, float /*spatialBlend*/) {}
};

class NullAudioBackend final : public AudioBackend {
public:
    void Play(VoiceId, const AudioClip&, bool, float) override {}
    void Stop(VoiceId) override {}
    void SetVolume(VoiceId, float) override {}
    void SetPaused(VoiceId, bool) override {}
    void SetGlobalPause(bool) override {}
};

}  // namespace gw
