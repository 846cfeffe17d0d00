#pragma once
// The box around an object's visible meshes (its own and its descendants'), for code that must keep
// clear of a machine or draw something the size of a load. Primitives span -0.5..0.5 on each axis of
// their node. The box is measured along the axes of `frame` (world axes when it is null).
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace gw {

class SceneObject;
class Node;

struct MeshBox {
    glm::vec3 min{1e30f}, max{-1e30f};
    bool empty() const { return min.x > max.x; }
    bool contains(glm::vec3 p) const {
        return p.x > min.x && p.y > min.y && p.z > min.z && p.x < max.x && p.y < max.y && p.z < max.z;
    }
};

MeshBox MeshBounds(SceneObject& root, const Node* frame = nullptr);

}  // namespace gw
