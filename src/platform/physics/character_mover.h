#pragma once
// An upright capsule moved by its component, not by the solver: Move sweeps it through the world
// (Bullet shape casts), slides along what it meets, climbs steps up to stepOffset and slopes up to
// slopeLimit, and keeps to the ground on the way down steps and slopes. It is a collider too, so
// triggers report it and bodies bump into it; it never pushes bodies itself. Gravity is the
// caller's: pass it in the delta.
#include "platform/physics/collider.h"

namespace gw {

class CharacterMover : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;     // including both caps; the capsule is centred on node + center
    float stepOffset = 0.3f;
    float slopeLimit = 45;   // degrees
    float skinWidth = 0.02f; // kept between the capsule and what it touches
    int collidesWith = -1;   // layer mask

    // What the last Move touched.
    enum Touch : int { None = 0, Sides = 1, Above = 2, Below = 4 };

    static void Register(TypeBuilder<CharacterMover>& t);
    ColliderShape Describe() const override;

    // Returns the Touch bits of this move.
    int Move(glm::vec3 delta);
    bool isGrounded() const { return grounded_; }
    glm::vec3 velocity() const { return velocity_; }

protected:
    bool movesItself() const override { return true; }

private:
    struct Outcome {
        glm::vec3 position{0.0f};
        int touch = None;
        bool landed = false;  // ended standing on walkable ground
    };
    Outcome Attempt(glm::vec3 from, glm::vec3 horizontal, float vertical, float stepUp);
    glm::vec3 Slide(glm::vec3 pos, glm::vec3 move, bool horizontal, int& touch);

    bool grounded_ = false;
    glm::vec3 velocity_{0.0f};
};

}  // namespace gw
