#pragma once
// Where a held load would come down, so that depth can be read from any camera: a line straight down
// from the bottom of the load to whatever lies under it (`line`), and the load's footprint there
// (`footprint`, a unit box stretched flat to the load's size and turned with it). While a release
// would set the load onto its place (the hook's snap tolerance, AttachOnCollision_QR2::WithinSnap)
// the place and the footprint light up in `litColor`; otherwise the place shows as the level made it.
// With no load held, the line and the footprint are hidden.
//
// A load that no hook holds (a plate on a magnet) is named by `load`, its place by `place`: the cue
// shows while the load hangs more than `liftedHeight` over what lies under it, and lights while it is
// within `tolerance` metres of the place across the ground. With `hook` set these three are unused.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class AttachOnCollision_QR2;
class LineRenderer;
class MeshRenderer;

class DropCue : public Component {
public:
    Ref<AttachOnCollision_QR2> hook;
    Ref<LineRenderer> line;
    Ref<SceneObject> footprint;
    glm::vec4 litColor{0.35f, 1, 0.4f, 0.85f};
    Ref<SceneObject> load;
    Ref<Node> place;
    float tolerance = 0.3f;
    float liftedHeight = 0.15f;
    bool onTarget = false;  // working: whether a release now would set the load onto its place

    static void Register(TypeBuilder<DropCue>& t);

    void LateUpdate() override;

private:
    struct Drop {
        glm::vec3 bottom{0}, ground{0};  // the load's bottom and what lies under it
        glm::vec3 across{0}, along{0};   // the load's sides along its own x and z
    };
    static Drop Measure(Engine& engine, SceneObject& load);
    // The load that hangs now and the place it is meant for, either from the hook or from `load`.
    SceneObject* Hanging(Node*& target, bool& over) const;
    void Show(bool shown);
    void Light(MeshRenderer* place);
    void Cue(const Drop& drop);

    Ref<MeshRenderer> lit_;
    glm::vec4 litWas_{0};
    glm::vec4 footprintWas_{0};
    bool footprintColorKept_ = false;
};

}  // namespace gw
