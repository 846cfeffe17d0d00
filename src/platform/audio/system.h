#pragma once
// The audio model's clock and clip cache. Created on first use with engine.System<AudioSystem>()
// (every AudioSource does so when it wakes).
//
// Sound plays on real time: at each frame's end every playing source advances by the frame's
// unscaled delta, so a time scale of 0 (a pause menu) does not hold sounds. While the game's audio
// pause is on (engine.System<AppServices>().audioPaused) nothing advances and playing sources keep isPlaying().
// A sound started during a frame first advances at the end of the next one, so it is heard for its
// whole length measured from the frame in which it was started.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/backend.h"
#include "platform/core/engine_system.h"
#include "platform/services/app_services.h"

namespace gw {

class Engine;
class AudioSource;
struct AudioClip;

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // The clip at `path` under the data folder (engine.dataRoot), read once and kept by
    // path. A path that leaves the data folder, a missing file or one that is not a readable WAV
    // writes one log line naming the path and the reason, the first time it is asked for, and
    // gives null (every time).
    std::shared_ptr<const AudioClip> Load(const std::string& path);

    // The window build plugs its mixer in here before any sound plays; until then (and in
    // headless runs) a NullAudioBackend listens.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // Tells the backend about a change of the global pause; sources call it before starting a voice.
    void SyncGlobalPause();
    bool globalPause() const;

    // The player's volumes in [0, 1]: every source's volume is multiplied by one of them
    // (AudioSource::music); playing sounds follow at the next frame's end.
    float soundVolume = 1;
    float musicVolume = 1;
    float VolumeOf(bool music) const { return music ? musicVolume : soundVolume; }

    VoiceId NewVoice() { return ++lastVoice_; }
    // A source joins the clock once; the system holds it weakly and forgets it when it is destroyed.
    void Track(AudioSource& source);

    // Where the player hears from (the main camera, handed over by whoever places it each frame
    // before this system's frame end): spatial sources are sent relative to it. Without a pose
    // spatial sources keep what they were last sent.
    struct ListenerPose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
    };
    void SetListenerPose(glm::vec3 position, glm::quat rotation) { listener_ = ListenerPose{position, rotation}; }
    void ClearListenerPose() { listener_.reset(); }
    const std::optional<ListenerPose>& listenerPose() const { return listener_; }

    void FrameEnd() override;

private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::vector<std::weak_ptr<AudioSource>> sources_;
    VoiceId lastVoice_ = 0;
    bool backendPaused_ = false;
    std::optional<ListenerPose> listener_;
};

}  // namespace gw
