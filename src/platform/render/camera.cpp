/*
 * Binds the camera's fields to names for the type system, and finds the main camera by scanning
 * the live components.
 */
#include "platform/render/camera.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"

namespace gw {

void Camera::Register(TypeBuilder<Camera>& t) {
    t.Field("fov", &Camera::fov);
    t.Field("near", &Camera::nearClip);
    t.Field("far", &Camera::farClip);
    t.Field("clearColor", &Camera::clearColor);
    t.Field("depth", &Camera::depth);
}
GW_REGISTER_COMPONENT(Camera)

Camera* Camera::main(Engine& engine) {
    Camera* first = nullptr;
    for (Camera* c : engine.FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->object().tag == "MainCamera") return c;
        // Only a fallback: a tagged camera further down the list still wins.
        if (!first) first = c;
    }
    return first;
}

}  // namespace gw
