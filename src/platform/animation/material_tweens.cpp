/*
 * Connects a renderer's material to the tween engine through getter and setter pairs. The start
 * value is read when the tween begins, not when it is made, and the material is fetched again for
 * each access.
 */
#include "platform/animation/material_tweens.h"

#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/animation/tween.h"

namespace gw::tweens {

namespace {

template <class T, class Get, class Set>
Tween& RendererTween(MeshRenderer& r, T to, float duration, Get get, Set set) {
    MeshRenderer* p = &r;
    // Converted to Component before void because a base can lie at a different address; KillTarget
    // compares raw addresses, so callers must convert the same way.
    return r.engine().System<TweenManager>().To<T>(
        static_cast<const void*>(static_cast<Component*>(p)), std::weak_ptr<void>(r.shared_from_this()),
        [p, get] { return get(p->material()); }, [p, set](T v) { set(p->material(), v); }, to, duration);
}

}  // namespace

Tween& MaterialAlpha(MeshRenderer& renderer, float to, float duration) {
    return RendererTween<float>(renderer, to, duration, [](Material& m) { return m.alpha(); },
                                [](Material& m, float v) { m.SetAlpha(v); });
}

Tween& MaterialColor(MeshRenderer& renderer, glm::vec4 to, float duration) {
    return RendererTween<glm::vec4>(renderer, to, duration, [](Material& m) { return m.color; },
                                    [](Material& m, glm::vec4 v) { m.color = v; });
}

}  // namespace gw::tweens
