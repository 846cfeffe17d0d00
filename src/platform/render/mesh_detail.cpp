/*
 * Picks how finely a mesh is drawn by estimating its size in pixels: a bounding sphere is placed
 * and scaled by the draw's matrix, then divided by its distance from the eye.
 */
#include "platform/render/mesh_detail.h"

#include <algorithm>

#include "platform/render/primitives.h"
#include "platform/services/mesh_file.h"

namespace gw {

DetailRule DetailRule::ForView(const ViewSetup& view, glm::ivec2 viewport) {
    DetailRule rule;
    rule.eye = view.eye;
    // For a perspective view of 90 degrees the matrix entry is 1, so a viewport 1080 high gives
    // 540 pixels.
    rule.pixelsAtUnitDistance = view.projection[1][1] * static_cast<float>(viewport.y) * 0.5f;
    return rule;
}

DetailRule DetailRule::Simplest() {
    DetailRule rule;
    rule.simplest = true;
    return rule;
}

glm::vec4 LocalBounds(const MeshDraw& d, bool proxy) {
    // The sphere round the bounding box: its centre and half its diagonal.
    if (d.file && !proxy)
        return glm::vec4((d.file->boundsMin + d.file->boundsMax) * 0.5f, glm::length(d.file->boundsMax - d.file->boundsMin) * 0.5f);
    const std::string& mesh = proxy && d.file ? d.file->shadowProxy : d.mesh;
    if (mesh == "plane") return glm::vec4(0, 0, 0, 7.08f);
    if (mesh == "cylinder") return glm::vec4(0, 0, 0, 1.12f);
    if (mesh == "capsule") return glm::vec4(0, 0, 0, 1.0f);
    return glm::vec4(0, 0, 0, 0.87f);  // box, sphere
}

float LargestScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

float PixelsAcross(const MeshDraw& d, const DetailRule& rule) {
    const glm::vec4 bounds = LocalBounds(d, false);
    const glm::vec3 center = glm::vec3(d.model * glm::vec4(glm::vec3(bounds), 1));
    // The floor avoids dividing by zero when the eye is at the centre.
    const float distance = std::max(glm::length(center - rule.eye), 0.01f);
    return 2 * bounds.w * LargestScale(d.model) * rule.pixelsAtUnitDistance / distance;
}

// A radius of 0.87 at scale 1 and 540 pixels per unit is about 47 pixels at distance 20, so Far.
// Proxy is tested first because its sizes also pass the Far limit; `simplest` counts as 0 pixels
// and passes both.
MeshDetail ChooseDetail(const MeshDraw& d, const DetailRule& rule) {
    const float pixels = rule.simplest ? 0 : PixelsAcross(d, rule);
    if (d.file && IsPrimitiveMesh(d.file->shadowProxy) && pixels < DetailRule::kProxyBelowPixels)
        return MeshDetail::Proxy;
    if (pixels < DetailRule::kFarBelowPixels && (!d.file || !d.file->farSurfaces.empty())) return MeshDetail::Far;
    return MeshDetail::Full;
}

glm::vec4 ProxyColor(const MeshDraw& d) {
    if (!d.file) return d.material.color;
    return glm::vec4(d.file->proxyFixed + glm::vec3(d.material.color) * d.file->proxyTinted, d.material.color.a);
}

}  // namespace gw
