#pragma once
// A simple clip player (the legacy kind): one clip at a time out of a list, on scaled time.
//
// What callers may rely on:
// - Play() plays `clip`, Play(name) the named one (it must be `clip` or in `clips`). Asking for the
//   clip that is already playing keeps it going without rewinding (callers may ask every step);
//   Rewind() starts it over.
// - Time advances after each frame by the frame's scaled delta, from the frame after Play, while
//   the player is active and enabled. Every clip lasts `clipLength` seconds.
// - wrapMode decides what happens at the end: Once stops (isPlaying false, time back to 0), Loop
//   starts over, PingPong runs back and forth, ClampForever holds the last pose and keeps playing.
// - With playAutomatically, `clip` plays whenever the player becomes active and enabled; disabling
//   or deactivating stops it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"

namespace gw {

template <class T>
class TypeBuilder;

enum class WrapMode { Once, Loop, PingPong, ClampForever };

class ClipPlayer : public Component {
public:
    std::vector<std::string> clips;
    std::string clip;  // the default clip
    WrapMode wrapMode = WrapMode::Once;
    bool playAutomatically = true;
    float clipLength = 1;  // seconds

    static void Register(TypeBuilder<ClipPlayer>& t);

    bool Play();
    // False (and one log line per name) for a clip the player does not have; false for an empty name.
    bool Play(const std::string& name);
    void Stop();
    void Rewind();

    bool isPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
    // The clip playing, or the last one played; empty before the first.
    const std::string& currentClip() const { return current_; }
    // Seconds played / clipLength, not wrapped (2.5 = in the third run of a looping clip).
    float normalizedTime() const;
    // Where in the clip the pose is, in [0, 1], after the wrap mode.
    float position() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool Has(const std::string& name) const;
    void PlayNoArg() { Play(); }
    void PlayNamed(const std::string& name) { Play(name); }

    std::string current_;
    bool playing_ = false;
    double time_ = 0;
    uint64_t startFrame_ = 0;
    std::vector<std::string> complained_;
};

}  // namespace gw

GW_ENUM_NAMES(gw::WrapMode, "Once", "Loop", "PingPong", "ClampForever");
