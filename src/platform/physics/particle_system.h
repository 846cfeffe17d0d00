#pragma once
// CPU particles for dust, sand and pours. While `emission` is on, `rate` particles per second are
// emitted from the node's position along its forward (+z), spread over a cone of `spread`
// degrees around it, at `speed`; they fall with `gravity` times the world's gravity and live
// `lifetime` seconds. The count never exceeds maxParticles (lowering it drops the oldest).
// Particles are simulated each frame in world space, on scaled time.
//
// With `collision`, each particle casts a ray over its motion of the frame (at most maxParticles
// rays a frame; triggers and the emitter's own body are skipped): a particle that hits a collider
// dies there, and OnParticleCollision goes to the components of this object (with the hit
// collider's object) and to those of the hit collider's object (with this object).
//
// Random numbers come from a generator of its own, seeded from `seed`, so runs repeat exactly.
#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/drawn_shapes.h"
#include "platform/core/type_builder.h"

namespace gw {

class ParticleSystem : public Component, public ShapeSource {
public:
    bool emission = true;
    float rate = 10;  // per second
    int maxParticles = 100;
    float lifetime = 1;
    float speed = 5;
    float spread = 15;   // degrees, full cone angle
    float gravity = 1;   // times the world's gravity
    bool collision = false;
    int collidesWith = -1;  // layer mask
    int seed = 1;

    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0;
    };

    static void Register(TypeBuilder<ParticleSystem>& t);

    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Emits now, as far as maxParticles allows.
    void Emit(int count);
    void Clear();
    void Play() { emission = true; }
    void Stop() { emission = false; }
    // Advances the particles by dt seconds (the frame's scaled delta in Update).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    // The live particles, as sand-coloured dust: level data gives particles no look of their own.
    void AddShapes(DrawnShapes& out) const override;

private:
    void Spawn();
    float Random01();

    std::vector<Particle> particles_;
    float pending_ = 0;  // fraction of a particle owed by the emission rate
    std::mt19937 rng_;
};

}  // namespace gw
