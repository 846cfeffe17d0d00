#pragma once
// Collision shapes of scene objects. A collider belongs to the nearest Rigidbody up its parents
// (it becomes part of that body's shape, placed by its pose relative to the body) or, with none,
// is a static collider that follows its node. Shapes are scaled by the node's lossy scale.
// Changes to the fields, the node's pose or parent are picked up at the next physics step.
//
// A trigger collider reports other colliders entering, staying in and leaving it (to the
// components of its own object and of its body's object, and likewise on the other side) and
// takes no part in contacts. Triggers and contacts need a Rigidbody on at least one side.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/services/mesh_file.h"

namespace gw {

class PhysicsWorld;
class Rigidbody;
struct ColliderRecord;

// Everything that decides a collider's Bullet shape; a change rebuilds it.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box: size; sphere: (radius, -, -); capsule: (radius, height, -)
    std::string mesh;      // mesh collider: a primitive name or an asset path
    bool convex = true;
    std::shared_ptr<const MeshFile> file;  // the loaded mesh file, for an asset path
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    glm::vec3 center{0.0f};
    bool isTrigger = false;

    ~Collider() override;
    static void Register(TypeBuilder<Collider>& t);

    virtual ColliderShape Describe() const = 0;
    // The body this collider is part of now (null when static or not in the world).
    Rigidbody* attachedRigidbody() const;
    bool inWorld() const { return record_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Colliders that are moved by their own component (the character mover) count as bodies
    // for pairing, so that static triggers report them.
    virtual bool movesItself() const { return false; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    ColliderRecord* record_ = nullptr;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};
    static void Register(TypeBuilder<BoxCollider>& t);
    ColliderShape Describe() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    static void Register(TypeBuilder<SphereCollider>& t);
    ColliderShape Describe() const override;
};

// Along the node's y axis; `height` includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    static void Register(TypeBuilder<CapsuleCollider>& t);
    ColliderShape Describe() const override;
};

// The convex hull of a mesh: the primitives "box" (unit cube), "cylinder" (radius 0.5, height 2),
// "sphere" (radius 0.5), "capsule" (radius 0.5, height 2) and "plane" (10 x 10, flat), or a mesh
// file (MeshLibrary, the same file a MeshRenderer draws). A file that cannot be loaded gives no
// shape (logged once). `convex` false is treated as true: every mesh collider is its hull.
class MeshCollider : public Collider {
public:
    Asset mesh{"box"};
    bool convex = true;
    static void Register(TypeBuilder<MeshCollider>& t);
    ColliderShape Describe() const override;
    // A mesh file is read at load: one that cannot be is refused there, not left without a shape.
    Status CheckFiles() override;
};

}  // namespace gw
