#pragma once
// Mesh files: glTF 2.0 (.gltf, or .glb) read with tinygltf. A file's meshes become surfaces, one
// per primitive, each with its material: a base colour, a base-colour texture and whether the
// surface takes the colour of the renderer that draws it (material extras {"tint": true}: a
// machine's paint comes from its prefab, its glass and tyres keep their own colours).
//
// Node transforms are applied, so a file may place its meshes in a scene; positions are in the
// file's own units, which are the renderer's object space. Triangles keep glTF's counter-clockwise
// winding, which is the engine's (the cross product of the edges points out of the shape).
//
// Only what lies inside the data folder is read: the file's buffers must be embedded (data URIs or
// a .glb's own chunk), and a texture's URI is resolved against the file's folder and refused if
// it leaves the data folder. Files are capped in size and in vertex count.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine_system.h"
#include "platform/core/result.h"
#include "platform/services/mesh_data.h"

namespace gw {

class Engine;

struct MeshSurface {
    MeshData mesh;
    glm::vec4 color{1};
    std::string texture;  // a path under the data folder; empty = plain colour
    bool tint = false;    // multiplied by the renderer's colour instead of keeping `color`
};

struct MeshFile {
    std::vector<MeshSurface> surfaces;
    // A primitive ("box", "cylinder") that may cast the mesh's shadow in its place: a few triangles
    // for a detailed part that fills that primitive (the file's root extras {"shadow": "box"}).
    std::string shadowProxy;
    // A coarse copy drawn in place of `surfaces` when the part is small on screen (the file's root
    // extras {"far": node}, a node the scene leaves out); empty when the file has none.
    std::vector<MeshSurface> farSurfaces;
    // How the surfaces look from afar, for the proxy drawn in their place: their colours weighted by
    // area, the painted ones' to be taken times the renderer's colour. The proxy's colour is
    // proxyFixed + renderer colour * proxyTinted (a cab of yellow frame and glass stays yellow and
    // glass, whatever colour its renderer still has from when it was a box).
    glm::vec3 proxyFixed{0};
    glm::vec3 proxyTinted{1};
    glm::vec3 boundsMin{0};
    glm::vec3 boundsMax{0};
};

// `path` is relative to `dataRoot`. The error names the file and what is wrong with it.
Result<MeshFile> LoadMeshFile(const std::string& dataRoot, const std::string& path);

// Mesh files loaded once per engine and shared by whoever draws or collides with them. Created on
// first use with engine.System<MeshLibrary>().
class MeshLibrary : public EngineSystem {
public:
    explicit MeshLibrary(Engine& engine) : engine_(engine) {}

    // The file, loaded on first use; the error of a failed load is kept and returned again.
    const Result<std::shared_ptr<const MeshFile>>& Get(const std::string& path);
    // For a scene being loaded: the error of a file that is there but cannot be loaded. A file
    // that is not there passes; whoever draws or collides with it reports it.
    Status CheckPresent(const std::string& path);

private:
    Engine& engine_;
    std::map<std::string, Result<std::shared_ptr<const MeshFile>>> files_;
};

}  // namespace gw
