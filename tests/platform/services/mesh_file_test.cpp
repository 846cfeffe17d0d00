#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/mesh_file.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// Packs three bytes at a time into a 24-bit number and writes it as four 6-bit digits. Bytes
// missing at the end count as zero and their digits become '=': the single byte 0x4D gives
// 0x4D0000, digits 19 and 16, so "TQ==". Empty input gives an empty string.
std::string Base64(const std::vector<unsigned char>& in) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        const unsigned v = in[i] << 16 | (i + 1 < in.size() ? in[i + 1] << 8 : 0) | (i + 2 < in.size() ? in[i + 2] : 0);
        out += k[v >> 18 & 63];
        out += k[v >> 12 & 63];
        out += i + 1 < in.size() ? k[v >> 6 & 63] : '=';
        out += i + 2 < in.size() ? k[v & 63] : '=';
    }
    return out;
}

// Copies the values' raw bytes to the end of the blob, so T has to be trivially copyable. The
// bytes keep the host's order, and glTF buffers are little-endian, so the host has to be as well.
template <class T>
void Append(std::vector<unsigned char>& blob, const std::vector<T>& values) {
    // An offset and not a pointer, because the resize may move the buffer.
    const size_t at = blob.size();
    blob.resize(at + values.size() * sizeof(T));
    std::memcpy(blob.data() + at, values.data(), values.size() * sizeof(T));
}

// One triangle (two surfaces: a tinted, textured one and a plain one) in a node that is moved and
// mirrored, written as a glTF file with its buffer embedded.
nlohmann::json Triangle() {
    // The four pieces lie end to end at offsets 0, 36, 72 and 96. The bufferViews below repeat
    // these numbers by hand, so a list that changes length here needs its view and the later
    // offsets changed too.
    std::vector<unsigned char> blob;
    Append(blob, std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0});  // positions, 36 bytes
    Append(blob, std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1});  // normals, 36 bytes
    Append(blob, std::vector<float>{0, 0, 1, 0, 0, 1});           // uvs, 24 bytes
    // The fourth value only brings the blob to 104 bytes, a multiple of four. The view covers 6
    // bytes and the accessor counts 3, so it lies outside both.
    Append(blob, std::vector<uint16_t>{0, 1, 2, 0});              // indices (+ padding), 8 bytes
    using nlohmann::json;
    // nlohmann turns a braced list into an object when its items are all pairs that start with a
    // string. Lists of objects therefore go through json::array, which settles the type.
    return json{
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", json::array({{{"nodes", {0}}}})},
        {"nodes", json::array({{{"mesh", 0}, {"translation", {0, 2, 0}}, {"scale", {-1, 1, 1}}}})},
        {"meshes", json::array({{{"primitives", json::array({
                                   {{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}}}, {"indices", 3}, {"material", 0}},
                                   {{"attributes", {{"POSITION", 0}}}, {"indices", 3}, {"material", 1}}})}}})},
        {"materials", json::array({{{"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 1}}, {"baseColorTexture", {{"index", 0}}}}},
                                    {"extras", {{"tint", true}}}},
                                   {{"pbrMetallicRoughness", {{"baseColorFactor", {0.2, 0.3, 0.4, 1}}}}}})},
        {"textures", json::array({{{"source", 0}}})},
        {"images", json::array({{{"uri", "../textures/paint.png"}}})},
        {"accessors", json::array({{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
                                   {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
                                   {{"bufferView", 2}, {"componentType", 5126}, {"count", 3}, {"type", "VEC2"}},
                                   {{"bufferView", 3}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}})},
        {"bufferViews", json::array({{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
                                     {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 36}},
                                     {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 24}},
                                     {{"buffer", 0}, {"byteOffset", 96}, {"byteLength", 6}}})},
        {"buffers", json::array({{{"byteLength", blob.size()},
                                  {"uri", "data:application/octet-stream;base64," + Base64(blob)}}})},
    };
}

