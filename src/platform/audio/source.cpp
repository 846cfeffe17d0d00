/*
 * Keeps the state and clock of a source's sounds and mirrors them to the audio backend. Play and
 * PlayOneShot go through StartVoice, which loads the clip, takes a fresh voice id and starts it;
 * main_ is meaningful only while hasMain_ is set, and one-shots live in their own list. Advance
 * then moves each voice on, sends changed volumes and drops voices that have ended. The sent
 * fields record what the backend was last told, so they must change together with the calls to it.
 */
#include "platform/audio/source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/clip.h"
#include "platform/audio/system.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"

namespace gw {

namespace {
// The clock accumulates float frame deltas; a clip counts as ended within this of its length.
constexpr double kEndEpsilon = 1e-6;
float Clamp01(float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; }  // NaN fails v >= 0
}  // namespace

void AudioSource::Register(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("loop", &AudioSource::loop);
    t.Field("volume", &AudioSource::volume);
    t.Field("music", &AudioSource::music);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("spatialBlend", &AudioSource::spatialBlend);
    t.Field("pitch", &AudioSource::pitch);
    t.Op("Play", &AudioSource::Play);
    t.Op("Stop", &AudioSource::Stop);
    t.Op("Pause", &AudioSource::Pause);
    t.Op("UnPause", &AudioSource::UnPause);
    t.Op("PlayOneShot", &AudioSource::PlayOneShotPath);
}
GW_REGISTER_COMPONENT(AudioSource)

AudioSystem& AudioSource::system() {
    AudioSystem& s = engine().System<AudioSystem>();
    // Registers the source on first use, whichever method gets here first, and only once.
    if (!tracked_) {
        tracked_ = true;
        s.Track(*this);
    }
    return s;
}

// Called for its side effect: the source is tracked even if it has not played yet.
void AudioSource::Awake() { system(); }

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::StartVoice(Voice& v, const Asset& asset, float volumeScale, bool looping) {
    AudioSystem& sys = system();
    std::shared_ptr<const AudioClip> c = sys.Load(asset.path);
    // Leaves before the voice is touched, so a failed load adds no one-shot and leaves Play with
    // hasMain_ false.
    if (!c) return false;
    // The backend has to know of a global pause before it receives the voice, or the new sound
    // would be heard during the pause.
    sys.SyncGlobalPause();
    v = Voice{};
    v.id = sys.NewVoice();
    v.clip = std::move(c);
    v.volumeScale = volumeScale;
    v.sentVolume = Clamp01(volume * volumeScale * sys.VolumeOf(music));
    v.sentLoop = looping;
    // Lets AdvanceVoice skip the frame in which the voice began, whose delta includes time from
    // before the sound.
    v.startFrame = engine().time().frameCount;
    sys.backend().Play(v.id, *v.clip, looping, v.sentVolume);
    return true;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || clip.empty()) return;
    // The new voice gets a new id, so the backend would not replace the old one by itself and both
    // would sound.
    if (hasMain_) system().backend().Stop(main_.id);
    hasMain_ = StartVoice(main_, clip, 1, loop);
}

void AudioSource::PlayOneShot(const Asset& oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || oneShot.empty()) return;
    Voice v;
    if (StartVoice(v, oneShot, volumeScale, false)) oneShots_.push_back(std::move(v));
}

void AudioSource::PlayOneShotPath(std::string path) { PlayOneShot(Asset{std::move(path)}); }

void AudioSource::Stop() {
    // With nothing to stop, this returns without looking up the audio system, as when a silent
    // source is disabled.
    if (!hasMain_ && oneShots_.empty()) return;
    AudioBackend& b = system().backend();
    if (hasMain_) b.Stop(main_.id);
    for (const Voice& v : oneShots_) b.Stop(v.id);
    hasMain_ = false;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!hasMain_ && oneShots_.empty()) return;
    AudioBackend& b = system().backend();
    auto pause = [&b](Voice& v) {
        if (v.paused) return;
        v.paused = true;
        b.SetPaused(v.id, true);
    };
    if (hasMain_) pause(main_);
    for (Voice& v : oneShots_) pause(v);
}

