#pragma once
// The engine's clock. Frame delta = unscaled delta × time scale; physics steps run at a fixed rate
// from an accumulator of scaled time.
#include <cstdint>

namespace gw {

struct Time {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;       // seconds per physics step (50 per second)
    float maximumDeltaTime = 1.0f / 3;  // a long frame runs at most this much scaled time of physics

    // Read-only for game code; the engine writes them each frame.
    float frameDelta = 0;    // scaled
    float unscaledDelta = 0;
    float smoothDelta = 0;   // exponentially smoothed scaled frame delta
    double time = 0;         // scaled seconds since start
    double unscaledTime = 0;
    double fixedTime = 0;    // scaled time of the physics steps run so far
    uint64_t frameCount = 0;
    uint64_t physicsStepCount = 0;
    bool inPhysicsStep = false;

    // The delta of the current handler: the physics step inside FixedUpdate, the frame otherwise.
    float deltaTime() const { return inPhysicsStep ? fixedDeltaTime : frameDelta; }
};

}  // namespace gw