struct MeshFileTest : ::testing::Test {
    // The test's name is part of the folder, so differently named tests do not share files. It can
    // be asked for in an initialiser because gtest builds the fixture anew for each running test.
    fs::path root = fs::temp_directory_path() / ("gw_mesh_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(root / "meshes"); }
    void TearDown() override { fs::remove_all(root); }
    // Opening a stream creates no folders, so the path has to lie in the root or in meshes. The
    // temporary stream closes at the end of the statement, which puts the text on disk before a
    // load follows.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    // One edit of a good triangle file each: the file is refused, with a message naming it and the fault.
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
        const char* message;
    };
    template <size_t N>
    void ExpectRefused(const Case (&cases)[N]) {
        for (const Case& c : cases) {
            nlohmann::json j = Triangle();
            c.edit(j);
            Write("meshes/bad.gltf", j.dump());
            auto file = LoadMeshFile(root.string(), "meshes/bad.gltf");
            ASSERT_FALSE(file.ok()) << c.name;
            EXPECT_NE(file.error().find("mesh 'meshes/bad.gltf': "), std::string::npos) << c.name << ": " << file.error();
            EXPECT_NE(file.error().find(c.message), std::string::npos) << c.name << ": " << file.error();
        }
    }
};

TEST_F(MeshFileTest, ReadsSurfacesMaterialsAndNodePlacement) {
    Write("meshes/tri.gltf", Triangle().dump());
    auto file = LoadMeshFile(root.string(), "meshes/tri.gltf");
    ASSERT_TRUE(file.ok()) << file.error();
    ASSERT_EQ(file->surfaces.size(), 2u);
    const MeshSurface& painted = file->surfaces[0];
    EXPECT_TRUE(painted.tint);
    // The file sits in meshes and names "../textures/paint.png": one step up reaches the root, and
    // the result is relative to that root.
    EXPECT_EQ(painted.texture, "textures/paint.png") << "resolved against the file's folder";
    EXPECT_FALSE(file->surfaces[1].tint);
    EXPECT_EQ(file->surfaces[1].color, glm::vec4(0.2f, 0.3f, 0.4f, 1));
    ASSERT_EQ(painted.mesh.vertices.size(), 3u);
    // Moved up by 2 and mirrored in x: the corner at x = 1 lands at x = -1, and the winding is
    // turned round so the face still points the way its normal does.
    EXPECT_EQ(painted.mesh.vertices[1].position, glm::vec3(-1, 2, 0));
    EXPECT_EQ(painted.mesh.vertices[2].uv, glm::vec2(0, 1));
    const auto& v = painted.mesh.vertices;
    const auto& i = painted.mesh.indices;
    // Mirroring alone leaves the corners (0, 2, 0), (-1, 2, 0), (0, 3, 0), whose cross product is
    // (0, 0, -1), against the normal (0, 0, 1). Going through the indices matters, since the
    // vertices keep their file order and only the indices show the turned winding.
    const glm::vec3 n = glm::cross(v[i[1]].position - v[i[0]].position, v[i[2]].position - v[i[0]].position);
    EXPECT_GT(glm::dot(n, v[0].normal), 0);
    // A surface without normals gets its faces' own.
    EXPECT_NEAR(glm::length(file->surfaces[1].mesh.vertices[0].normal), 1, 1e-5f);
    // The box is that of the placed vertices: x runs from -1 to 0, and y from 0 + 2 to 1 + 2.
    EXPECT_EQ(file->boundsMin, glm::vec3(-1, 2, 0));
    EXPECT_EQ(file->boundsMax, glm::vec3(0, 3, 0));
}

// The far copy is a node outside the scene, named by the root's extras: read with its placement
// into its own surfaces, leaving the drawn surfaces and the bounds alone.
TEST_F(MeshFileTest, ReadsTheFarCopyBesideTheSurfaces) {
    nlohmann::json doc = Triangle();
    // This becomes node 1. The scene still lists only node 0, so nothing draws it. It shares mesh
    // 0 but is neither mirrored nor raised, which tells its vertices from the drawn ones.
    doc["nodes"].push_back({{"mesh", 0}, {"translation", {0, 0, 5}}});
    doc["extras"] = {{"shadow", "box"}, {"far", 1}};
    Write("meshes/far.gltf", doc.dump());
    auto file = LoadMeshFile(root.string(), "meshes/far.gltf");
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_EQ(file->shadowProxy, "box");
    EXPECT_EQ(file->surfaces.size(), 2u);
    ASSERT_EQ(file->farSurfaces.size(), 2u);
    EXPECT_TRUE(file->farSurfaces[0].tint);
    EXPECT_EQ(file->farSurfaces[0].mesh.vertices[1].position, glm::vec3(1, 0, 5));
    // Counting the far copy would have stretched the maximum to (1, 3, 5).
    EXPECT_EQ(file->boundsMax, glm::vec3(0, 3, 0)) << "the far copy does not widen the bounds";

    // With two nodes in the document, 7 is past the end. The string "1" fails for its type,
    // although node 1 exists.
    for (const auto& [far, message] : {std::pair<nlohmann::json, std::string>{7, "a node index is out of range"},
                                       {"1", "extras 'far' is not a node index"}}) {
        doc["extras"]["far"] = far;
        Write("meshes/bad_far.gltf", doc.dump());
        EXPECT_NE(LoadMeshFile(root.string(), "meshes/bad_far.gltf").error().find(message), std::string::npos) << far;
    }
}

