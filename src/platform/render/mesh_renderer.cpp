/*
 * Maps mesh names to primitive shapes and binds a renderer's level-data fields. Names match
 * exactly, so "Box" gives no primitive.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/type_builder.h"

namespace gw {

std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name) {
    if (name == "box") return PrimitiveMesh::Box;
    if (name == "cylinder") return PrimitiveMesh::Cylinder;
    if (name == "sphere") return PrimitiveMesh::Sphere;
    if (name == "capsule") return PrimitiveMesh::Capsule;
    if (name == "plane") return PrimitiveMesh::Plane;
    return std::nullopt;
}

void MeshRenderer::Register(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh);
    // This and the next three fields point into the Material base, so loading writes the storage
    // that material() returns.
    t.Field("color", &Material::color);
    t.Field("texture", &Material::mainTexture);
    t.Field("textureOffset", &Material::textureOffset);
    t.Field("textureScale", &Material::textureScale);
    t.Field("castShadows", &MeshRenderer::castShadows);
}
GW_REGISTER_COMPONENT(MeshRenderer)

}  // namespace gw
