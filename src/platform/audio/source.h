#pragma once
// A sound emitter on a scene object: one clip that it plays, stops and pauses, plus any number of
// one-shots played over it.
//
// What callers may rely on:
// - Play() starts `clip` from its beginning (also when it is playing or paused). It does nothing
//   when the source is not active and enabled, or when the clip is empty or cannot be loaded (the
//   audio system logs that once per file).
// - A non-looping clip stops by itself once its length has elapsed (see audio/system.h for the
//   clock); a looping one plays until stopped. `loop` and `volume` may change while playing.
// - Writing another path into `clip` while it plays stops it, as the old sound no longer belongs
//   to the source; the next Play() starts the new one.
// - PlayOneShot plays a clip once at `volume` × volumeScale without touching what is playing.
//   Stop() and Pause() act on the one-shots as well; one started after Pause() plays.
// - isPlaying() is true while the clip or any one-shot is playing, and stays true through the
//   game's global audio pause; it is false while paused by Pause().
// - Disabling the source or deactivating its object stops it.
// - With playOnAwake, the source plays its clip each time it becomes active and enabled.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/asset.h"
#include "platform/audio/backend.h"
#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;
class AudioSystem;
struct AudioClip;

class AudioSource : public Component {
public:
    Asset clip;
    bool loop = false;
    float volume = 1;
    // Music follows the player's music volume, everything else the sound volume (AudioSystem).
    bool music = false;
    bool playOnAwake = true;
    // 0 = heard everywhere alike, 1 = fully positional.
    float spatialBlend = 0;
    // Playback speed; the clip ends after length / pitch seconds. A pitch of 0 or less holds it.
    float pitch = 1;

    static void Register(TypeBuilder<AudioSource>& t);

    void Play();
    void Stop();
    void Pause();
    // Continues after Pause() from where it was; does nothing if not paused.
    void UnPause();
    void PlayOneShot(const Asset& oneShot, float volumeScale = 1);

    bool isPlaying() const;
    bool isPaused() const { return hasMain_ && main_.paused; }
    // Seconds into the clip (within the current loop when looping); 0 when not playing.
    float time() const;
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double time = 0;
        float volumeScale = 1;
        float sentVolume = -1;  // what the backend was last told
        bool sentLoop = false;  // whether the backend loops it itself
        uint64_t startFrame = 0;
        bool paused = false;
    };

    AudioSystem& system();
    // The by-name form, for event bindings and the scenario runner.
    void PlayOneShotPath(std::string path);
    bool StartVoice(Voice& v, const Asset& asset, float volumeScale, bool looping);
    // Called by the audio system at each frame's end.
    void Advance(double seconds, uint64_t frame);
    // True while the voice goes on.
    bool AdvanceVoice(Voice& v, double seconds, uint64_t frame, bool looping);
    void SyncVolume(Voice& v);
    // Tells the backend where this source's voices are relative to the listener.
    void SyncSpatial(glm::vec3 listenerPosition, glm::quat listenerRotation);

    bool tracked_ = false;
    bool hasMain_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
};

}  // namespace gw
