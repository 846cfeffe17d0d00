#pragma once
// A line drawn through a list of points (a laser beam, a guide wire). With useWorldSpace the points
// are world positions; otherwise they are in the node's own space and follow it.
//
// A new line has two points, (0, 0, 0) and (0, 0, 1), so that code can set either end at once.
// Writing a point outside the list changes nothing and logs one line per renderer.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class LineRenderer : public Component {
public:
    std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 1}};
    float width = 0.1f;
    glm::vec4 color{1, 1, 1, 1};
    bool useWorldSpace = true;

    static void Register(TypeBuilder<LineRenderer>& t);

    int positionCount() const { return static_cast<int>(points.size()); }
    // Growing adds points at the origin; negative counts read as 0.
    void SetPositionCount(int count);
    void SetPosition(int index, glm::vec3 position);
    // (0, 0, 0) outside the list.
    glm::vec3 GetPosition(int index) const;
    // Point `index` in world space, whichever space the points are in.
    glm::vec3 WorldPosition(int index) const;

private:
    bool complained_ = false;
};

}  // namespace gw
