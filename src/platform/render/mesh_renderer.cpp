/*
 * Maps level data onto a mesh renderer and checks at load the files it names. Register binds the
 * data keys, PrimitiveMeshFromName decides whether `mesh` is a built-in shape or a file path, and
 * CheckFiles uses that answer to choose what to look at. The first failing check ends the run and
 * its error is returned.
 */
#include "platform/render/mesh_renderer.h"

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/file_read.h"
#include "platform/core/type_builder.h"
#include "platform/services/mesh_file.h"

namespace gw {

namespace {

// Textures are decoded when first drawn, and one that is not there is reported then; a path that
// names something other than a regular file is refused at load.
Status CheckTextureFile(const Engine& engine, const std::string& path) {
    if (path.empty()) return {};
    const std::string file = engine.dataRoot + "/" + path;
    std::error_code ec;
    // The error_code overload does not throw; a lookup that fails also gives false and so passes
    // as a file that is not there.
    if (!std::filesystem::exists(file, ec)) return {};
    if (auto size = RegularFileSize(file); !size.ok()) return Error{"texture '" + path + "' " + size.error()};
    return {};
}

}  // namespace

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
    // Member pointers of Material work here because the renderer derives from it, so these keys
    // write straight into the renderer's own material values.
    t.Field("color", &Material::color);
    t.Field("texture", &Material::mainTexture);
    t.Field("textureOffset", &Material::textureOffset);
    t.Field("textureScale", &Material::textureScale);
    t.Field("castShadows", &MeshRenderer::castShadows);
}

Status MeshRenderer::CheckFiles() {
    if (!primitive()) {
        MeshLibrary& meshes = engine().System<MeshLibrary>();
        if (Status s = meshes.CheckPresent(mesh); !s) return s;
        // The far surfaces can name other textures than the near ones, so both lists are walked.
        if (const auto& file = meshes.Get(mesh); file.ok())  // else not there: reported when drawn
            for (const auto* surfaces : {&file.value()->surfaces, &file.value()->farSurfaces})
                for (const MeshSurface& s : *surfaces)
                    if (Status t = CheckTextureFile(engine(), s.texture); !t) return t;
    }
    return CheckTextureFile(engine(), mainTexture.path);
}

GW_REGISTER_COMPONENT(MeshRenderer)

}  // namespace gw
