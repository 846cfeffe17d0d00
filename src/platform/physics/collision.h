#pragma once
// What a component's OnCollisionEnter receives: the other side of a first contact, seen from the
// receiving collider.
#include <vector>

#include <glm/glm.hpp>

namespace gw {

class SceneObject;
class Collider;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};   // on the other collider's surface
    glm::vec3 normal{0.0f};  // from the other collider toward the receiving one
    float separation = 0;    // negative while penetrating
};

struct Collision {
    SceneObject* object = nullptr;    // the other collider's object
    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // the other collider's body; null for a static collider
    std::vector<ContactPoint> contacts;
    // The receiving body's velocity minus the other's, both taken before the step that made the
    // contact (so it is the closing speed, not what the solver left).
    glm::vec3 relativeVelocity{0.0f};

    SceneObject& gameObject() const { return *object; }
};

}  // namespace gw
