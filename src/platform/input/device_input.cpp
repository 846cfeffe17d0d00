/*
 * Hands live device events on to the bindings and the pointers, and can keep them frame by frame
 * or put a kept run in their place. Live events pass through Live, which drops them while a
 * recording plays; played events go straight to Apply and so are neither dropped nor recorded
 * again. NextFrameDelta sets the beat for both: it closes the frame being recorded or plays the
 * next one, so it has to be called once before each frame.
 */
#include "platform/input/device_input.h"

#include "platform/core/engine.h"
#include "platform/input/control_bindings.h"
#include "platform/services/app_services.h"
#include "platform/ui/pointer_input.h"

namespace gw {

using Kind = DeviceEvent::Kind;

void DeviceInput::KeyDown(int keycode, bool repeat) { Live({Kind::KeyDown, keycode, repeat ? 1 : 0}); }
void DeviceInput::KeyUp(int keycode) { Live({Kind::KeyUp, keycode}); }
void DeviceInput::PadAxis(int pad, int control, float value) { Live({Kind::PadAxis, pad, control, value}); }
// The button number takes b, so the down state travels in x as 1 or 0, and Apply turns it back
// into a bool.
void DeviceInput::PadButton(int pad, int button, bool down) { Live({Kind::PadButton, pad, button, down ? 1.0f : 0.0f}); }
void DeviceInput::PadRemoved(int pad) { Live({Kind::PadRemoved, pad}); }
void DeviceInput::PointerDown(int id, glm::vec2 at, bool lookOnly) { Live({Kind::PointerDown, id, lookOnly ? 1 : 0, at.x, at.y}); }
void DeviceInput::PointerMove(int id, glm::vec2 at) { Live({Kind::PointerMove, id, 0, at.x, at.y}); }
void DeviceInput::PointerUp(int id, glm::vec2 at) { Live({Kind::PointerUp, id, 0, at.x, at.y}); }
void DeviceInput::Scroll(float steps) { Live({Kind::Scroll, 0, 0, steps}); }
void DeviceInput::ReleaseAll() { Live({Kind::ReleaseAll}); }

void DeviceInput::Live(const DeviceEvent& e) {
    if (playing_) return;  // the recording has the controls
    Apply(e);
    const bool pointer = e.kind == Kind::PointerDown || e.kind == Kind::PointerMove || e.kind == Kind::PointerUp;
    // Asked after Apply, because PointerInput must have had the press before it can tell who holds
    // it. The id stays in the set until the pointer goes up, which keeps its moves out of the
    // recording as well.
    if (e.kind == Kind::PointerDown && engine_.System<PointerInput>().HeldByOverlay(e.a)) overlayPointers_.insert(e.a);
    // Worked out before the id is erased below, so the release of an overlay's pointer is left out
    // along with its press.
    const bool overlay = pointer && overlayPointers_.count(e.a) > 0;
    if (e.kind == Kind::PointerUp || e.kind == Kind::ReleaseAll) {
        if (e.kind == Kind::ReleaseAll) overlayPointers_.clear();
        else overlayPointers_.erase(e.a);
    }
    if (recording_ && !overlay) pending_.push_back(e);
}

void DeviceInput::Apply(const DeviceEvent& e) {
    ControlBindings& bindings = engine_.System<ControlBindings>();
    PointerInput& pointers = engine_.System<PointerInput>();
    const glm::vec2 at{e.x, e.y};
    switch (e.kind) {
        case Kind::KeyDown: bindings.KeyDown(e.a, e.b != 0); break;
        case Kind::KeyUp: bindings.KeyUp(e.a); break;
        case Kind::PadAxis: bindings.PadAxis(e.a, e.b, e.x); break;
        case Kind::PadButton: bindings.PadButton(e.a, e.b, e.x != 0); break;
        case Kind::PadRemoved: bindings.PadRemoved(e.a); break;
        case Kind::PointerDown: pointers.Down(e.a, at, e.b != 0); break;
        case Kind::PointerMove: pointers.Move(e.a, at); break;
        case Kind::PointerUp: pointers.Up(e.a, at); break;
        case Kind::Scroll: pointers.Scroll(e.x); break;
        case Kind::ReleaseAll: LetGo(); break;
    }
}

// Calls both systems directly and not through Live, so it works during playback and adds no event
// to a recording.
void DeviceInput::LetGo() {
    engine_.System<ControlBindings>().ReleaseAll();
    engine_.System<PointerInput>().ReleaseAll();
}

float DeviceInput::NextFrameDelta(float measured) {
    if (playing_) {
        // With three frames, calls one to three return recorded lengths; the fourth ends playback
        // and returns the measured length.
        if (next_ >= playing_->frames.size()) {
            playing_.reset();
            LetGo();  // whatever the recording held when it ended is not the player's
        } else {
            const RecordedFrame& frame = playing_->frames[next_++];
            for (const DeviceEvent& e : frame.events) Apply(e);
            return frame.delta;
        }
    }
    if (recording_) {
        recording_->frames.push_back({measured, std::move(pending_)});
        // A moved-from vector has no guaranteed content, so it is emptied before the next frame's
        // events are added.
        pending_.clear();
        // A run longer than a recording may be is not kept at all: a replay of its start would
        // end somewhere the run never ended.
        if (recording_->frames.size() > kMaxRecordedFrames) recording_.reset();
    }
    return measured;
}

void DeviceInput::StartRecording() {
    LetGo();
    recording_ = InputRecording{};
    pending_.clear();
    // A seed of the run's own, so that a replay draws the same random numbers without every run
    // drawing the same.
    AppServices& app = engine_.System<AppServices>();
    recording_->seed = static_cast<uint32_t>(app.RandomRange(0, 1 << 30));
    app.Seed(recording_->seed);
    recording_->physicsBacklog = engine_.physicsBacklog();
}

InputRecording DeviceInput::StopRecording() {
    // Events still pending belong to a frame that never ran and are dropped. Without a recording,
    // or after one grew too long, the result has no frames.
    InputRecording out = recording_ ? std::move(*recording_) : InputRecording{};
    recording_.reset();
    pending_.clear();
    return out;
}

void DeviceInput::StartPlayback() {
    // With nothing cued this changes nothing: a running recording goes on.
    if (!cued_) return;
    recording_.reset();
    LetGo();
    playing_ = std::move(cued_);
    // Moving out of an optional leaves it engaged, so without the reset cued() would stay true.
    cued_.reset();
    next_ = 0;
    engine_.System<AppServices>().Seed(playing_->seed);
    engine_.SetPhysicsBacklog(playing_->physicsBacklog);
}

}  // namespace gw
