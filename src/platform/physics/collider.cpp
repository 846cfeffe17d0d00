/*
 * Ties colliders to the physics world and describes their shapes to it. Enabling adds a collider,
 * and disabling or destroying removes it, guarded by the world_ pointer. Each concrete kind packs
 * its fields into a ColliderShape value, which can be compared with an earlier one to notice
 * edits.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/physics/internal/records.h"
#include "platform/physics/world.h"
#include "platform/physics/rigidbody.h"

namespace gw {

Collider::~Collider() {
    // The derived part is already destroyed here, so Describe must not be called on this object
    // any more; the flag tells this removal from the one in OnDisable.
    if (world_) world_->RemoveCollider(*this, true);
}

void Collider::Register(TypeBuilder<Collider>& t) {
    t.Field("center", &Collider::center);
    t.Field("isTrigger", &Collider::isTrigger);
}

void Collider::OnEnable() { engine().System<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
    return record_ && record_->owner ? record_->owner->rb : nullptr;
}

void BoxCollider::Register(TypeBuilder<BoxCollider>& t) {
    // Linking the base entry brings in center and isTrigger, so the concrete kinds list just their
    // own fields.
    t.Base<Collider>();
    t.Field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::Describe() const {
    return ColliderShape{ColliderShape::Kind::Box, center, size, {}, true, nullptr};
}

void SphereCollider::Register(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>();
    t.Field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::Describe() const {
    // Unused components stay zero, so they never make two shapes differ: the default radius gives
    // (0.5, 0, 0).
    return ColliderShape{ColliderShape::Kind::Sphere, center, glm::vec3(radius, 0, 0), {}, true, nullptr};
}

void CapsuleCollider::Register(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>();
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
}

ColliderShape CapsuleCollider::Describe() const {
    return ColliderShape{ColliderShape::Kind::Capsule, center, glm::vec3(radius, height, 0), {}, true, nullptr};
}

void MeshCollider::Register(TypeBuilder<MeshCollider>& t) {
    t.Base<Collider>();
    t.Field("mesh", &MeshCollider::mesh);
    t.Field("convex", &MeshCollider::convex);
}

ColliderShape MeshCollider::Describe() const {
    ColliderShape d{ColliderShape::Kind::Mesh, center, glm::vec3(1.0f), mesh.path, convex, nullptr};
    // A failed load leaves file null but keeps the path. Shapes compare this pointer, not the
    // contents, so a newly loaded MeshFile object counts as a changed shape.
    if (!mesh.path.empty() && !IsPrimitiveShapeName(mesh.path))
        if (const auto& file = engine().System<MeshLibrary>().Get(mesh.path); file.ok()) d.file = file.value();
    return d;
}

Status MeshCollider::CheckFiles() {
    // No path or a primitive name means there is no file to look for.
    if (mesh.path.empty() || IsPrimitiveShapeName(mesh.path)) return {};
    return engine().System<MeshLibrary>().CheckPresent(mesh.path);
}

namespace {
// The base is a type of its own in the registry (fields found through it, `Collider` references
// resolve to any kind), but it cannot be created from data.
[[maybe_unused]] const bool colliderBaseRegistered = [] {
    // The initialiser of this constant does the registration during static initialisation, setting
    // isComponent by hand.
    TypeInfo& info = TypeRegistry::Global().Add("Collider", std::type_index(typeid(Collider)), __FILE__);
    info.isComponent = true;
    TypeBuilder<Collider> builder(info);
    Collider::Register(builder);
    return true;
}();
}  // namespace

GW_REGISTER_COMPONENT(BoxCollider)
GW_REGISTER_COMPONENT(SphereCollider)
GW_REGISTER_COMPONENT(CapsuleCollider)
GW_REGISTER_COMPONENT(MeshCollider)

}  // namespace gw
