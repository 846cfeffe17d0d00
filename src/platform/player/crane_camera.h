#pragma once
// The camera of a crane: an orbit rig that keeps the hook (its target) and the other points of the
// work in `frame` (the load where it waits, the place it goes) in view together. The focus is the
// middle of the box around them and the distance grows to fit that box in the camera's field of view
// (with `margin` to spare), never coming closer than the level's distance, and the focus drops by
// `lift` so that the work shows above the middle of the screen; both follow smoothly, so
// the view widens while the hook swings out and closes in as the load nears its place. Objects of
// `frame` that are not active in the scene are left out.
//
// Its other view is the orbit rig's plan: straight down, so that how far the hook hangs from its
// place across the ground reads true. From above, the jib and the trolley would hide the hook and
// its load, so in the plan the camera sees only what lies lower than `planClearance` over the hook
// (its near plane moves down to there, and back when the plan is left).
#include <vector>

#include "platform/core/ref.h"
#include "platform/player/orbit_camera.h"

namespace gw {

class CraneCamera : public OrbitCamera {
public:
    std::vector<Ref<Node>> frame;
    float margin = 1.5f;
    // How far above the middle of the screen the work sits, as a share of the half-height seen at
    // the focus: the lower part of a level's screen holds the controls and the task.
    float lift = 0.3f;
    float planClearance = 1;

    static void Register(TypeBuilder<CraneCamera>& t);

protected:
    glm::vec3 WantedFocus() const override;
    float ViewDistance() const override { return fitted_; }
    void Follow(float dt) override;
    void PlaceOtherView() override;

private:
    struct Span {
        glm::vec3 centre{0};
        float radius = 0;
        bool any = false;
    };
    Span Framed() const;
    float FitDistance() const;
    float HalfFov() const;

    float fitted_ = 0;
    float usualNear_ = 0;
    bool nearMoved_ = false;
};

}  // namespace gw
