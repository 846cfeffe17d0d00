#pragma once
// What a component with no renderer of its own hands the renderer to draw, in plain shapes, so that
// the kinds below the renderer (a rope, a particle system, an interpolated body) need not name it.
// The renderer asks every ShapeSource and DrawnPoseSource among the loaded scenes' components at
// each frame it draws.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace gw {

// A round rod (a cylinder) from `from` to `to`.
struct DrawnRod {
    glm::vec3 from{0.0f}, to{0.0f};
    float thickness = 0.05f;  // its radius
    glm::vec4 color{1};
};

// Camera-facing square points of one size and colour.
struct DrawnPoints {
    std::vector<glm::vec3> positions;
    float size = 0.1f;
    glm::vec4 color{1};
};

struct DrawnShapes {
    std::vector<DrawnRod> rods;
    std::vector<DrawnPoints> points;
};

class ShapeSource {
public:
    virtual ~ShapeSource() = default;
    // Adds what this component shows this frame (nothing while it is disabled).
    virtual void AddShapes(DrawnShapes& out) const = 0;
};

// A component that draws its object's subtree away from where its nodes are (a body drawn between
// its last two physics steps).
class DrawnPoseSource {
public:
    virtual ~DrawnPoseSource() = default;
    // The offset the subtree is drawn at, `alpha` of the way from the previous physics step to the
    // last one; nullopt while this component does not apply (disabled), so that one further up
    // the parents may.
    virtual std::optional<glm::vec3> DrawnShift(float alpha) const = 0;
};

}  // namespace gw
