/*
 * Turns a glTF file, text or binary, into surfaces whose vertices already have their nodes'
 * transforms applied. LoadMeshFile checks the path, size and nesting, lets tinygltf parse the
 * bytes with no access to the disk, and then has a Reader walk the scene and, if the file names
 * one, the far copy. One Reader serves both, so its counts of vertices and node visits cover the
 * whole file. The first error ends the load and comes back with the mesh's path in front.
 * MeshLibrary remembers each outcome by path, failures included.
 */
#include "platform/services/mesh_file.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include "platform/core/data_limits.h"
#include "platform/core/engine.h"
#include "platform/core/file_read.h"
#include "platform/core/json_file.h"
#include "platform/core/math.h"

namespace gw {

namespace {

// Half the length of the cross product of two edges: legs of 3 and 4 at a right angle give 12, so
// an area of 6. Indices are used unchecked here; AddPrimitive has already refused those out of
// range.
float SurfaceArea(const MeshData& m) {
    float area = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                        c = m.vertices[m.indices[i + 2]].position;
        area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    return area;
}

// Averages the surfaces' colours by area, apart for tinted and untinted ones. Both sums are
// divided by the same total, so together they make the mean colour: 3 units of untinted white and
// 1 of tinted white give 0.75 fixed and 0.25 tinted. Far surfaces are not counted.
void SetProxyColours(MeshFile& file) {
    glm::vec3 fixed(0), tinted(0);
    float total = 0;
    for (const MeshSurface& s : file.surfaces) {
        const float area = SurfaceArea(s.mesh);
        (s.tint ? tinted : fixed) += glm::vec3(s.color) * area;
        total += area;
    }
    if (total <= 0) return;  // degenerate: the proxy keeps the renderer's colour
    file.proxyFixed = fixed / total;
    file.proxyTinted = tinted / total;
}

constexpr size_t kMaxFileBytes = 32u << 20;
// Counts the vertices of all primitives read from one file together, the far copy's included.
constexpr size_t kMaxVertices = 1u << 20;
// Nodes read, counting a node once for each parent that names it: nodes that share children
// double the walk at every level, within any bound on the depth.
constexpr size_t kMaxNodeVisits = 1u << 16;
// glTF's own bound on a buffer view's stride.
constexpr size_t kMaxStride = 252;

// The file's buffers and images are never read from disk by tinygltf: everything a mesh needs is
// embedded, and textures are loaded by whoever draws them, from the data folder.
bool NoFileExists(const std::string&, void*) { return false; }
std::string SamePath(const std::string& path, void*) { return path; }
// The message lands in the error text that LoadMeshFile returns.
bool NoRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "'" + path + "' is outside the mesh file (buffers must be embedded)\n";
    return false;
}
bool NoWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }
// Reports success without decoding, so a mesh with textures still loads; ReadMaterial needs only
// the image's uri.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

// `relative` resolved against `folder` (both inside the data folder), or empty when it leaves it.
std::string ResolveInside(const std::string& folder, const std::string& relative) {
    // Besides absolute paths this refuses backslashes and colons, which rules out drive letters
    // and URIs with a scheme.
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string::npos ||
        relative.find(':') != std::string::npos)
        return {};
    std::vector<std::string> parts;
    // Appends a path to parts one piece at a time and fails as soon as ".." would climb above the
    // data folder. From "models/props", "../textures/wood.png" gives "models/textures/wood.png",
    // while "../../../wood.png" fails at its third "..".
    auto push = [&](const std::string& path) {
        std::stringstream in(path);
        for (std::string part; std::getline(in, part, '/');) {
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                if (parts.empty()) return false;
                parts.pop_back();
            } else {
                parts.push_back(part);
            }
        }
        return true;
    };
    // The folder has to go first, since the leading ".." of the relative path take pieces away
    // from it.
    if (!push(folder) || !push(relative) || parts.empty()) return {};
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

// The JSON chunk of a .glb file: the first chunk, after the 12-byte header and its own 8 bytes;
// what a broken header claims is cut to the file.
std::string_view GlbJsonChunk(const std::string& bytes) {
    // 20 bytes are the header and the chunk's own 8, so a shorter file has no JSON to look at. The
    // substr below shortens a length that runs past the end.
    if (bytes.size() < 20) return {};
    uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 12, 4);
    return std::string_view(bytes).substr(20, length);
}

