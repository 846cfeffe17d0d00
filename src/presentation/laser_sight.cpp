/*
 * Casts a ray from the object each late update and places the beam's end and the marker from the
 * result. LateUpdate refreshes `ray` first, because CastBeam reads its origin and direction from
 * that field. The end point is then built in `laserLenght`, which both the line and the marker
 * receive as a local position.
 */
#include "presentation/laser_sight.h"

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/render/line_renderer.h"
#include "platform/core/math.h"
#include "platform/physics/world.h"
#include "platform/core/type_builder.h"

namespace gw {

void LaserSight::Register(TypeBuilder<LaserSight>& t) {
    t.Field("layerMask", &LaserSight::layerMask);
    t.Field("aimSprite", &LaserSight::aimSprite);
    t.Field("aimSpriteOffset", &LaserSight::aimSpriteOffset);
    t.Field("maxDistance", &LaserSight::maxDistance);
    t.Field("line", &LaserSight::line);
    t.Field("laserLenght", &LaserSight::laserLenght);
    t.Field("zero", &LaserSight::zero);
}
GW_REGISTER_COMPONENT(LaserSight)

void LaserSight::Start() {
    // The object's own renderer replaces an assigned one; without one the assigned reference
    // stays.
    if (LineRenderer* l = GetComponent<LineRenderer>()) line = l->refAs<LineRenderer>();
}

std::optional<RaycastHit> LaserSight::CastBeam() {
    LayerMask mask = LayerMask::All();
    if (!layerMask.empty()) {
        PhysicsLayers& layers = engine().System<PhysicsWorld>().layers();
        // Names add to an empty mask, and unknown names are skipped. A list with only unknown
        // names therefore selects no layer, unlike an empty list, which selects them all.
        mask = LayerMask::None();
        for (const std::string& name : layerMask) {
            const int index = layers.IndexOf(name);
            if (index >= 0) mask.bits |= 1u << index;
        }
    }
    // The first hit outside the own object is taken as the beam's end, which relies on the hits
    // being ordered from near to far.
    for (const RaycastHit& h : RaycastAll(engine(), ray.origin, ray.direction, maxDistance, mask, QueryTriggers::Ignore)) {
        bool own = false;
        // Climbing the parents from the hit object also recognises colliders on children at any
        // depth.
        for (SceneObject* o = h.object; o && !own; o = o->parent()) own = o == &object();
        if (!own) return h;
    }
    return std::nullopt;
}

void LaserSight::LateUpdate() {
    ray.origin = node().position();
    ray.direction = node().forward();
    laserLenght = glm::vec3(0.0f);
    // The hit names objects that may be gone by the next frame, so it is not kept.
    const std::optional<RaycastHit> hit = CastBeam();
    SceneObject* marker = aimSprite.get();
    if (hit) {
        engine().log().Write(hit->object ? hit->object->name : std::string());
        // A hit at 12 with an offset of 0.5 puts the end at z = 11.5.
        laserLenght.z = hit->distance - aimSpriteOffset;
        if (LineRenderer* l = line.get()) l->SetPosition(1, laserLenght);
        if (marker) marker->node().SetRotation(LookRotation(hit->normal));
    } else {
        // For a unit direction this distance equals `maxDistance`, so 100 with an offset of 0.5
        // gives 99.5.
        laserLenght.z = glm::distance(ray.origin, ray.GetPoint(maxDistance)) - aimSpriteOffset;
        if (LineRenderer* l = line.get()) l->SetPosition(1, laserLenght);
        if (marker) marker->node().SetLocalEulerAngles(zero);
    }
    if (marker) marker->node().SetLocalPosition(laserLenght);
}

}  // namespace gw
