/*
 * Pulls this object's body toward a magnet node with a force applied per frame; Start gathers the
 * handles that Update needs, and Update does nothing if one is empty.
 */
#include "lifting/magnet.h"

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/core/type_builder.h"

namespace gw {

void Magnet::Register(TypeBuilder<Magnet>& t) {
    t.Field("magnet", &Magnet::magnet);
    t.Field("forceFactor", &Magnet::forceFactor);
    t.Field("distance", &Magnet::distance);
    t.Field("rb", &Magnet::rb);
    t.Field("tag_hook", &Magnet::tag_hook);
}
GW_REGISTER_COMPONENT(Magnet)

void Magnet::Start() {
    Rigidbody* own = GetComponent<Rigidbody>();
    rb = own ? own->refAs<Rigidbody>() : Ref<Rigidbody>();
    auto holder = object().shared_from_this();
    // The aliasing pointer shares ownership with the scene object while pointing at its node.
    self_ = Ref<Node>(std::shared_ptr<Node>(holder, &holder->node()));
}

void Magnet::Update() {
    Node* m = magnet.get();
    Node* self = self_.get();
    Rigidbody* body = rb.get();
    if (!m || !self || !body) return;
    const glm::vec3 toMagnet = m->position() - self->position();
    // At 4 units, factor 10 and a delta of 0.02, the force is 0.8.
    if (glm::length(toMagnet) < distance)
        body->AddForce(toMagnet * forceFactor * engine().time().smoothDelta, ForceMode::Force);
}

}  // namespace gw
