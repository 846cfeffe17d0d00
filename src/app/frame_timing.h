#pragma once
// Where the window build's frames spend their time, for `groundworks --bench`: events, game logic
// (the engine's frame without physics and drawing), physics (the physics world's steps), drawing
// (gathering and submitting the frame) and the buffer swap (where the GPU work is waited for), and
// the processor time of the whole process over those frames: on a shared machine it is a steadier
// figure than the frame rate, and it counts a software rasteriser's own threads.
#include <chrono>
#include <ostream>

#include "platform/core/engine_system.h"

namespace gw {

class Engine;

using BenchClock = std::chrono::steady_clock;

// Two systems around the physics world: the first notes the time before it steps, the second
// adds up the time it took. Install before anything creates the physics world.
class PhysicsTimerStart : public EngineSystem {
public:
    explicit PhysicsTimerStart(Engine&) {}
    void PhysicsStep(float) override { started = BenchClock::now(); }
    BenchClock::time_point started;
};

class PhysicsTimerEnd : public EngineSystem {
public:
    explicit PhysicsTimerEnd(Engine& engine);
    void PhysicsStep(float) override;
    double seconds = 0;  // since creation

private:
    PhysicsTimerStart& start_;
};

// Creates the timers and the physics world between them; returns the end timer.
PhysicsTimerEnd& InstallPhysicsTimer(Engine& engine);

struct FrameSplit {
    int frames = 0;
    double wall = 0;
    double events = 0;
    double logic = 0;
    double physics = 0;
    double drawing = 0;
    double swap = 0;
    double cpu = 0;  // processor seconds of all the process's threads

    void Print(std::ostream& out, int width, int height) const;
};

}  // namespace gw
