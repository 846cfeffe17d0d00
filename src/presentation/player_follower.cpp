/*
 * Steers a character toward a target in physics steps, choosing between idling and walking by
 * distance. FixedUpdate measures the distance, then either leaves early or turns, moves and plays
 * the walk clip. `isNear` is a latch that this code sets but does not clear, and `moveDirection`
 * carries the velocity from one step to the next.
 */
#include "presentation/player_follower.h"

#include <sstream>

#include <glm/glm.hpp>

#include "platform/physics/character_mover.h"
#include "platform/animation/clip_player.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/type_builder.h"

namespace gw {

namespace {
constexpr float kStopDistance = 3.0f;
constexpr float kIdleDistance = 5.0f;
constexpr float kFollowTurnRate = 10.0f;
constexpr float kWalkSpeedFactor = 10.0f;
}  // namespace

void PlayerFollower::Register(TypeBuilder<PlayerFollower>& t) {
    t.Field("controller", &PlayerFollower::controller);
    t.Field("moveDirection", &PlayerFollower::moveDirection);
    t.Field("maxForwardSpeed", &PlayerFollower::maxForwardSpeed);
    t.Field("gravity", &PlayerFollower::gravity);
    t.Field("Idle", &PlayerFollower::Idle);
    t.Field("Walk", &PlayerFollower::Walk);
    t.Field("targetPlayer", &PlayerFollower::targetPlayer);
    t.Field("followRange", &PlayerFollower::followRange);
    t.Field("isNear", &PlayerFollower::isNear);
}
GW_REGISTER_COMPONENT(PlayerFollower)

void PlayerFollower::PlayClip(const std::string& clip, bool loop) {
    ClipPlayer* player = GetComponent<ClipPlayer>();
    // An empty clip name leaves whatever is playing untouched.
    if (!player || clip.empty()) return;
    player->clip = clip;
    player->wrapMode = loop ? WrapMode::Loop : WrapMode::Once;
    player->Play();
}

void PlayerFollower::Start() {
    if (CharacterMover* mover = GetComponent<CharacterMover>()) controller = mover->refAs<CharacterMover>();
    PlayClip(Idle, true);
}

void PlayerFollower::FixedUpdate() {
    Node* target = targetPlayer.get();
    if (!target) return;
    const float dt = engine().time().deltaTime();
    const glm::vec3 toTarget = target->position() - node().position();
    const float d = glm::length(toTarget);
    std::ostringstream line;
    line << "Distance: " << d;
    engine().log().Write(line.str());

    // With the default range of 20, a distance of 25 does nothing, 4 still walks, and 2.8 goes on
    // to set the latch. Once that is set, 4 idles and 8 returns without a clip change.
    if (d > static_cast<float>(followRange) || d <= kStopDistance || isNear) {
        if (d > kIdleDistance) return;
        isNear = true;
        PlayClip(Idle, false);
        return;
    }

    // At a step of 0.02 s the factor is 0.2, so a fifth of the remaining turn is made.
    node().SetRotation(Slerp(node().rotation(), LookRotation(toTarget), dt * kFollowTurnRate));
    engine().log().Write("InSide Outer IF");
    CharacterMover* mover = controller.get();
    if (mover && mover->isGrounded()) {
        engine().log().Write("Inside Inner IF");
        // On the ground the whole vector is replaced, which drops any fall speed built up. In the
        // air the last horizontal velocity is kept and only y changes.
        moveDirection = node().forward() * kWalkSpeedFactor * maxForwardSpeed;
    }
    // Gravity also applies on the ground: 20 × 0.02 s gives 0.4 units/s downward in each step.
    moveDirection.y -= gravity * dt;
    // `moveDirection` is a velocity, so it is scaled by the step time to give a displacement.
    if (mover) mover->Move(moveDirection * dt);
    PlayClip(Walk, false);
}

}  // namespace gw
