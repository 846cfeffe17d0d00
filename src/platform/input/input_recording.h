#pragma once
// A stretch of play as the devices gave it: for each frame, the events that came in before it
// (keys, gamepad, pointers) and how long it ran. Played back into the same inputs with the same
// frame lengths, a deterministic game runs the same frames again.
//
// Text form, one record a line (kept in the settings store, so it is read back as outside input:
// a malformed or oversized text is refused whole):
//
//   gwinput 1 SEED BACKLOG   the random seed and the physics backlog (Engine) the run began with
//   k 1073741906 0     key down: SDL key code, repeat flag
//   u 1073741906       key up
//   a 0 1 -0.5         pad axis: pad, control, value
//   b 0 11 1           pad button: pad, button, down (1 or 0)
//   x 0                pad removed
//   d -1 640 360 0     pointer down: id, x, y, look-only
//   m -1 650 360       pointer move
//   p -1 650 360       pointer up
//   s 1                wheel steps
//   R                  release everything held
//   f 0.016666668 120  120 frames of that length; the first gets the events written since the last f
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace gw {

struct DeviceEvent {
    enum class Kind { KeyDown, KeyUp, PadAxis, PadButton, PadRemoved, PointerDown, PointerMove, PointerUp, Scroll, ReleaseAll };
    Kind kind = Kind::KeyDown;
    int a = 0;  // key code, pad or pointer id
    int b = 0;  // repeat, pad control or button, down, look-only
    float x = 0, y = 0;

    bool operator==(const DeviceEvent&) const = default;
};

struct RecordedFrame {
    float delta = 0;
    std::vector<DeviceEvent> events;

    bool operator==(const RecordedFrame&) const = default;
};

struct InputRecording {
    uint32_t seed = 0;
    double physicsBacklog = 0;
    std::vector<RecordedFrame> frames;

    bool operator==(const InputRecording&) const = default;
};

// Longest recording read back: an hour at 60 frames a second, and as many events.
inline constexpr std::size_t kMaxRecordedFrames = 216000;
inline constexpr std::size_t kMaxRecordedEvents = 216000;

std::string WriteInputRecording(const InputRecording& recording);
Result<InputRecording> ReadInputRecording(const std::string& text);

}  // namespace gw
