#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_detail.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/system.h"
#include "platform/services/mesh_file.h"

namespace gw {
namespace {

// A camera at the origin looking along +z into a 900x480 viewport, and one mesh placed so that
// its bounds are `pixels` across on screen (worked out here from the field of view, not by the
// renderer's own sums); the frame the engine then hands the null backend says what is drawn.
struct MeshDetailTest : ::testing::Test {
    Engine engine;
    NullBackend* backend = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        engine.dataRoot = std::string(GW_SOURCE_DIR) + "/data";
        RenderSystem& render = engine.System<RenderSystem>();
        auto b = std::make_unique<NullBackend>();
        backend = b.get();
        render.SetBackend(std::move(b));
        render.SetViewport({900, 480});
        SceneObject& eye = engine.CreateObject("Eye");
        eye.tag = "MainCamera";
        camera = eye.AddComponent<Camera>();
        camera->fov = 50;
        camera->farClip = 5000;
    }

    struct Drawn {
        MeshDetail detail = MeshDetail::Full;
        MeshDetail shadow = MeshDetail::Full;
        float pixels = 0;
        glm::vec4 proxyColor{0};
    };

    Drawn DrawAt(const std::string& mesh, float pixels, float scale = 1, glm::vec4 color = glm::vec4(1)) {
        // Across a unit primitive's corners: the cube's diagonal, the cylinder's (radius 0.5, height 2).
        glm::vec3 center(0);
        float across = mesh == "box" ? std::sqrt(3.0f) : std::sqrt(5.0f);
        if (!IsPrimitiveMesh(mesh)) {
            const auto& file = engine.System<MeshLibrary>().Get(mesh);
            EXPECT_TRUE(file.ok()) << file.error();
            if (!file.ok()) return {};
            center = (file.value()->boundsMin + file.value()->boundsMax) * 0.5f;
            across = glm::length(file.value()->boundsMax - file.value()->boundsMin);
        }
        across *= scale;
        const float distance = across * 240 / std::tan(glm::radians(camera->fov) * 0.5f) / pixels;
        SceneObject& o = engine.CreateObject("Part");
        o.node().SetPosition(glm::vec3(0, 0, distance) - center * scale);
        o.node().SetLocalScale(glm::vec3(scale));
        auto* r = o.AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->color = color;
        engine.Step(1.0f / 60);
        Drawn drawn;
        const RenderFrame& frame = backend->lastFrame();
        for (const MeshDraw& d : frame.meshes) {
            if (d.source != r) continue;
            const DetailRule rule = DetailRule::ForView(frame.view, frame.viewport);
            drawn = {ChooseDetail(d, rule), ChooseDetail(d, DetailRule::Simplest()), PixelsAcross(d, rule),
                     ProxyColor(d)};
        }
        engine.Destroy(o);
        engine.Step(1.0f / 60);
        return drawn;
    }
};

TEST_F(MeshDetailTest, SimplerCopiesTakeOverAsAMeshShrinksOnScreen) {
    const std::string both = "meshes/excavator/body_boom_arm_armbeam.gltf";  // a coarse copy and a box proxy
    const std::string proxyOnly = "meshes/bulldozer/bladearm_blade_plate.gltf";
    const std::string farOnly = "meshes/parts/arm_ram_rod.gltf";
    struct Case {
        std::string mesh;
        float pixels;
        float scale;
        MeshDetail expected;
    };
    const Case cases[] = {
        {both, 300, 1, MeshDetail::Full},   {both, 66, 1, MeshDetail::Full},    {both, 62, 1, MeshDetail::Far},
        {both, 17, 1, MeshDetail::Far},     {both, 15, 1, MeshDetail::Proxy},   {both, 3, 1, MeshDetail::Proxy},
        // Its placement's scale counts: three times as large, as far again, is the same size on screen.
        {both, 40, 3, MeshDetail::Far},     {both, 10, 3, MeshDetail::Proxy},
        // Never a level the file does not have.
        {proxyOnly, 40, 1, MeshDetail::Full}, {proxyOnly, 10, 1, MeshDetail::Proxy},
        {farOnly, 40, 1, MeshDetail::Far},    {farOnly, 10, 1, MeshDetail::Far},
        // A primitive is its own proxy: only its coarse mesh stands in for it.
        {"box", 100, 1, MeshDetail::Full},  {"box", 40, 1, MeshDetail::Far},    {"cylinder", 5, 1, MeshDetail::Far},
    };
    for (const Case& c : cases) {
        const Drawn drawn = DrawAt(c.mesh, c.pixels, c.scale);
        const std::string label = c.mesh + " at " + std::to_string(c.pixels) + " px";
        EXPECT_NEAR(drawn.pixels, c.pixels, c.pixels * 0.01f) << label;
        EXPECT_EQ(drawn.detail, c.expected) << label;
    }
    // Shadows are cast by the simplest there is, however large the mesh is on screen.
    EXPECT_EQ(DrawAt(both, 300).shadow, MeshDetail::Proxy);
    EXPECT_EQ(DrawAt(farOnly, 300).shadow, MeshDetail::Far);
    EXPECT_EQ(DrawAt("box", 300).shadow, MeshDetail::Far);
}

// A proxy looks like the surfaces it stands in for: a cab of yellow frame, dark panels and glass
// keeps that look whatever its renderer's colour (its prefab's is the pale blue of the box it
// once was), and a painted arm takes the renderer's paint where its steel does not.
TEST_F(MeshDetailTest, AProxyIsDrawnInTheColoursOfTheSurfacesItStandsFor) {
    const std::string cab = "meshes/digging_excavator/body_cab.gltf";  // dark, glass, yellow: none painted
    const glm::vec4 pale(0.35f, 0.55f, 0.7f, 0.5f), red(1, 0, 0, 1);
    const Drawn asPale = DrawAt(cab, 10, 1, pale), asRed = DrawAt(cab, 10, 1, red);
    ASSERT_EQ(asPale.detail, MeshDetail::Proxy);
    EXPECT_EQ(glm::vec3(asPale.proxyColor), glm::vec3(asRed.proxyColor)) << "no surface takes the renderer's colour";
    EXPECT_GT(asPale.proxyColor.r, asPale.proxyColor.b) << "the yellow frame shows, not the renderer's blue";
    EXPECT_FLOAT_EQ(asPale.proxyColor.a, 0.5f) << "the renderer's opacity still holds";

    const std::string arm = "meshes/excavator/body_boom_arm_armbeam.gltf";  // painted, with steel
    const glm::vec4 armRed = DrawAt(arm, 10, 1, red).proxyColor;
    const glm::vec4 armBlue = DrawAt(arm, 10, 1, glm::vec4(0, 0, 1, 1)).proxyColor;
    EXPECT_GT(armRed.r, armRed.b + 0.3f) << "mostly paint";
    EXPECT_GT(armBlue.b, armBlue.r + 0.3f);
    EXPECT_GT(armRed.g, 0.05f) << "the steel's grey is in it too";
    EXPECT_NEAR(armRed.g, armBlue.g, 1e-5f) << "the steel does not take the paint";

    // A plain primitive is its renderer's colour.
    EXPECT_EQ(DrawAt("box", 10, 1, red).proxyColor, red);
}

}  // namespace
}  // namespace gw
