/*
 * Steps a pool of particles once per frame, emits new ones from the node's pose, and hands the
 * live positions out as one batch of points. Update drives Simulate, which ages, moves and culls
 * first, then emits, then reports hits, so a new particle first moves on the next step. The
 * emission still owed is carried between steps in pending_, and Awake seeds the generator that
 * Spawn draws from.
 */
#include "platform/physics/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/physics/world.h"
#include "platform/physics/rigidbody.h"

namespace gw {

namespace {
constexpr float kDustSize = 0.12f;
const glm::vec4 kDustColor{0.76f, 0.66f, 0.48f, 1};
}  // namespace

void ParticleSystem::AddShapes(DrawnShapes& out) const {
    if (!isActiveAndEnabled() || particles_.empty()) return;
    DrawnPoints d;
    d.size = kDustSize;
    d.color = kDustColor;
    d.positions.reserve(particles_.size());
    for (const Particle& particle : particles_) d.positions.push_back(particle.position);
    out.points.push_back(std::move(d));
}

namespace {
}

void ParticleSystem::Register(TypeBuilder<ParticleSystem>& t) {
    t.Field("emission", &ParticleSystem::emission);
    t.Field("rate", &ParticleSystem::rate);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("lifetime", &ParticleSystem::lifetime);
    t.Field("speed", &ParticleSystem::speed);
    t.Field("spread", &ParticleSystem::spread);
    t.Field("gravity", &ParticleSystem::gravity);
    t.Field("collision", &ParticleSystem::collision);
    t.Field("collidesWith", &ParticleSystem::collidesWith);
    t.Field("seed", &ParticleSystem::seed);
    t.Op("Play", &ParticleSystem::Play);
    t.Op("Stop", &ParticleSystem::Stop);
    t.Op("Clear", &ParticleSystem::Clear);
    t.Op("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Awake() { rng_.seed(static_cast<uint32_t>(seed)); }

void ParticleSystem::Update() { Simulate(engine().time().frameDelta); }

void ParticleSystem::OnDisable() { Clear(); }

void ParticleSystem::Clear() {
    particles_.clear();
    pending_ = 0;
}

float ParticleSystem::Random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_); }

void ParticleSystem::Spawn() {
    // A direction in the cone around forward, uniform over the cone's cap.
    const float half = std::clamp(spread, 0.0f, 360.0f) * 0.5f * kDegreesToRadians;
    // Equal areas of a sphere's cap span equal ranges of cosine, so drawing the cosine evenly
    // avoids bunching around the axis. A spread of 180 gives a half angle of 90 degrees and
    // cosines from 0 to 1, a hemisphere.
    const float cosT = 1.0f - Random01() * (1.0f - std::cos(half));
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = Random01() * 2.0f * 3.14159265358979f;
    const glm::vec3 local(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
    Particle p;
    p.position = node().position();
    p.velocity = node().rotation() * local * speed;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    // Negative when maxParticles was lowered since the last Simulate; the loop then spawns
    // nothing.
    const int room = std::max(maxParticles, 0) - particleCount();
    for (int i = 0; i < std::min(count, room); ++i) Spawn();
}

void ParticleSystem::Simulate(float dt) {
    const int cap = std::max(maxParticles, 0);
    // Spawn appends and culling keeps the order, so the front holds the oldest. Done before the dt
    // test, so a lowered cap applies even while time stands still.
    if (particleCount() > cap) particles_.erase(particles_.begin(), particles_.end() - cap);
    if (dt <= 0) return;

    PhysicsWorld* world = collision ? &engine().System<PhysicsWorld>() : engine().FindSystem<PhysicsWorld>();
    const glm::vec3 g = (world ? world->gravity() : glm::vec3(0, -9.81f, 0)) * gravity;
    const Rigidbody* own = world ? world->BodyAbove(node()) : nullptr;
    const LayerMask mask{static_cast<uint32_t>(collidesWith)};
    std::vector<Ref<SceneObject>> hits;

    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        const glm::vec3 step = p.velocity * dt;
        if (collision && p.age <= lifetime) {
            const float len = glm::length(step);
            if (auto hit = world->Raycast(p.position, step, len, mask, QueryTriggers::Ignore, own)) {
                // Held as a Ref because a handler run for an earlier hit may destroy this object
                // before its turn.
                hits.push_back(hit->object->ref());
                p.position = hit->point;
                // The cull below keeps an age equal to lifetime, so the mark has to lie beyond it.
                p.age = lifetime + 1;  // dies here
                continue;
            }
        }
        p.position += step;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age > lifetime; });

    if (emission && rate > 0) {
        // From nothing owed, rate 10 and dt 0.25 make 2.5: two spawn and 0.5 waits for the next
        // step.
        pending_ += rate * dt;
        while (pending_ >= 1.0f && particleCount() < cap) {
            Spawn();
            pending_ -= 1.0f;
        }
        pending_ = std::min(pending_, 1.0f);  // a full system does not save up a burst
    }

    // Reports go out after the particles are settled, so handlers may change this system freely.
    for (auto& h : hits) {
        SceneObject* other = h.get();
        if (!other) continue;
        auto send = [](SceneObject& to, SceneObject& arg) {
            if (to.destroyPending() || !to.activeInHierarchy()) return;
            const auto& comps = to.components();
            // Indexed, with the size read each round, since a handler may add components while the
            // list is walked.
            for (size_t i = 0; i < comps.size(); ++i)
                if (comps[i]->isActiveAndEnabled()) comps[i]->OnParticleCollision(arg);
        };
        send(object(), *other);
        if (other != &object()) send(*other, object());
    }
}

GW_REGISTER_COMPONENT(ParticleSystem)

}  // namespace gw