void AudioSource::UnPause() {
    if (!hasMain_ && oneShots_.empty()) return;
    AudioBackend& b = system().backend();
    auto resume = [&b](Voice& v) {
        if (!v.paused) return;
        v.paused = false;
        b.SetPaused(v.id, false);
    };
    if (hasMain_) resume(main_);
    for (Voice& v : oneShots_) resume(v);
}

bool AudioSource::isPlaying() const {
    if (hasMain_ && !main_.paused) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return !v.paused; });
}

float AudioSource::time() const { return hasMain_ ? static_cast<float>(main_.time) : 0.0f; }

void AudioSource::SyncVolume(Voice& v) {
    // For example 0.5 * 1 * 0.7 gives 0.35, and a product of 1.4 is cut to 1. The clamp also turns
    // NaN into 0; a NaN would never equal sentVolume and would be sent again at every call.
    const float target = Clamp01(volume * v.volumeScale * system().VolumeOf(music));
    if (target == v.sentVolume) return;
    v.sentVolume = target;
    system().backend().SetVolume(v.id, target);
}

bool AudioSource::AdvanceVoice(Voice& v, double seconds, uint64_t frame, bool looping) {
    // Comes before the pause check so that a paused voice resumes at the current volume.
    SyncVolume(v);
    if (v.paused || v.startFrame == frame) return true;
    if (pitch > 0) v.time += seconds * pitch;
    const double length = v.clip->length;
    if (v.time + kEndEpsilon < length) return true;
    // Also covers looping switched off during play: the voice ends here, and the Stop in Advance
    // ends the backend's own loop.
    if (!looping) return false;
    // Keeps the overshoot: 2.3 seconds into a 2-second clip becomes 0.3. A length of 0 is kept
    // away from fmod, which would give NaN.
    v.time = length > 0 ? std::fmod(v.time, length) : 0.0;
    // A time just short of the length comes through fmod unchanged, yet counts as the end, so it
    // wraps to 0 here.
    if (v.time + kEndEpsilon >= length) v.time = 0;
    // Looping was switched on after the backend was told to play the clip once: start it over, looping.
    if (!v.sentLoop) {
        v.sentLoop = true;
        system().backend().Play(v.id, *v.clip, true, v.sentVolume);
    }
    return true;
}

void AudioSource::Advance(double seconds, uint64_t frame) {
    AudioBackend& b = system().backend();
    // The path is compared first, so a voice whose clip was replaced is stopped without being
    // advanced. loop is passed as it is now, not as it was at the start.
    if (hasMain_ && (main_.clip->path != clip.path || !AdvanceVoice(main_, seconds, frame, loop))) {
        b.Stop(main_.id);
        hasMain_ = false;
    }
    // The predicate does the work itself: it advances each one-shot and stops it in the backend
    // just before it is erased.
    std::erase_if(oneShots_, [&](Voice& v) {
        if (AdvanceVoice(v, seconds, frame, false)) return false;
        b.Stop(v.id);
        return true;
    });
}

}  // namespace gw

namespace gw {

void AudioSource::SyncSpatial(glm::vec3 listenerPosition, glm::quat listenerRotation) {
    if (spatialBlend <= 0) return;
    // Turns the world offset into the listener's frame; the conjugate is the inverse only for a
    // unit quaternion. If the listener is turned so that its ahead is world +x, a source 5 units
    // along +x comes out as (0, 0, 5), straight ahead.
    const glm::vec3 relative = glm::conjugate(listenerRotation) * (node().position() - listenerPosition);
    AudioBackend& b = system().backend();
    if (hasMain_) b.SetSpatial(main_.id, relative, spatialBlend);
    for (const Voice& v : oneShots_) b.SetSpatial(v.id, relative, spatialBlend);
}

}  // namespace gw