// Stricter than ResolveInside: two dots in a row are refused wherever they stand, even inside a
// name.
bool IsDataPath(const std::string& path) {
    return !path.empty() && path.front() != '/' && path.find("..") == std::string::npos &&
           path.find('\\') == std::string::npos;
}

// Integers refuses float components, for accessors whose values are used as indices.
enum class Numbers { Any, Integers };

// Reads accessor `index` as `components` floats (or integers) per element. Every float is finite.
Result<std::vector<double>> ReadAccessor(const tinygltf::Model& model, int index, int components,
                                         Numbers numbers = Numbers::Any) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size())) return Error{"an accessor index is out of range"};
    const tinygltf::Accessor& a = model.accessors[index];
    // The callers divide the result's size by the component count, so an accessor of another shape
    // must not get through.
    if (tinygltf::GetNumComponentsInType(a.type) != components) return Error{"an accessor has the wrong type"};
    // A float index would be cast: NaN is undefined, 4294967296.0 becomes 0.
    if (numbers == Numbers::Integers && a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT)
        return Error{"accessor " + std::to_string(index) + " holds indices as floats (they must be unsigned integers)"};
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(model.bufferViews.size()))
        return Error{"an accessor has no buffer view (sparse accessors are not read)"};
    const tinygltf::BufferView& view = model.bufferViews[a.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return Error{"a buffer index is out of range"};
    const std::vector<unsigned char>& data = model.buffers[view.buffer].data;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (size <= 0) return Error{"an accessor has an unknown component type"};
    const size_t element = static_cast<size_t>(size) * components;
    // A stride of 0 means the elements are packed: three floats then follow each other every 12
    // bytes.
    const size_t stride = view.byteStride ? view.byteStride : element;
    if (stride < element || stride > kMaxStride) return Error{"a buffer view's stride does not fit its accessor"};
    // Four times the vertex cap, which leaves room for index lists, as these may name a vertex
    // many times.
    if (a.count > kMaxVertices * 4) return Error{"an accessor is too large"};
    // Offsets come from the file and may be near 2^64: each is compared with what is left, so no
    // sum can wrap. count and stride are bounded above, so their product cannot.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
        return Error{"a buffer view reaches past its buffer"};
    // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes at
    // stride 16 take 16 * 2 + 12 = 44 bytes. The test for a count above 0 keeps count - 1 from
    // wrapping.
    if (a.byteOffset > view.byteLength ||
        (a.count > 0 && stride * (a.count - 1) + element > view.byteLength - a.byteOffset))
        return Error{"an accessor reaches past its buffer"};
    const size_t start = view.byteOffset + a.byteOffset;
    std::vector<double> out;
    out.reserve(a.count * components);
    for (size_t i = 0; i < a.count; ++i) {
        // Values are copied out with memcpy because the file's offsets need not be aligned for
        // their type.
        const unsigned char* p = data.data() + start + stride * i;
        for (int c = 0; c < components; ++c, p += size) {
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                    float f;
                    std::memcpy(&f, p, 4);
                    if (!std::isfinite(f))
                        return Error{"accessor " + std::to_string(index) + " holds a value that is not a finite number"};
                    out.push_back(f);
                    break;
                }
                // A double holds every 32-bit integer exactly, so indices survive the trip through
                // the result vector.
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { uint32_t v; std::memcpy(&v, p, 4); out.push_back(v); break; }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { uint16_t v; std::memcpy(&v, p, 2); out.push_back(v); break; }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out.push_back(*p); break;
                // Signed bytes and shorts end here.
                default: return Error{"an accessor has a component type this reader does not take"};
            }
        }
    }
    return out;
}

glm::mat4 NodeMatrix(const tinygltf::Node& node) {
    // A full matrix wins over separate translation, rotation and scale. glTF stores it by columns,
    // as glm does, so the numbers are copied in order.
    if (node.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[i]);
        return m;
    }
    // Multiplied as translation, rotation, scale, so a point is scaled first and moved last: (1,
    // 0, 0) with scale 2 and translation (5, 0, 0) ends at (7, 0, 0).
    glm::mat4 m(1);
    if (node.translation.size() == 3)
        m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    // glTF stores w last, while glm's constructor takes it first.
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// Collects surfaces, bounds and running totals while it walks the model. It keeps a reference to
// the model, which has to outlive it.
class Reader {
public:
    Reader(const tinygltf::Model& model, std::string folder) : model_(model), folder_(std::move(folder)) {}

