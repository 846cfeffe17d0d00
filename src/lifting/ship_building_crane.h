#pragma once
// A ship-building gantry crane: the gantry `body1` travels along the camera's forward direction,
// the crab `body2` along the camera's right direction, and the hoist is shown by scaling `rope`.
// Every physics step, with fdt the fixed step:
//   direction = body's local-to-world vector transform (rotation and scale) of the camera axis,
//   local position = clamp(local position + direction × input × speed × fdt, min, max) per axis,
//   rope scale = clamp(scale + rope_direction × rope_input × speed × fdt, rope_min, rope_max),
// and `follower` is put on `followpoint`'s world position.
//
// What callers may rely on:
// - A box that is flat along an axis (min == max there) holds the node on that value, so each
//   motion stays on its rail whatever the camera's heading; only the direction's component along
//   the rail moves it, so the speed follows the heading.
// - The clamps and the follower apply every step, with no control held and with `speed` 0, so a
//   node outside its box is pulled onto it at the first step. The rope stops at its bounds exactly.
// - All six node references are required; a missing one skips the motion that needs it.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

class ShipBuildingCrane : public Component {
public:
    Ref<Node> body1;
    Ref<Node> body2;
    Ref<Node> rope;
    Ref<Node> cam;
    Ref<Node> followpoint;
    Ref<Node> follower;
    glm::vec3 body1_min{0}, body1_max{0};
    glm::vec3 body2_min{0}, body2_max{0};
    glm::vec3 rope_min{0}, rope_max{0};
    glm::vec3 direction{0};
    glm::vec3 rope_direction{0};
    float speed = 0;
    float body1_input = 0;
    float body2_input = 0;
    float rope_input = 0;
    std::string body1_axis;
    std::string body2_axis;
    std::string rope_axis;

    void FixedUpdate() override;
    static void Register(TypeBuilder<ShipBuildingCrane>& t);

    // Each component clamped into [min, max] of the same component (below min gives min).
    static glm::vec3 ClampPerAxis(glm::vec3 v, glm::vec3 min, glm::vec3 max);
};

}  // namespace gw
