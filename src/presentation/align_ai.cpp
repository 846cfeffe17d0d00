#include "presentation/align_ai.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/physics/raycast.h"
#include "platform/core/type_builder.h"

namespace gw {

namespace {
constexpr float kProbeLength = 5.0f;
constexpr float kClearance = 0.1f;
constexpr float kAlignTurnRate = 2.0f;
// The height at which the object is left where it is. Ray distances carry a few ulps of noise, so
// an object placed exactly this far above flat ground must still count as being there.
constexpr float kRestHeight = 1.0f;
constexpr float kRestTolerance = 1e-4f;
}  // namespace

void AlignAI::Register(TypeBuilder<AlignAI>& t) {
    t.Field("speed", &AlignAI::speed);
    t.Field("fwd", &AlignAI::fwd);
}
GW_REGISTER_COMPONENT(AlignAI)

void AlignAI::Start() { targetRotation = node().rotation(); }

void AlignAI::Update() {
    node().SetRotation(Slerp(node().rotation(), targetRotation, engine().time().deltaTime() * kAlignTurnRate));
}

void AlignAI::LateUpdate() {
    fwd = node().forward();
    const glm::vec3 origin = node().position();
    const RaycastHit* ground = nullptr;
    auto hits = RaycastAll(engine(), origin, glm::vec3(0.0f, -1.0f, 0.0f), kProbeLength, LayerMask::All(),
                           QueryTriggers::Ignore);
    for (const RaycastHit& h : hits) {
        bool own = false;
        for (SceneObject* o = h.object; o && !own; o = o->parent()) own = o == &object();
        if (!own) {
            ground = &h;
            break;
        }
    }
    if (!ground) return;
    const float h = ground->distance;
    if (std::abs(h - kRestHeight) > kRestTolerance) {
        glm::vec3 p = node().localPosition();
        p.y += kClearance - h;
        node().SetLocalPosition(p);
    }
    const glm::vec3 n = ground->normal;
    targetRotation = LookRotation(fwd - glm::dot(fwd, n) * n, n);
}

}  // namespace gw