TEST_F(MeshFileTest, RefusesWhatReachesOutsideTheDataFolderOrDoesNotHold) {
    const Case cases[] = {
        {"external buffer", [](nlohmann::json& j) { j["buffers"][0]["uri"] = "../../secret.bin"; }, "secret.bin"},
        {"texture outside", [](nlohmann::json& j) { j["images"][0]["uri"] = "../../../etc/passwd.png"; }, "not inside the data folder"},
        {"index out of range",
         [](nlohmann::json& j) {
             j["accessors"][0]["count"] = 2;
             j["meshes"][0]["primitives"][0]["attributes"] = {{"POSITION", 0}};
         },
         "index is out of range"},
        {"view past buffer", [](nlohmann::json& j) { j["bufferViews"][2]["byteLength"] = 4; }, "reaches past"},
        {"no position", [](nlohmann::json& j) { j["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); }, "no POSITION"},
        {"lines", [](nlohmann::json& j) { j["meshes"][0]["primitives"][0]["mode"] = 1; }, "triangle lists"},
    };
    ExpectRefused(cases);
    Write("meshes/text.gltf", "not json at all");
    EXPECT_FALSE(LoadMeshFile(root.string(), "meshes/text.gltf").ok());
    EXPECT_NE(LoadMeshFile(root.string(), "../outside.gltf").error().find("not a path inside the data folder"), std::string::npos);
    EXPECT_NE(LoadMeshFile(root.string(), "meshes/missing.gltf").error().find("cannot be read"), std::string::npos);
}

// Numbers the file controls, each refused before it is used: offsets near 2^64 (whose sums wrap),
// strides that overlap elements, indices stored as floats (cast, NaN is undefined), a placement
// that overflows a vertex, and a node graph that shares children (a walk doubled at every level).
TEST_F(MeshFileTest, RefusesOffsetsStridesIndicesAndNodeGraphsPastTheirLimits) {
    const uint64_t nearTop = UINT64_MAX - 15;
    const Case cases[] = {
        {"accessor offset", [&](nlohmann::json& j) { j["accessors"][0]["byteOffset"] = nearTop; }, "an accessor reaches past its buffer"},
        {"view offset", [&](nlohmann::json& j) { j["bufferViews"][0]["byteOffset"] = nearTop; }, "a buffer view reaches past its buffer"},
        {"view length", [&](nlohmann::json& j) { j["bufferViews"][0]["byteLength"] = nearTop; }, "a buffer view reaches past its buffer"},
        {"accessor one byte past its view", [](nlohmann::json& j) { j["accessors"][0]["byteOffset"] = 4; }, "an accessor reaches past its buffer"},
        {"overlapping stride", [](nlohmann::json& j) { j["bufferViews"][0]["byteStride"] = 8; }, "stride does not fit"},
        {"float indices", [](nlohmann::json& j) { j["accessors"][3]["componentType"] = 5126; }, "accessor 3 holds indices as floats"},
        {"scale past float", [](nlohmann::json& j) { j["nodes"][0]["scale"] = {1e39, 1, 1}; }, "not finite once its node is placed"},
        {"shared children",
         [](nlohmann::json& j) {
             for (int i = 1; i <= 40; ++i) j["nodes"].push_back({{"children", {i + 1, i + 1}}});
             j["nodes"].push_back(nlohmann::json::object());
             j["nodes"][0]["children"] = {1};
         },
         "more than 65536 nodes placed"},
    };
    ExpectRefused(cases);
    // The same graph one level short of the budget is read: the bound is on the walk, not the sharing.
    nlohmann::json shared = Triangle();
    for (int i = 1; i <= 14; ++i) shared["nodes"].push_back({{"children", {i + 1, i + 1}}});
    shared["nodes"].push_back(nlohmann::json::object());
    shared["nodes"][0]["children"] = {1};
    Write("meshes/shared.gltf", shared.dump());
    EXPECT_TRUE(LoadMeshFile(root.string(), "meshes/shared.gltf").ok());
}

// tinygltf reads nested values recursively: the depth is refused on the text first, in a .gltf and
// in a .glb's JSON chunk alike; the same files without the deep value load.
TEST_F(MeshFileTest, RefusesJsonNestedPastTheLimitInTextAndBinaryFiles) {
    auto glb = [](const std::string& json) {
        std::string chunk = json;
        while (chunk.size() % 4) chunk += ' ';
        auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
        return "glTF" + u32(2) + u32(static_cast<uint32_t>(12 + 8 + chunk.size())) + u32(static_cast<uint32_t>(chunk.size())) +
               "JSON" + chunk;
    };
    for (int depth : {500, 600}) {
        nlohmann::json j = Triangle();
        std::string text = j.dump();
        text.insert(text.size() - 1, ",\"extras\":{\"deep\":" + std::string(depth, '[') + std::string(depth, ']') + "}");
        Write("meshes/deep.gltf", text);
        Write("meshes/deep.glb", glb(text));
        for (const char* path : {"meshes/deep.gltf", "meshes/deep.glb"}) {
            auto file = LoadMeshFile(root.string(), path);
            if (depth < 512) {
                EXPECT_TRUE(file.ok()) << path << ": " << file.error();
            } else {
                ASSERT_FALSE(file.ok()) << path;
                EXPECT_EQ(file.error(), "mesh '" + std::string(path) + "': arrays and objects nested deeper than 512 levels");
            }
        }
    }
}

// Every mesh file the game's prefabs and scenes name loads, with unit normals, and its textures
// exist: a regenerated or renamed part cannot leave a machine half drawn. A far copy has fewer
// triangles than the part and stays inside it.
TEST(GameMeshFiles, EveryReferencedMeshLoadsWithNormalsAndItsTextures) {
    const fs::path data = fs::path(GW_SOURCE_DIR) / "data";
    std::set<std::string> named;
    // Works on the raw text, so a path counts under whatever key it stands. The group captures it
    // without its quotes, and the set keeps one entry for a part used in many places.
    const std::regex mesh("\"(meshes/[^\"]+\\.gltf)\"");
    for (const char* folder : {"prefabs", "scenes"})
        for (const auto& entry : fs::recursive_directory_iterator(data / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The regex iterator refers back into the text and the regex, so both have to be named
            // objects that outlive the loop.
            for (std::sregex_iterator it(text.begin(), text.end(), mesh), end; it != end; ++it) named.insert((*it)[1]);
        }
    // Without a floor, a moved folder layout or changed path style could leave the set empty and
    // the loop below would pass without checking anything.
    ASSERT_GT(named.size(), 40u) << "the machines' parts are mesh files";
    int withFar = 0;
    for (const std::string& path : named) {
        auto file = LoadMeshFile(data.string(), path);
        ASSERT_TRUE(file.ok()) << file.error();
        for (const MeshSurface& s : file->surfaces) {
            if (!s.texture.empty()) {
                EXPECT_TRUE(fs::is_regular_file(data / s.texture)) << path << ": " << s.texture;
            }
            for (const MeshVertex& v : s.mesh.vertices) ASSERT_NEAR(glm::length(v.normal), 1, 1e-3f) << path;
        }
        if (file->farSurfaces.empty()) continue;
        // Surfaces are triangle lists with three indices to a triangle, so comparing index totals
        // compares triangle counts.
        size_t near = 0, far = 0;
        for (const MeshSurface& s : file->surfaces) near += s.mesh.indices.size();
        for (const MeshSurface& s : file->farSurfaces) {
            far += s.mesh.indices.size();
            for (const MeshVertex& v : s.mesh.vertices) {
                // The small slack allows for rounding, as the far copy's vertices go through a
                // placement of their own.
                ASSERT_TRUE(glm::all(glm::greaterThanEqual(v.position, file->boundsMin - 1e-4f)) &&
                            glm::all(glm::lessThanEqual(v.position, file->boundsMax + 1e-4f))) << path;
                ASSERT_NEAR(glm::length(v.normal), 1, 1e-3f) << path;
            }
        }
        EXPECT_LT(far, near) << path;
        ++withFar;
    }
    // Parts without a far copy skip the checks above, so this makes sure that enough of them were
    // really compared.
    EXPECT_GT(withFar, 40) << "the detailed parts bring far copies";
}

}  // namespace
}  // namespace gw
