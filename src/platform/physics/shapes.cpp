// Bullet shapes for collider descriptions.
#include <algorithm>
#include <cmath>

#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/physics/internal/records.h"
#include "platform/core/scene_object.h"

namespace gw {

namespace {

// Floor for box half extents and for sphere and capsule radii, so a scale of zero still gives
// Bullet a solid with some thickness.
constexpr float kMinExtent = 1e-4f;

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// Adds two rings of 24 points, at plus and minus halfHeight. Passing false to addPoint puts off
// the bounds update, so the caller has to call recalcLocalAabb when all points are in.
void AddCylinderPoints(btConvexHullShape& hull, float radius, float halfHeight, glm::vec3 s) {
    constexpr int kSides = 24;
    for (int i = 0; i < kSides; ++i) {
        float a = 2.0f * 3.14159265f * static_cast<float>(i) / kSides;
        float x = std::cos(a) * radius, z = std::sin(a) * radius;
        hull.addPoint(btVector3(x * s.x, halfHeight * s.y, z * s.z), false);
        hull.addPoint(btVector3(x * s.x, -halfHeight * s.y, z * s.z), false);
    }
}

// Sizes at scale 1: box edge 1, sphere diameter 1, cylinder and capsule radius 0.5 and height 2,
// plane 10 by 10. An unknown name gives null.
std::unique_ptr<btCollisionShape> PrimitiveHull(const std::string& name, glm::vec3 s) {
    s = glm::abs(s);
    if (name == "sphere") return std::make_unique<btSphereShape>(std::max(0.5f * std::max({s.x, s.y, s.z}), kMinExtent));
    if (name == "capsule") {
        float r = std::max(0.5f * std::max(s.x, s.z), kMinExtent);
        // Bullet wants the straight part without the caps: at scale 1 that is 2 - 2 * 0.5 = 1. A
        // capsule squashed below its own diameter ends up as a sphere.
        return std::make_unique<btCapsuleShape>(r, std::max(2.0f * s.y - 2.0f * r, 0.0f));
    }
    auto hull = std::make_unique<btConvexHullShape>();
    if (name == "box") {
        for (int i = 0; i < 8; ++i)
            hull->addPoint(btVector3((i & 1 ? 0.5f : -0.5f) * s.x, (i & 2 ? 0.5f : -0.5f) * s.y,
                                     (i & 4 ? 0.5f : -0.5f) * s.z),
                           false);
    } else if (name == "cylinder") {
        AddCylinderPoints(*hull, 0.5f, 1.0f, s);
    } else if (name == "plane") {
        for (int i = 0; i < 4; ++i)
            hull->addPoint(btVector3((i & 1 ? 5.0f : -5.0f) * s.x, 0, (i & 2 ? 5.0f : -5.0f) * s.z), false);
    } else {
        return nullptr;
    }
    // The hull's margin lies outside its points: keep it small so the shape stays true to size.
    hull->setMargin(0.01f);
    hull->recalcLocalAabb();
    return hull;
}

// Bullet's hull and its collision tests work in the span of the points: a NaN or infinite point
// crashes or hangs them, and a span past what a float holds leaves a shape that collides with
// nothing.
constexpr float kMaxHullCoordinate = 1e9f;

bool HullCanTake(glm::vec3 p) {
    return IsFinite(p) && glm::all(glm::lessThanEqual(glm::abs(p), glm::vec3(kMaxHullCoordinate)));
}

// Every vertex of the file's surfaces, scaled; Bullet keeps only the hull's own points. None when
// no point is left that the hull can take.
std::unique_ptr<btCollisionShape> FileHull(const MeshFile& file, glm::vec3 s) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const MeshSurface& surface : file.surfaces)
        for (const MeshVertex& v : surface.mesh.vertices)
            if (const glm::vec3 p = v.position * s; HullCanTake(p)) hull->addPoint(ToBt(p), false);
    if (hull->getNumPoints() == 0) return nullptr;
    hull->optimizeConvexHull();
    hull->setMargin(0.01f);
    hull->recalcLocalAabb();
    return hull;
}

}  // namespace

// Keep these names the same as the ones PrimitiveHull builds.
bool IsPrimitiveShapeName(const std::string& name) {
    return name == "box" || name == "sphere" || name == "cylinder" || name == "capsule" || name == "plane";
}

// Null comes back only for a mesh without a file whose name is no primitive; error, which may be
// null, is written only then.
std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& d, glm::vec3 scale, std::string* error) {
    const glm::vec3 s = glm::abs(scale);
    switch (d.kind) {
        case ColliderShape::Kind::Box: {
            // size holds full edges: an edge of 2 at scale 3 gives a half extent of 3.
            glm::vec3 half = glm::max(glm::abs(d.size) * s * 0.5f, glm::vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps the margin inside a box, but a margin larger than the box breaks it.
            box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            // Bullet spheres cannot be stretched, so the largest axis wins: radius 0.5 at scale
            // (1, 2, 1) becomes 1.
            return std::make_unique<btSphereShape>(std::max(std::abs(d.size.x) * std::max({s.x, s.y, s.z}), kMinExtent));
        case ColliderShape::Kind::Capsule: {
            float r = std::max(std::abs(d.size.x) * MaxAbs(s.x, s.z), kMinExtent);
            // size.y is the whole height including both caps, which the next line takes off.
            float h = std::abs(d.size.y) * s.y;
            return std::make_unique<btCapsuleShape>(r, std::max(h - 2.0f * r, 0.0f));
        }
        case ColliderShape::Kind::Mesh: {
            auto shape = d.file ? FileHull(*d.file, s) : PrimitiveHull(d.mesh, s);
            if (!shape && error) *error = "mesh '" + d.mesh + "' cannot be loaded for collision";
            return shape;
        }
    }
    return nullptr;
}

// With every local scale up the chain exactly 1, the result is exactly 1 too, free of the rounding
// in lossyScale.
glm::vec3 ShapeScale(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (n->localScale() != glm::vec3(1.0f)) return node.lossyScale();
    return glm::vec3(1.0f);
}

// The pose carries no scale, as the shape already has it. The offset uses the signed scale, so a
// mirrored node also mirrors its collider's centre.
btTransform ColliderWorldPose(const Collider& c) {
    const Node& n = c.node();
    glm::quat r = n.rotation();
    glm::vec3 p = n.position();
    if (c.center != glm::vec3(0.0f)) p += r * (c.center * ShapeScale(n));
    return ToBt(p, r);
}

}  // namespace gw
