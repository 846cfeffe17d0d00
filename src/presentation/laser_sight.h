#pragma once
// A laser beam drawn along the object's forward direction by its line renderer (in the object's
// own space), ending where it hits something on the chosen layers or at `maxDistance`, with a hit
// marker (`aimSprite`, a child of the object) kept `aimSpriteOffset` short of the end and turned
// to face along the surface's normal on a hit.
//
// What callers may rely on:
// - After each frame the beam's end point (point 1 of the line) and the marker's local position
//   are both `laserLenght`: (0, 0, hit distance − offset) on a hit, (0, 0, maxDistance − offset)
//   without one; without a hit the marker's local angles are zero.
// - `layerMask` lists layer names; an empty list hits every layer. The object's own colliders
//   (and its children's), which the beam starts inside, and trigger volumes are not hit.
// - Each hit logs the hit object's name.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/physics/raycast.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class LineRenderer;

class LaserSight : public Component {
public:
    struct Ray {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
        glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
    };

    std::vector<std::string> layerMask;
    Ref<SceneObject> aimSprite;
    float aimSpriteOffset = 0;
    float maxDistance = 100;
    Ray ray;
    Ref<LineRenderer> line;
    glm::vec3 laserLenght{0.0f};
    glm::vec3 zero{0.0f};

    static void Register(TypeBuilder<LaserSight>& t);

    void Start() override;
    void LateUpdate() override;

private:
    std::optional<RaycastHit> CastBeam();
};

}  // namespace gw
