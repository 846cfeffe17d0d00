#pragma once
// Draws a shape on its object: a primitive ("box", "cylinder", "sphere", "capsule", "plane", each of
// unit size, centred) or a mesh file named by its path under the data folder.
//
// The renderer is its own material instance: `color`, `texture` and `textureOffset` in level data
// are that material's values, and material() hands out the same storage, so a change made through
// either is what gets drawn and what a scenario reads back. No two renderers share a material.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace gw {

template <class T>
class TypeBuilder;

enum class PrimitiveMesh { Box, Cylinder, Sphere, Capsule, Plane };

// The primitive a mesh name stands for; none for anything else (a mesh file).
std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name);

// Component comes first among the bases, so the renderer's address is its Component address (the
// key of its tweens).
class MeshRenderer : public Component, public Material {
public:
    std::string mesh = "box";
    bool castShadows = true;

    static void Register(TypeBuilder<MeshRenderer>& t);
    // The mesh file, and every texture of it and of the material, is a file that can be read.
    Status CheckFiles() override;

    Material& material() { return *this; }
    const Material& material() const { return *this; }
    std::optional<PrimitiveMesh> primitive() const { return PrimitiveMeshFromName(mesh); }
    // Drawn while enabled on an object active in the hierarchy.
    bool visible() const { return isActiveAndEnabled(); }
};

}  // namespace gw
