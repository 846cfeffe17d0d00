#include "platform/physics/character_mover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

#include "platform/core/engine.h"
#include "platform/physics/world.h"

namespace gw {

namespace {
constexpr float kTiny = 1e-6f;
constexpr int kSlideIterations = 4;
const glm::vec3 kUp(0, 1, 0);
}  // namespace

void CharacterMover::Register(TypeBuilder<CharacterMover>& t) {
    t.Base<Collider>();
    t.Field("radius", &CharacterMover::radius);
    t.Field("height", &CharacterMover::height);
    t.Field("stepOffset", &CharacterMover::stepOffset);
    t.Field("slopeLimit", &CharacterMover::slopeLimit);
    t.Field("skinWidth", &CharacterMover::skinWidth);
    t.Field("collidesWith", &CharacterMover::collidesWith);
}

ColliderShape CharacterMover::Describe() const {
    return ColliderShape{ColliderShape::Kind::Capsule, center, glm::vec3(radius, height, 0), {}, true, nullptr};
}

glm::vec3 CharacterMover::Slide(glm::vec3 pos, glm::vec3 move, bool horizontal, int& touch) {
    PhysicsWorld& world = engine().System<PhysicsWorld>();
    const float walkable = std::cos(slopeLimit * kDegreesToRadians);
    const float h = std::max(height, 2.0f * radius);
    for (int i = 0; i < kSlideIterations && glm::length(move) > kTiny; ++i) {
        auto hit = world.CapsuleCast(pos, pos + move, radius, h, LayerMask{static_cast<uint32_t>(collidesWith)},
                                     QueryTriggers::Ignore, this);
        if (!hit) return pos + move;
        const float len = glm::length(move);
        const glm::vec3 dir = move / len;
        const float go = std::max(hit->distance - skinWidth, 0.0f);
        pos += dir * go;
        const glm::vec3 n = hit->normal;
        if (n.y >= walkable) touch |= Below;
        else if (n.y < -0.5f) touch |= Above;
        else touch |= Sides;
        glm::vec3 rest = dir * (len - go);
        rest -= n * glm::dot(rest, n);
        // Walking into something too steep must not lift the capsule up it.
        if (horizontal && n.y < walkable) rest.y = std::min(rest.y, 0.0f);
        move = rest;
    }
    return pos;
}

int CharacterMover::Move(glm::vec3 delta) {
    const glm::vec3 start = node().position() + center;
    const float vertical = glm::dot(delta, kUp);
    const glm::vec3 horizontal = delta - kUp * vertical;
    const bool walking = glm::length(horizontal) > kTiny;

    // Stepping up first clears low steps; but a step up that does not end on walkable ground
    // would climb steep slopes a step height at a time, so then the move is made without it.
    Outcome out = Attempt(start, horizontal, vertical, walking && grounded_ ? stepOffset : 0.0f);
    if (walking && grounded_ && stepOffset > 0 && !out.landed) out = Attempt(start, horizontal, vertical, 0.0f);

    grounded_ = out.landed || (out.touch & Below) != 0;
    const float dt = engine().time().deltaTime();
    velocity_ = dt > 0 ? (out.position - start) / dt : glm::vec3(0.0f);
    node().SetPosition(out.position - center);
    return out.touch;
}

CharacterMover::Outcome CharacterMover::Attempt(glm::vec3 pos, glm::vec3 horizontal, float vertical, float stepUp) {
    PhysicsWorld& world = engine().System<PhysicsWorld>();
    const float h = std::max(height, 2.0f * radius);
    const float walkable = std::cos(slopeLimit * kDegreesToRadians);
    const LayerMask mask{static_cast<uint32_t>(collidesWith)};
    Outcome out;

    float raised = 0;
    if (stepUp > 0) {
        auto up = world.CapsuleCast(pos, pos + kUp * stepUp, radius, h, mask, QueryTriggers::Ignore, this);
        raised = up ? std::max(up->distance - skinWidth, 0.0f) : stepUp;
        pos += kUp * raised;
    }
    pos = Slide(pos, horizontal, true, out.touch);
    if (vertical > 0) pos = Slide(pos, kUp * vertical, false, out.touch);

    // Down: what the move asks for, the step height given back, and (on the ground) a snap of up
    // to stepOffset so that walking down steps and slopes keeps the ground.
    const float fall = std::max(-vertical, 0.0f) + raised;
    const float snap = grounded_ && vertical <= 0 ? stepOffset : 0.0f;
    if (fall + snap > kTiny) {
        auto down = world.CapsuleCast(pos, pos - kUp * (fall + snap + skinWidth), radius, h, mask,
                                      QueryTriggers::Ignore, this);
        if (down && down->normal.y >= walkable) {
            pos -= kUp * std::max(down->distance - skinWidth, 0.0f);
            out.landed = true;
            out.touch |= Below;
        } else if (down && down->distance - skinWidth < fall) {
            // Too steep to stand on: slide down along it.
            pos = Slide(pos, -kUp * fall, false, out.touch);
        } else {
            pos -= kUp * fall;
        }
    }
    out.position = pos;
    return out;
}

GW_REGISTER_COMPONENT(CharacterMover)

}  // namespace gw
