#pragma once
// The camera of a machine that drives: an orbit rig whose yaw is counted from the machine's heading,
// which it follows with a lag (turnSharpness, as followSharpness), so that after a turn the camera
// swings round behind the machine again and left on the screen stays the machine's left. The
// player's yaw, pitch and zoom still orbit on top, and reset brings the level's view back.
//
// Its other view is the operator's seat: the camera sits at `cabPosition` in the machine's own
// frame, looks along the machine's forward, `cabPitch` degrees down, and the player's look drags
// turn the head from there.
#include <glm/vec3.hpp>

#include "platform/player/orbit_camera.h"

namespace gw {

class ChaseCamera : public OrbitCamera {
public:
    float turnSharpness = 2.5f;
    glm::vec3 cabPosition{0, 2, 0};
    float cabPitch = 12;

    static void Register(TypeBuilder<ChaseCamera>& t);

    float heading() const { return heading_; }

protected:
    float Heading() const override { return heading_; }
    void Follow(float dt) override;
    void PlaceOtherView() override;

private:
    float TargetHeading() const;

    float heading_ = 0;
};

}  // namespace gw