    // Adds one primitive as one surface. The surface is stored only at the end, when every check
    // has passed.
    Status AddPrimitive(const tinygltf::Primitive& prim, const glm::mat4& transform) {
        // -1 is tinygltf's value for a mode that was not set; glTF's default is triangles.
        if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) return Error{"only triangle lists are read"};
        auto pos = prim.attributes.find("POSITION");
        if (pos == prim.attributes.end()) return Error{"a primitive has no POSITION"};
        auto positions = ReadAccessor(model_, pos->second, 3);
        if (!positions.ok()) return Error{positions.error()};
        const size_t n = positions->size() / 3;
        // Tested before the normals, texture coordinates and indices are read, so a file over the
        // cap stops early.
        if (vertices_ + n > kMaxVertices) return Error{"more than " + std::to_string(kMaxVertices) + " vertices"};
        vertices_ += n;
        std::vector<double> normals, uvs, indices;
        if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end()) {
            auto r = ReadAccessor(model_, it->second, 3);
            // The counts must match because the loop below reads all attributes with the same
            // vertex index.
            if (!r.ok() || r->size() != n * 3) return Error{r.ok() ? "NORMAL and POSITION differ in count" : r.error()};
            normals = std::move(*r);
        }
        if (auto it = prim.attributes.find("TEXCOORD_0"); it != prim.attributes.end()) {
            auto r = ReadAccessor(model_, it->second, 2);
            if (!r.ok() || r->size() != n * 2) return Error{r.ok() ? "TEXCOORD_0 and POSITION differ in count" : r.error()};
            uvs = std::move(*r);
        }
        if (prim.indices >= 0) {
            auto r = ReadAccessor(model_, prim.indices, 1, Numbers::Integers);
            if (!r.ok()) return Error{r.error()};
            indices = std::move(*r);
        } else {
            // Without an index list the vertices form triangles in their stored order: 0, 1, 2,
            // then 3, 4, 5.
            for (size_t i = 0; i < n; ++i) indices.push_back(static_cast<double>(i));
        }
        if (indices.size() % 3) return Error{"an index list is not whole triangles"};

        MeshSurface s;
        if (Status m = ReadMaterial(prim.material, s); !m) return m;
        // The inverse transpose keeps normals at right angles to a surface that is scaled
        // unevenly: at scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0) before it is
        // normalized.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
        // A negative determinant, as from scale (-1, 1, 1), turns triangles inside out. Swapping
        // two corners below makes them face outwards again.
        const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
        s.mesh.vertices.resize(n);
        for (size_t i = 0; i < n; ++i) {
            MeshVertex& v = s.mesh.vertices[i];
            v.position = glm::vec3(transform * glm::vec4(positions->at(3 * i), positions->at(3 * i + 1), positions->at(3 * i + 2), 1));
            if (!normals.empty())
                v.normal = glm::normalize(normalMatrix * glm::vec3(normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]));
            if (!uvs.empty()) v.uv = glm::vec2(uvs[2 * i], uvs[2 * i + 1]);
            // Finite coordinates can still overflow through a node's scale.
            if (!IsFinite(v.position)) return Error{"a vertex is not finite once its node is placed"};
        }
        for (size_t t = 0; t < indices.size(); t += 3) {
            uint32_t a = static_cast<uint32_t>(indices[t]), b = static_cast<uint32_t>(indices[t + 1]),
                     c = static_cast<uint32_t>(indices[t + 2]);
            // FaceNormals and SurfaceArea index the vertices without a check, so nothing out of
            // range may be stored.
            if (a >= n || b >= n || c >= n) return Error{"an index is out of range"};
            if (mirrored) std::swap(b, c);
            s.mesh.indices.insert(s.mesh.indices.end(), {a, b, c});
        }
        // Has to follow the swap for mirrored nodes, since the normals are taken from the corner
        // order.
        if (normals.empty()) FaceNormals(s.mesh);
        for (const MeshVertex& v : s.mesh.vertices) {
            if (far_) break;  // the far copy lies within the shape it stands for
            // The box starts at the first vertex, not at the origin, which might lie outside the
            // shape.
            if (!bounded_) boundsMin_ = boundsMax_ = v.position;
            bounded_ = true;
            boundsMin_ = glm::min(boundsMin_, v.position);
            boundsMax_ = glm::max(boundsMax_, v.position);
        }
        (far_ ? file_.farSurfaces : file_.surfaces).push_back(std::move(s));
        return {};
    }

    // The coarse copy's node: read like the scene's, into the far surfaces, inside the same caps.
    Status AddFarNode(int index) {
        // While set, surfaces go to farSurfaces and leave the bounds alone. It is cleared on
        // failure too, as AddNode returns its errors.
        far_ = true;
        Status s = AddNode(index, glm::mat4(1), 0);
        far_ = false;
        return s;
    }

    // Adds a node's primitives and then its children, passing the combined transform down. A node
    // that names itself as a descendant ends at the depth limit.
    Status AddNode(int index, const glm::mat4& parent, int depth) {
        if (index < 0 || index >= static_cast<int>(model_.nodes.size())) return Error{"a node index is out of range"};
        if (depth > 64) return Error{"nodes are nested too deep"};
        if (++nodeVisits_ > kMaxNodeVisits)
            return Error{"more than " + std::to_string(kMaxNodeVisits) + " nodes placed (nodes that share children?)"};
        const tinygltf::Node& node = model_.nodes[index];
        const glm::mat4 transform = parent * NodeMatrix(node);
        if (node.mesh >= 0) {
            if (node.mesh >= static_cast<int>(model_.meshes.size())) return Error{"a mesh index is out of range"};
            for (const tinygltf::Primitive& p : model_.meshes[node.mesh].primitives)
                if (Status s = AddPrimitive(p, transform); !s) return s;
        }
        for (int child : node.children)
            if (Status s = AddNode(child, transform, depth + 1); !s) return s;
        return {};
    }

    // Moves the file out, so it is called once, after the last node.
    MeshFile Take() {
        file_.boundsMin = boundsMin_;
        file_.boundsMax = boundsMax_;
        return std::move(file_);
    }

