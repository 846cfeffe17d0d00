#pragma once
// Small builders for the machine tests: a machine object with its joints as child objects, and
// reading a joint's angle back as the signed angle the drives test.
#include <string>

#include "machines/joint_drive.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"
#include "step.h"

namespace gw::test {

// A child object of `parent` whose node is the joint, with its local angles written as given.
inline Ref<Node> MakeJoint(Engine& engine, SceneObject& parent, const std::string& name, glm::vec3 euler = {}) {
    SceneObject& o = engine.CreateObject(name);
    o.SetParent(&parent, false);
    o.node().SetLocalEulerAngles(euler);
    auto sp = o.shared_from_this();
    return Ref<Node>(std::shared_ptr<Node>(sp, &sp->node()));
}

// A handle to `o`'s node that lives as long as the object.
inline Ref<Node> NodeOf(SceneObject& o) {
    auto sp = o.shared_from_this();
    return Ref<Node>(std::shared_ptr<Node>(sp, &sp->node()));
}

inline float Signed(const Ref<Node>& joint, int component) {
    return JointDrive::SignedAngle(joint->localEulerAngles()[component]);
}

}  // namespace gw::test
