/*
 * Keeps the clock of one clip at a time. Play sets the clip, zeroes the time and notes the frame,
 * LateUpdate then adds the frame deltas, and normalizedTime and position derive their results from
 * that one running time. The time is never wrapped when stored; wrapping happens only when
 * position is asked for.
 */
#include "platform/animation/clip_player.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"

namespace gw {

namespace {
// Summed frame deltas can fall a hair short of the clip length; this tolerance, in seconds, avoids
// running one frame longer.
constexpr double kEndEpsilon = 1e-6;
}  // namespace

void ClipPlayer::Register(TypeBuilder<ClipPlayer>& t) {
    t.Field("clips", &ClipPlayer::clips);
    t.Field("clip", &ClipPlayer::clip);
    t.Field("wrapMode", &ClipPlayer::wrapMode);
    t.Field("playAutomatically", &ClipPlayer::playAutomatically);
    t.Field("clipLength", &ClipPlayer::clipLength);
    t.Op("Play", &ClipPlayer::PlayNoArg);
    t.Op("Play", &ClipPlayer::PlayNamed);
    t.Op("Stop", &ClipPlayer::Stop);
    t.Op("Rewind", &ClipPlayer::Rewind);
}
GW_REGISTER_COMPONENT(ClipPlayer)

bool ClipPlayer::Has(const std::string& name) const {
    return !name.empty() && (name == clip || std::find(clips.begin(), clips.end(), name) != clips.end());
}

bool ClipPlayer::Play() { return Play(clip); }

bool ClipPlayer::Play(const std::string& name) {
    if (name.empty()) return false;  // no clip chosen yet: nothing to report
    if (!Has(name)) {
        if (std::find(complained_.begin(), complained_.end(), name) == complained_.end()) {
            complained_.push_back(name);
            engine().log().Write("ClipPlayer on " + object().path() + " has no clip '" + name + "'");
        }
        return false;
    }
    // Both tests are needed: `current_` keeps its name after Stop, so a stopped clip asked for
    // again must start from 0.
    if (playing_ && current_ == name) return true;
    current_ = name;
    playing_ = true;
    time_ = 0;
    // LateUpdate skips the frame noted here, so the delta of the frame in which Play was called is
    // not counted.
    startFrame_ = engine().time().frameCount;
    return true;
}

void ClipPlayer::Stop() {
    playing_ = false;
    time_ = 0;
}

void ClipPlayer::Rewind() {
    time_ = 0;
    if (playing_) startFrame_ = engine().time().frameCount;
}

void ClipPlayer::OnEnable() {
    // OnDisable has reset the time through Stop, so enabling again starts the clip from its
    // beginning.
    if (playAutomatically && !clip.empty()) Play();
}

void ClipPlayer::OnDisable() { Stop(); }

void ClipPlayer::LateUpdate() {
    if (!playing_ || startFrame_ == engine().time().frameCount) return;
    time_ += engine().time().frameDelta;
    const double length = clipLength;
    if (wrapMode == WrapMode::Once && time_ + kEndEpsilon >= length) Stop();
}

float ClipPlayer::normalizedTime() const {
    // Avoids dividing by zero: a clip without length counts as finished while playing and as
    // unstarted otherwise.
    if (clipLength <= 0) return playing_ ? 1.0f : 0.0f;
    return static_cast<float>(time_ / clipLength);
}

float ClipPlayer::position() const {
    if (clipLength <= 0) return playing_ ? 1.0f : 0.0f;
    const double t = time_ / clipLength;
    switch (wrapMode) {
        case WrapMode::Once:
        case WrapMode::ClampForever: return static_cast<float>(std::min(t, 1.0));
        // At t = 2.25 this gives 0.25, a quarter into the third run.
        case WrapMode::Loop: return static_cast<float>(t - std::floor(t));
        case WrapMode::PingPong: {
            // A full cycle is two clip lengths, forward then back: t = 1.25 gives phase 1.25 and
            // position 0.75.
            const double phase = std::fmod(t, 2.0);
            return static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase);
        }
    }
    return 0;
}

}  // namespace gw