private:
    Status ReadMaterial(int index, MeshSurface& s) const {
        // A primitive without a material keeps MeshSurface's defaults.
        if (index < 0) return {};
        if (index >= static_cast<int>(model_.materials.size())) return Error{"a material index is out of range"};
        const tinygltf::Material& m = model_.materials[index];
        const auto& factor = m.pbrMetallicRoughness.baseColorFactor;
        if (factor.size() == 4) s.color = glm::vec4(factor[0], factor[1], factor[2], factor[3]);
        // A tint that is not a boolean is ignored, not reported as an error.
        if (m.extras.IsObject() && m.extras.Has("tint") && m.extras.Get("tint").IsBool())
            s.tint = m.extras.Get("tint").Get<bool>();
        const int texture = m.pbrMetallicRoughness.baseColorTexture.index;
        if (texture < 0) return {};
        if (texture >= static_cast<int>(model_.textures.size())) return Error{"a texture index is out of range"};
        const int image = model_.textures[texture].source;
        if (image < 0 || image >= static_cast<int>(model_.images.size())) return Error{"an image index is out of range"};
        const std::string& uri = model_.images[image].uri;
        // An image held in a buffer view has no uri, so it gives an empty path and is refused
        // below: textures must be files of their own.
        s.texture = ResolveInside(folder_, uri);
        if (s.texture.empty()) return Error{"texture '" + uri + "' is not inside the data folder"};
        return {};
    }

    // Gives each triangle its own three vertices, so that neighbours can have different normals
    // and edges look sharp: a cube of 8 vertices and 12 triangles becomes 36 vertices.
    static void FaceNormals(MeshData& mesh) {
        MeshData flat;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            MeshVertex a = mesh.vertices[mesh.indices[t]], b = mesh.vertices[mesh.indices[t + 1]],
                       c = mesh.vertices[mesh.indices[t + 2]];
            glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle without area has no direction, and normalizing it would give NaN; it gets
            // the up vector instead.
            n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
            for (MeshVertex* v : {&a, &b, &c}) {
                v->normal = n;
                flat.indices.push_back(static_cast<uint32_t>(flat.vertices.size()));
                flat.vertices.push_back(*v);
            }
        }
        mesh = std::move(flat);
    }

    const tinygltf::Model& model_;
    std::string folder_;
    MeshFile file_;
    size_t vertices_ = 0;
    size_t nodeVisits_ = 0;
    bool bounded_ = false;
    bool far_ = false;
    glm::vec3 boundsMin_{0}, boundsMax_{0};
};

}  // namespace

