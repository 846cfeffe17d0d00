#pragma once
// A body pulled toward a crane's magnet. Sits on the movable object itself (a steel plate, a
// scrap bundle), whose own Rigidbody it takes before the first frame. Each frame, while the
// object's node is closer than `distance` to the magnet node (strictly), it adds the continuous
// force (magnet position - own position) × forceFactor × the smoothed frame delta: a spring that is
// cut off at the range edge. The pull is a frame handler on purpose, so its strength follows the
// smoothed frame time, not the physics step.
//
// Without a magnet node or a body nothing is pulled. The load is never let go: to drop it, a level
// switches the component off.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class Rigidbody;

class Magnet : public Component {
public:
    Ref<Node> magnet;
    float forceFactor = 10;
    float distance = 10;
    Ref<Rigidbody> rb;
    std::string tag_hook = "Hook";  // kept for level data; nothing reads it

    void Start() override;
    void Update() override;
    static void Register(TypeBuilder<Magnet>& t);

private:
    Ref<Node> self_;
};

}  // namespace gw
