#pragma once
// The primitive meshes that MeshRenderer names, in the sizes level data is written for:
//   box       1 x 1 x 1, centred
//   sphere    radius 0.5
//   cylinder  radius 0.5, height 2 along y, centred
//   capsule   radius 0.5, height 2 along y including the caps, centred
//   plane     10 x 10 in x and z, facing +y
// Each triangle (a, b, c) has (b - a) x (c - a) pointing out of the shape; texture coordinates
// span [0, 1] per face (box), around (cylinder, sphere, capsule) or across (plane).
#include <string_view>

#include "platform/services/mesh_data.h"

namespace gw {

bool IsPrimitiveMesh(std::string_view name);
// An empty mesh for a name that is not a primitive. `coarse` makes the round ones with 8 sides
// instead of 24 (shadows, and primitives a few dozen pixels across).
MeshData BuildPrimitiveMesh(std::string_view name, bool coarse = false);

}  // namespace gw