Result<MeshFile> LoadMeshFile(const std::string& dataRoot, const std::string& path) {
    const std::string where = "mesh '" + path + "': ";
    if (!IsDataPath(path)) return Error{where + "not a path inside the data folder"};
    auto read = ReadRegularFile(dataRoot + "/" + path, kMaxFileBytes);
    if (!read.ok()) return Error{where + read.error()};
    const std::string& bytes = *read;
    // A binary file starts with these four bytes; anything else is parsed as JSON text.
    const bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
    // tinygltf reads nested values recursively: the depth is refused on the text first.
    const std::string_view json = binary ? GlbJsonChunk(bytes) : std::string_view(bytes);
    if (FindJsonNestingPast(json, kMaxJsonDepth) != std::string_view::npos)
        return Error{where + "arrays and objects nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&NoFileExists, &SamePath, &NoRead, &NoWrite, nullptr});
    loader.SetImageLoader(&SkipImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    bool ok = false;
    // An exception from the parser becomes an ordinary load error, so callers handle a single kind
    // of failure.
    try {
        ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  static_cast<unsigned>(bytes.size()), "")
                    : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), static_cast<unsigned>(bytes.size()), "");
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        return Error{where + (err.empty() ? "not a glTF file" : err)};
    }
    const size_t slash = path.rfind('/');
    // Texture paths are relative to the mesh's own folder: "models/props/crate.gltf" gives
    // "models/props", and a file at the top gives an empty folder.
    Reader reader(model, slash == std::string::npos ? "" : path.substr(0, slash));
    // A file that names no default scene uses its first one.
    const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    auto readScene = [&]() -> Status {
        if (scene < static_cast<int>(model.scenes.size())) {
            for (int node : model.scenes[scene].nodes)
                if (Status s = reader.AddNode(node, glm::mat4(1), 0); !s) return s;
            return {};
        }
        for (const tinygltf::Mesh& mesh : model.meshes)  // no scene: every mesh as it is
            for (const tinygltf::Primitive& p : mesh.primitives)
                if (Status s = reader.AddPrimitive(p, glm::mat4(1)); !s) return s;
        return {};
    };
    auto readFar = [&]() -> Status {
        // The far copy is optional; a file without the entry loads with no far surfaces.
        if (!model.extras.IsObject() || !model.extras.Has("far")) return {};
        const tinygltf::Value& far = model.extras.Get("far");
        if (!far.IsInt()) return Error{"extras 'far' is not a node index"};
        return reader.AddFarNode(far.Get<int>());
    };
    if (Status s = readScene(); !s) return Error{where + s.error()};
    if (Status s = readFar(); !s) return Error{where + s.error()};
    MeshFile file = reader.Take();
    // A far copy alone is not enough: the scene itself has to yield a surface.
    if (file.surfaces.empty()) return Error{where + "holds no triangles"};
    SetProxyColours(file);
    if (model.extras.IsObject() && model.extras.Has("shadow") && model.extras.Get("shadow").IsString())
        file.shadowProxy = model.extras.Get("shadow").Get<std::string>();
    return file;
}

// Loads a path on its first request and answers from files_ afterwards. A failure is kept as well,
// so a broken file is read once and gives the same error each time.
const Result<std::shared_ptr<const MeshFile>>& MeshLibrary::Get(const std::string& path) {
    auto it = files_.find(path);
    if (it != files_.end()) return it->second;
    auto loaded = LoadMeshFile(engine_.dataRoot, path);
    Result<std::shared_ptr<const MeshFile>> entry =
        loaded.ok() ? Result<std::shared_ptr<const MeshFile>>(std::make_shared<const MeshFile>(std::move(*loaded)))
                    : Result<std::shared_ptr<const MeshFile>>(Error{loaded.error()});
    return files_.emplace(path, std::move(entry)).first->second;
}

// A file that does not exist counts as fine; one that exists but does not load is an error. A path
// that IsDataPath refuses goes on to Get, which returns the error for it.
Status MeshLibrary::CheckPresent(const std::string& path) {
    std::error_code ec;
    if (IsDataPath(path) && !std::filesystem::exists(std::filesystem::path(engine_.dataRoot) / path, ec)) return {};
    if (const auto& file = Get(path); !file.ok()) return Error{file.error()};
    return {};
}

}  // namespace gw
