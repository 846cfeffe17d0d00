#pragma once
// Keeps an object (a vehicle driven by the level, a walker) standing on the ground below it and
// tilted with the ground's slope: after each frame it casts a ray 5 units straight down, sets its
// height to 0.1 above the hit (except when the hit is 1 below, to within 1e-4, where it stays) and aims
// for the rotation that keeps its heading but has the surface normal as up; each frame it turns a
// part of the way there (delta time × 2 of the remaining turn).
//
// What callers may rely on:
// - Without ground within 5 units nothing changes.
// - The object's own colliders (and its children's) and trigger volumes are not taken for ground.
// - Until the first ground hit the object keeps the rotation it had before its first frame.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class AlignAI : public Component {
public:
    float speed = 0.5f;
    glm::vec3 fwd{0.0f, 0.0f, 1.0f};
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};

    static void Register(TypeBuilder<AlignAI>& t);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace gw
