#pragma once
// Ray casts against the physics world of an engine. They see the world as of the last physics
// step, plus colliders and bodies added since (moves made by game code since the last step are
// seen from the next step on). Directions need not be unit length; distances are in world units.
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/layers.h"

namespace gw {

class Engine;
class SceneObject;
class Collider;
class Rigidbody;

struct RaycastHit {
    SceneObject* object = nullptr;    // the hit collider's object
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;   // the body the collider belongs to, if any
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
};

inline constexpr float kRayUnlimited = std::numeric_limits<float>::infinity();

// The closest hit, or none. Triggers are hit unless QueryTriggers::Ignore.
std::optional<RaycastHit> Raycast(Engine& engine, glm::vec3 origin, glm::vec3 direction,
                                  float maxDistance = kRayUnlimited, LayerMask mask = LayerMask::All(),
                                  QueryTriggers triggers = QueryTriggers::Collide);
// Every hit along the ray, nearest first (one per collider).
std::vector<RaycastHit> RaycastAll(Engine& engine, glm::vec3 origin, glm::vec3 direction,
                                   float maxDistance = kRayUnlimited, LayerMask mask = LayerMask::All(),
                                   QueryTriggers triggers = QueryTriggers::Collide);

}  // namespace gw
