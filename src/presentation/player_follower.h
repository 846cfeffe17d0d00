#pragma once
// A character that walks once toward the player: when the player comes within `followRange` it
// turns toward them and walks on its capsule mover until within 3 units; from then on it only
// switches to its idle clip whenever the player is within 5 units, and never walks again.
//
// What callers may rely on:
// - Before the first frame the own CharacterMover is taken, and the own ClipPlayer plays `Idle`
//   looping.
// - In each physics step with a target: the distance is logged ("Distance: " and the number);
//   while walking, the heading turns toward the target by delta time × 10 of the remaining turn,
//   the forward speed on the ground is 10 × `maxForwardSpeed` units/s, `gravity` pulls it down,
//   and `Walk` plays once.
// - Without a mover the character turns and plays clips but does not move; without a clip player
//   it moves without clips.
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class CharacterMover;

class PlayerFollower : public Component {
public:
    Ref<CharacterMover> controller;
    glm::vec3 moveDirection{0.0f};
    float maxForwardSpeed = 6;
    float gravity = 20;
    std::string Idle;
    std::string Walk;
    Ref<Node> targetPlayer;
    int followRange = 20;
    bool isNear = false;

    static void Register(TypeBuilder<PlayerFollower>& t);

    void Start() override;
    void FixedUpdate() override;

private:
    void PlayClip(const std::string& clip, bool loop);
};

}  // namespace gw
