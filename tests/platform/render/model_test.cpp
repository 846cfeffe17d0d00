/*
 * Checks rendering components as level data and scripts see them, without drawing a frame. Objects
 * come from a JSON level file or are made directly in an Engine, and the tests then read back
 * material fields, tweened colours, the chosen main camera and line points. Each test owns its
 * Engine, so cameras, tweens and log lines do not carry over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/animation/material_tweens.h"
#include "platform/services/scene_manager.h"
#include "platform/animation/tween.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// Loads one object per component kind from JSON, then changes the material and reads the
// renderer's field to show that both are views of the same values.
TEST(RenderModelTest, RendererFieldsAreItsMaterial) {
    const fs::path dir = fs::temp_directory_path() / ("gw_render_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "site.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(file) << R"({ "scene": "Site", "objects": [
        { "name": "Track", "components": [ { "type": "MeshRenderer", "mesh": "cylinder", "color": [1, 0, 0, 0.5],
            "texture": {"asset": "textures/chain.png"}, "textureOffset": [0.25, 0], "castShadows": false } ] },
        { "name": "Crate", "components": [ { "type": "MeshRenderer", "mesh": "meshes/crate.obj", "color": [0, 1, 0] } ] },
        { "name": "Sun", "components": [ { "type": "Light", "lightType": "Point", "intensity": 2 } ] },
        { "name": "Eye", "components": [ { "type": "Camera", "fov": 45, "near": 0.1, "far": 500 } ] } ] })";
    Engine engine;
    Status loaded = engine.System<SceneManager>().LoadFileAdditive(file.string());
    // Removed before the assertion, because a failing ASSERT returns from the test and would leave
    // the directory behind.
    fs::remove_all(dir);
    ASSERT_TRUE(loaded.ok()) << engine.System<SceneManager>().lastError();

    auto* track = engine.FindPath("Track")->GetComponent<MeshRenderer>();
    EXPECT_EQ(track->primitive(), PrimitiveMesh::Cylinder);
    EXPECT_FALSE(track->castShadows);
    Material& m = track->material();
    EXPECT_FLOAT_EQ(m.alpha(), 0.5f);
    EXPECT_EQ(m.mainTexture.path, "textures/chain.png");
    EXPECT_FLOAT_EQ(m.GetTextureOffset("_MainTex").x, 0.25f);
    EXPECT_TRUE(m.SetTextureOffset("_MainTex", {3, 0}));
    // A texture name the material does not handle is refused with false, and the check below still
    // finds 3, so the main texture's offset was not overwritten.
    EXPECT_FALSE(m.SetTextureOffset("_BumpMap", {9, 9}));
    EXPECT_FLOAT_EQ(track->textureOffset.x, 3);  // the same storage as the level-data field

    auto* crate = engine.FindPath("Crate")->GetComponent<MeshRenderer>();
    // A mesh given by file path has no primitive, which shows as an empty optional.
    EXPECT_FALSE(crate->primitive().has_value());
    EXPECT_FLOAT_EQ(crate->color.a, 1);  // a colour may leave out its alpha
    EXPECT_NE(&crate->material(), &track->material());

    auto* sun = engine.FindPath("Sun")->GetComponent<Light>();
    EXPECT_EQ(sun->type, LightType::Point);
    EXPECT_FLOAT_EQ(sun->intensity, 2);
    EXPECT_FLOAT_EQ(engine.FindPath("Eye")->GetComponent<Camera>()->nearClip, 0.1f);
}

// Runs two one-second linear tweens, ends one by killing its target and the other by destroying
// its object, and checks that neither goes on.
TEST(RenderModelTest, MaterialAlphaTweenStopsWithItsRenderer) {
    Engine engine;
    auto* r = engine.CreateObject("Stone").AddComponent<MeshRenderer>();
    auto* other = engine.CreateObject("Pebble").AddComponent<MeshRenderer>();
    r->color.a = 0;
    tweens::MaterialAlpha(*r, 1, 1).SetEase(Ease::Linear);
    tweens::MaterialColor(*other, {0, 0, 1, 0}, 1).SetEase(Ease::Linear);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(r->material().alpha(), 0.25f);
    // Red goes from its default 1 to 0 in one second, so a quarter of the way it is 0.75.
    EXPECT_FLOAT_EQ(other->color.r, 0.75f);
    EXPECT_EQ(engine.System<TweenManager>().KillTarget(r), 1);  // the renderer is the target key
    // The same time passes again; alpha would reach 0.5 if the tween were still running.
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(r->material().alpha(), 0.25f);

    engine.Destroy(*other);
    engine.StepFrames(2, 0.25f);  // must not touch the destroyed renderer
    EXPECT_EQ(engine.System<TweenManager>().ActiveCount(), 0);
}

// With an untagged camera always available, the tagged one is chosen only while its component is
// enabled and its object is active.
TEST(RenderModelTest, MainCameraPrefersTheEnabledTaggedOne) {
    struct Case {
        const char* name;
        bool taggedEnabled, taggedActive;
        const char* expected;
    };
    const Case cases[] = {
        {"tagged wins", true, true, "Main"},
        {"tagged but disabled", false, true, "Other"},
        {"tagged but inactive", true, false, "Other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        EXPECT_EQ(Camera::main(engine), nullptr);
        // Created before the tagged camera, so the first case cannot pass by creation order alone.
        engine.CreateObject("Other").AddComponent<Camera>();
        SceneObject& main = engine.CreateObject("Main");
        main.tag = "MainCamera";
        main.AddComponent<Camera>()->SetEnabled(c.taggedEnabled);
        main.SetActive(c.taggedActive);
        ASSERT_NE(Camera::main(engine), nullptr);
        EXPECT_EQ(Camera::main(engine)->object().name, c.expected);
    }
}

// Covers the conversion of points from local to world space and the handling of indices and counts
// out of range.
TEST(RenderModelTest, LinePointsAreSetInRangeAndReadInWorldSpace) {
    Engine engine;
    SceneObject& o = engine.CreateObject("Laser");
    o.node().SetPosition({0, 2, 0});
    auto* line = o.AddComponent<LineRenderer>();
    ASSERT_EQ(line->positionCount(), 2);
    line->SetPosition(1, {0, 0, 7});
    EXPECT_EQ(line->GetPosition(1), glm::vec3(0, 0, 7));
    EXPECT_EQ(line->WorldPosition(1), glm::vec3(0, 0, 7));
    // Points now count as local, so the object's height of 2 is added: (0, 0, 7) becomes (0, 2,
    // 7).
    line->useWorldSpace = false;
    EXPECT_EQ(line->WorldPosition(1), glm::vec3(0, 2, 7));

    // Both indices are ignored without growing the line, and the two calls together leave a single
    // log line, the one for index 2.
    line->SetPosition(2, {1, 1, 1});
    line->SetPosition(-1, {1, 1, 1});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(engine.log().Count("LineRenderer on Laser: point 2 is outside its 2 points"), 1);
    EXPECT_EQ(engine.log().Lines().size(), 1u);

    line->SetPositionCount(3);
    line->SetPosition(2, {1, 1, 1});
    EXPECT_EQ(line->GetPosition(2), glm::vec3(1, 1, 1));
    // A negative count is taken as zero.
    line->SetPositionCount(-4);
    EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace
}  // namespace gw
