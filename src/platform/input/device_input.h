#pragma once
// The one door the devices' events come in by. The window build and the scenario runner's device
// steps hand every key, gamepad and pointer event here, and it passes them on at once to
// ControlBindings and PointerInput. Because everything the player does passes this point, it can
// record a stretch of play and play one back in the player's place:
//
// - Recording: from StartRecording on, the events are kept frame by frame, each frame with its
//   length (NextFrameDelta, which the owner of the loop calls just before each Engine::Step).
// - Playback: Cue a recording, then StartPlayback (at the same point of the run the recording
//   started at); from then on each NextFrameDelta hands the next recorded frame's events on and
//   returns its length, and the live devices are ignored, until the frames run out or
//   StopPlayback. Both starts let go of everything held, so a run starts from rest either way.
// Pointers that an overlay takes (a full-screen ad) are not recorded: a replay shows no ads, and
// those presses would land on whatever lies below.
#include <optional>
#include <set>

#include "platform/core/engine_system.h"
#include "platform/input/input_recording.h"

#include <glm/vec2.hpp>

namespace gw {

class Engine;

class DeviceInput : public EngineSystem {
public:
    explicit DeviceInput(Engine& engine) : engine_(engine) {}

    // Live events, as ControlBindings and PointerInput take them.
    void KeyDown(int keycode, bool repeat);
    void KeyUp(int keycode);
    void PadAxis(int pad, int control, float value);
    void PadButton(int pad, int button, bool down);
    void PadRemoved(int pad);
    void PointerDown(int pointerId, glm::vec2 at, bool lookOnly = false);
    void PointerMove(int pointerId, glm::vec2 at);
    void PointerUp(int pointerId, glm::vec2 at);
    void Scroll(float steps);
    void ReleaseAll();  // the window lost focus

    // The length the coming frame runs: `measured` unless a recording is playing.
    float NextFrameDelta(float measured);

    void StartRecording();
    bool recording() const { return recording_.has_value(); }
    // The frames recorded so far; recording stops.
    InputRecording StopRecording();

    void Cue(InputRecording recording) { cued_ = std::move(recording); }
    bool cued() const { return cued_.has_value(); }
    void StartPlayback();
    bool playing() const { return playing_.has_value(); }
    void StopPlayback() { playing_.reset(); }

private:
    void Apply(const DeviceEvent& e);
    void Live(const DeviceEvent& e);
    void LetGo();

    Engine& engine_;
    std::optional<InputRecording> recording_;
    std::vector<DeviceEvent> pending_;  // recorded events of the coming frame
    std::set<int> overlayPointers_;     // live pointers an overlay took, left out of the recording
    std::optional<InputRecording> cued_;
    std::optional<InputRecording> playing_;
    size_t next_ = 0;  // the next frame to play
};

}  // namespace gw
