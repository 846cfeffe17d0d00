#include "machines/road_roller.h"

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/type_builder.h"

namespace gw {

void RoadRoller::Register(TypeBuilder<RoadRoller>& t) {
    t.Field("wheel", &RoadRoller::wheel);
    t.Field("roller", &RoadRoller::roller);
    t.Field("other", &RoadRoller::other);
    t.Field("vec", &RoadRoller::vec);
}
GW_REGISTER_COMPONENT(RoadRoller)

void RoadRoller::FixedUpdate() {
    Node* r = roller.get();
    Node* o = other.get();
    if (r && o) r->SetRotation(Nlerp(r->rotation(), o->rotation(), engine().time().deltaTime()));

    Node* w = wheel.get();
    if (!w || !o) return;
    vec = glm::vec4(0.0f, w->rotation().y, 0.0f, o->rotation().w);
    glm::quat q(vec.w, vec.x, vec.y, vec.z);  // glm takes w first
    // All four components zero cannot be normalised; keep `other` as it is rather than make NaNs.
    if (glm::dot(q, q) > 0.0f) o->SetRotation(q);
}

}  // namespace gw
