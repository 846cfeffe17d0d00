#include "platform/physics/rope.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/physics/internal/records.h"
#include "platform/physics/rigidbody.h"

namespace gw {

namespace {
// Hoist ropes are drawn as steel wire from their top to their hook.
constexpr float kRopeThickness = 0.05f;
const glm::vec4 kRopeColor{0.16f, 0.16f, 0.17f, 1};
}  // namespace

void Rope::AddShapes(DrawnShapes& out) const {
    if (!isActiveAndEnabled() || !hook) return;
    out.rods.push_back({topPosition(), hook->node().position(), kRopeThickness, kRopeColor});
}

namespace {
constexpr float kPi = 3.14159265358979f;
// The limit is re-aimed at the hook every step; a stiff correction keeps the hook on the rope
// end while the rope is hauled in.
constexpr float kStopErp = 0.8f;
constexpr float kPlumbTolerance = 1e-3f;  // radians off vertical
// How far inside the rope's end a hook still counts as hanging on it (not resting on something).
constexpr float kHangTolerance = 0.05f;
}  // namespace

Rope::~Rope() {
    if (world_) {
        Drop();
        world_->RemoveListener(this);
    }
}

void Rope::Register(TypeBuilder<Rope>& t) {
    t.Field("length", &Rope::length);
    t.Field("minLength", &Rope::minLength);
    t.Field("speed", &Rope::speed);
    t.Field("acceleration", &Rope::acceleration);
    t.Field("hook", &Rope::hook);
    t.Field("mode", &Rope::mode);
    t.Field("coilRadius", &Rope::coilRadius);
    t.Op("Extend", &Rope::Extend);
    t.Op("SetTarget", &Rope::SetTarget);
}

float Rope::Clamp(float v) const {
    const float hi = std::max(length, 0.0f);
    return std::clamp(v, std::min(std::max(minLength, 0.0f), hi), hi);
}

void Rope::SetTarget(float extension) {
    targetSet_ = true;
    target_ = Clamp(extension);
}

void Rope::Extend(float amount) {
    const float delta = mode == RopeMode::Coil ? amount * kPi / 180.0f * coilRadius : amount;
    SetTarget(extension_ + delta);
}

glm::vec3 Rope::topPosition() const { return node().position(); }

glm::vec3 Rope::endPosition() const { return topPosition() + ropeDirection_ * extension_; }

void Rope::OnEnable() {
    world_ = &engine().System<PhysicsWorld>();
    world_->AddListener(this);
}

void Rope::OnDisable() {
    if (!world_) return;
    Drop();
    world_->RemoveListener(this);
    world_ = nullptr;
}

void Rope::Drop() {
    if (constraint_ && world_) world_->RemoveConstraint(constraint_);
    constraint_ = 0;
    builtHook_ = builtAnchor_ = nullptr;
}

bool Rope::Build() {
    Rigidbody* hb = hook.get();
    btRigidBody* hookBody = hb ? world_->BulletBody(*hb) : nullptr;
    if (!hookBody || hb->isKinematic) return false;
    Rigidbody* anchorRb = world_->BodyAbove(node());
    if (anchorRb == hb) return false;  // a rope cannot hang from its own hook
    btRigidBody* anchorBody = anchorRb ? world_->BulletBody(*anchorRb) : nullptr;

    const glm::vec3 top = node().position();
    const glm::vec3 toHook = ToGlm(hookBody->getWorldTransform().getOrigin()) - top;
    if (glm::length(toHook) > 1e-4f) ropeDirection_ = glm::normalize(toHook);
    if (!hasLength_) {
        extension_ = Clamp(glm::length(toHook));
        hasLength_ = true;
        if (!targetSet_) target_ = extension_;
    }
    std::unique_ptr<btGeneric6DofSpring2Constraint> c;
    const btTransform atHook = btTransform::getIdentity();
    if (anchorBody) {
        const btTransform atTop = anchorBody->getWorldTransform().inverse() * ToBt(top, glm::quat(1, 0, 0, 0));
        c = std::make_unique<btGeneric6DofSpring2Constraint>(*anchorBody, *hookBody, atTop, atHook);
    } else {
        c = std::make_unique<btGeneric6DofSpring2Constraint>(*hookBody, atHook);
    }
    // Free to swing and turn; only the distance along the rope is limited.
    c->setLinearLowerLimit(btVector3(1, -extension_, 1));
    c->setLinearUpperLimit(btVector3(0, extension_, 0));
    c->setAngularLowerLimit(btVector3(1, 1, 1));
    c->setAngularUpperLimit(btVector3(0, 0, 0));
    c->setParam(BT_CONSTRAINT_STOP_ERP, kStopErp, 1);
    c->setParam(BT_CONSTRAINT_STOP_CFM, 0, 1);
    constraint_ = world_->AddConstraint(std::move(c), true);
    builtHook_ = hookBody;
    builtAnchor_ = anchorBody;
    return true;
}

void Rope::BeforeSimulate(float dt) {
    if (!world_) return;
    Rigidbody* hb = hook.get();
    btRigidBody* hookBody = hb ? world_->BulletBody(*hb) : nullptr;
    Rigidbody* anchorRb = world_->BodyAbove(node());
    btRigidBody* anchorBody = anchorRb && anchorRb != hb ? world_->BulletBody(*anchorRb) : nullptr;
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(world_->FindConstraint(constraint_));
    if (!c || hookBody != builtHook_ || anchorBody != builtAnchor_) {
        Drop();
        if (!Build()) return;
        c = static_cast<btGeneric6DofSpring2Constraint*>(world_->FindConstraint(constraint_));
    }

    const float before = extension_;
    target_ = Clamp(target_);
    const float fastest = std::max(speed, 0.0f);
    if (acceleration > 0) {
        // The fastest rate from which the winch can still stop on the target, braking a step at a
        // time: v^2 / 2a + v dt / 2 = remaining.
        const float remaining = target_ - extension_;
        const float half = 0.5f * acceleration * dt;
        const float stoppable = std::sqrt(half * half + 2.0f * acceleration * std::abs(remaining)) - half;
        const float want = std::copysign(std::min(fastest, stoppable), remaining);
        rate_ = MoveTowards(rate_, want, acceleration * dt);
        const float step = rate_ * dt;
        if (step * remaining > 0 && std::abs(step) >= std::abs(remaining)) {
            extension_ = target_;  // never past it: the last step lands on it, slow by then
            rate_ = 0;
        } else {
            extension_ += step;  // (a target moved behind a moving winch is reached after it slows)
        }
    } else {
        rate_ = 0;
        extension_ = MoveTowards(extension_, target_, fastest * dt);
    }
    extension_ = Clamp(extension_);

    // Aim the limit's axis from the top at the hook: along it the distance is limited, across it
    // the hook swings freely.
    const glm::vec3 top = node().position();
    const glm::vec3 toHook = ToGlm(hookBody->getWorldTransform().getOrigin()) - top;
    if (glm::length(toHook) > 1e-4f) ropeDirection_ = glm::normalize(toHook);
    const btTransform aimed = ToBt(top, FromToRotation(glm::vec3(0, -1, 0), ropeDirection_));
    const btTransform frameA = anchorBody ? anchorBody->getWorldTransform().inverse() * aimed : aimed;
    c->setFrames(frameA, btTransform::getIdentity());
    c->setLimit(1, -extension_, extension_);
    // Paying out, the rope lowers a hook that hangs on it at the rope's own rate, relative to the
    // body that carries the top. Left to the limit alone, a hook on a top whose body gets impulses
    // after each solve (a vehicle's suspension) is stopped dead at the moving end again and again
    // and drops in a sawtooth. The speed set here is what the hook has after this step's gravity.
    const float rate = dt > 0 ? (extension_ - before) / dt : 0.0f;
    if (rate > 0 && glm::length(toHook) >= before - kHangTolerance) {
        btVector3 carried(0, 0, 0);
        if (anchorBody) carried = anchorBody->getVelocityInLocalPoint(ToBt(top) - anchorBody->getCenterOfMassPosition());
        const btVector3 dir = ToBt(ropeDirection_);
        const btScalar outward = (hookBody->getLinearVelocity() - carried).dot(dir);
        const btScalar pull = hookBody->getGravity().dot(dir) * dt;
        hookBody->setLinearVelocity(hookBody->getLinearVelocity() + dir * (rate - pull - outward));
    }
    // Awake while paying out or hauling in, pulled, or swinging off the plumb line.
    const glm::vec3 below(0, -1, 0);
    const bool swinging = glm::length(ropeDirection_ - below) > kPlumbTolerance;
    if (extension_ != before || glm::length(toHook) > extension_ + 1e-3f || swinging) {
        hookBody->activate(true);
        if (anchorBody) anchorBody->activate(true);
    }
}

GW_REGISTER_COMPONENT(Rope)

}  // namespace gw
