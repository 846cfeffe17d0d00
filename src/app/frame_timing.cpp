/*
 * Measures the physics share of the frames and prints where their time went. InstallPhysicsTimer
 * creates the start timer, the physics world and the end timer in that order, so that the end
 * timer's step can add the time since the start timer's step.
 */
#include "app/frame_timing.h"

#include <iomanip>

#include "platform/core/engine.h"
#include "platform/physics/world.h"

namespace gw {

PhysicsTimerEnd::PhysicsTimerEnd(Engine& engine) : start_(engine.System<PhysicsTimerStart>()) {}

void PhysicsTimerEnd::PhysicsStep(float) {
    seconds += std::chrono::duration<double>(BenchClock::now() - start_.started).count();
}

PhysicsTimerEnd& InstallPhysicsTimer(Engine& engine) {
    engine.System<PhysicsTimerStart>();
    engine.System<PhysicsWorld>();
    return engine.System<PhysicsTimerEnd>();
}

void FrameSplit::Print(std::ostream& out, int width, int height) const {
    // Without frames the divisor is 1, which avoids a division by zero. As an example, 2 s of
    // logic over 100 frames prints as 20 ms.
    const double n = frames > 0 ? frames : 1;
    auto ms = [&](double seconds) { return seconds / n * 1000; };
    out << std::fixed << std::setprecision(2);
    out << "bench: " << frames << " frames in " << wall << " s at " << width << "x" << height << ": "
        << (wall > 0 ? frames / wall : 0) << " fps, " << ms(wall) << " ms per frame\n";
    out << "bench: per frame: events " << ms(events) << " ms, logic " << ms(logic) << " ms, physics " << ms(physics)
        << " ms, drawing " << ms(drawing) << " ms, swap " << ms(swap) << " ms\n";
    out << "bench: processor time " << ms(cpu) << " ms per frame (all threads)\n";
}

}  // namespace gw
