/*
 * Checks what the render system hands its backend for a frame, using a null backend that keeps the
 * last frame for inspection. The first two tests call the geometry helpers for fills and HUD
 * markers directly. The others build a scene in RenderFixture, step the engine, and read the
 * frame's meshes, lines, particles, light and UI draws. Scene changes show in the frame drawn by
 * the next step, so a test steps again after each one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/physics/collider.h"
#include "platform/core/engine.h"
#include "platform/render/hud_marker.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/physics/particle_system.h"
#include "platform/ui/pointer_input.h"
#include "platform/render/render_settings.h"
#include "platform/render/sky.h"
#include "platform/render/system.h"
#include "platform/physics/rope.h"
#include "platform/services/settings.h"
#include "platform/render/ui_collect.h"
#include "platform/physics/rigidbody.h"
#include "platform/input/input.h"
#include "platform/input/touch_controls.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/system.h"
#include "platform/ui/text.h"

namespace gw {
namespace {

// Takes the vertices three at a time and adds half the cross product of two sides. The absolute
// value makes winding irrelevant, and overlapping triangles count twice, so a fill that covered
// some part twice would come out too large.
float Area(const std::vector<UiVertex>& v) {
    float area = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

TEST(RenderFillTest, FillsCoverTheirShareOfTheRectangle) {
    struct Case {
        FillMethod method;
        float amount;
        float share;  // of the area; radial shares are exact on a square at these amounts
    };
    // `None` ignores the amount, so 0.3 still covers everything, while a horizontal fill of 0 has
    // no area at all.
    const Case cases[] = {
        {FillMethod::None, 0.3f, 1},         {FillMethod::Horizontal, 0.25f, 0.25f},
        {FillMethod::Vertical, 0.6f, 0.6f},  {FillMethod::Horizontal, 0, 0},
        {FillMethod::Radial360, 0.125f, 0.125f}, {FillMethod::Radial360, 0.5f, 0.5f},
        {FillMethod::Radial360, 1, 1},       {FillMethod::Radial180, 0.5f, 0.5f},
        {FillMethod::Radial180, 1, 1},       {FillMethod::Radial90, 0.5f, 0.5f},
        {FillMethod::Radial90, 1, 1},        {FillMethod::Radial360, 0.75f, 0.75f},
    };
    // 100 by 100 makes the area 10000, so a share converts directly; the offset corner shows up
    // code that assumes the origin.
    const UiRect square{{10, 20}, {100, 100}};
    for (const Case& c : cases) {
        const auto tris = FillTriangles(square, c.method, c.amount, glm::vec4(1));
        EXPECT_NEAR(Area(tris), c.share * 10000, 1) << static_cast<int>(c.method) << " " << c.amount;
        for (const UiVertex& v : tris) {
            // Clamping gives the nearest point of the square, so the distance to it allows a
            // vertex to stray by less than 0.001 through rounding.
            EXPECT_TRUE(square.Contains(glm::clamp(v.position, square.min, square.max())) &&
                        glm::length(v.position - glm::clamp(v.position, square.min, square.max())) < 1e-3f);
            // Texture coordinates follow the position in the full square, so a partial fill crops
            // the image and does not squeeze it.
            EXPECT_NEAR(v.uv.x, (v.position.x - 10) / 100, 1e-5f);
        }
    }
    // A horizontal fill grows from the left; a radial one starts at the top, clockwise.
    auto half = FillTriangles(square, FillMethod::Horizontal, 0.5f, glm::vec4(1));
    // Half of 100 from the left edge at 10 ends at x = 60.
    for (const UiVertex& v : half) EXPECT_LE(v.position.x, 60.001f);
    auto quarter = FillTriangles(square, FillMethod::Radial360, 0.25f, glm::vec4(1));
    for (const UiVertex& v : quarter) {
        // The square's centre is (60, 70) and y grows upwards, so the first clockwise quarter from
        // the top is the upper right one.
        EXPECT_GE(v.position.x, 59.999f);
        EXPECT_GE(v.position.y, 69.999f);
    }
}

TEST(RenderHudTest, MarkersSitOnTheirObjectOrPointFromTheEdge) {
    Engine engine;
    SceneObject& cam = engine.CreateObject("Camera");
    Camera* camera = cam.AddComponent<Camera>();
    // The camera is left at the origin looking along +z, so a marker's z is its depth in front of
    // the camera.
    const ViewSetup v = MakeView(*camera, {1000, 500});
    const glm::mat4 vp = v.projection * v.view;
    const glm::vec2 screen(1000, 500);

    HudPlacement ahead = PlaceHudMarker(vp, {0, 0, 10}, screen);
    EXPECT_TRUE(ahead.onScreen);
    EXPECT_NEAR(ahead.position.x, 500, 0.01f);
    EXPECT_NEAR(ahead.position.y, 250, 0.01f);
    HudPlacement right = PlaceHudMarker(vp, {1, 0, 10}, screen);
    EXPECT_GT(right.position.x, 500) << "+x is to the right on screen";

    HudPlacement farRight = PlaceHudMarker(vp, {100, 0, 10}, screen);
    EXPECT_FALSE(farRight.onScreen);
    // Off screen, the marker is held a margin inside the edge and `direction` says which way the
    // object lies.
    EXPECT_NEAR(farRight.position.x, 1000 - kHudEdgeMargin, 0.01f);
    EXPECT_NEAR(farRight.position.y, 250, 0.01f);
    EXPECT_NEAR(farRight.direction.x, 1, 1e-4f);

    HudPlacement behindLeft = PlaceHudMarker(vp, {-5, 0, -10}, screen);
    EXPECT_FALSE(behindLeft.onScreen);
    // Behind the camera w is negative, and dividing by it mirrors the point: something on the left
    // would seem to be on the right unless the sign is dealt with.
    EXPECT_LT(behindLeft.direction.x, 0) << "behind the camera the pointer still turns the right way";
    EXPECT_NEAR(behindLeft.position.x, kHudEdgeMargin, 0.01f);

    HudPlacement high = PlaceHudMarker(vp, {0, 100, 10}, screen);
    EXPECT_FALSE(high.onScreen);
    // Screen y grows upwards, so the top edge is at 500.
    EXPECT_NEAR(high.position.y, 500 - kHudEdgeMargin, 0.01f);
}

// An engine whose render system draws into a NullBackend at 800 by 400. The helpers add a camera,
// a mesh or a UI element; a test that wants 3D content drawn has to call MakeCamera itself.
struct RenderFixture : ::testing::Test {
    Engine engine;
    RenderSystem* render = nullptr;
    NullBackend* backend = nullptr;

    void SetUp() override {
        render = &engine.System<RenderSystem>();
        auto b = std::make_unique<NullBackend>();
        // Taken before the move, after which the render system owns the backend. The raw pointer
        // holds only as long as no other backend is set.
        backend = b.get();
        render->SetBackend(std::move(b));
        render->SetViewport({800, 400});
    }
    SceneObject& MakeCamera(glm::vec3 at) {
        SceneObject& o = engine.CreateObject("Main Camera");
        // The tag goes with the camera component: this is how the fixture marks the camera the
        // scene is drawn through.
        o.tag = "MainCamera";
        o.node().SetPosition(at);
        o.AddComponent<Camera>()->clearColor = {0.1f, 0.2f, 0.3f, 1};
        return o;
    }
    MeshRenderer& Mesh(const std::string& name, const std::string& mesh, glm::vec3 at) {
        SceneObject& o = engine.CreateObject(name);
        o.node().SetPosition(at);
        auto* r = o.AddComponent<MeshRenderer>();
        r->mesh = mesh;
        return *r;
    }
    SceneObject& UiElement(const std::string& name, SceneObject& parent, glm::vec2 corner) {
        SceneObject& o = engine.CreateObject(name);
        o.SetParent(&parent, false);
        auto* rt = o.AddComponent<RectTransform>();
        // With anchors and pivot at zero, `corner` is the element's lower left corner measured
        // from that of its parent, and each element is 100 by 50.
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0);
        rt->anchoredPosition = corner;
        rt->size = {100, 50};
        return o;
    }
};

TEST_F(RenderFixture, DrawsTheSceneThroughTheMainCameraOnceEveryFrame) {
    MakeCamera({0, 1, -10});
    SceneObject& sun = engine.CreateObject("Sun");
    // A pitch of 90 degrees turns the light's forward from +z to straight down.
    sun.node().SetLocalEulerAngles({90, 0, 0});
    sun.AddComponent<Light>()->shadows = false;
    MeshRenderer& box = Mesh("Box", "box", {2, 0, 0});
    // The alpha below 1 is what makes the material count as transparent further down.
    box.color = {1, 0, 0, 0.5f};
    box.textureOffset = {0.25f, 0};
    box.mainTexture.path = "textures/track.png";
    // Two ways to leave a mesh out: a disabled renderer here, an inactive object on the next line.
    // The count of one mesh below covers both.
    Mesh("Hidden", "sphere", {0, 0, 0}).SetEnabled(false);
    Mesh("Off", "sphere", {0, 0, 0}).object().SetActive(false);
    auto* line = engine.CreateObject("Line").AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->object().node().SetPosition({0, 5, 0});

    engine.Step(0.02f);
    ASSERT_EQ(backend->framesDrawn(), 1);
    const RenderFrame& f = backend->lastFrame();
    EXPECT_EQ(f.viewport, glm::ivec2(800, 400));
    EXPECT_EQ(engine.System<UiSystem>().screenSize(), glm::vec2(800, 400)) << "the UI's screen follows the viewport";
    ASSERT_TRUE(f.hasCamera);
    EXPECT_EQ(f.view.clearColor, glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(f.view.eye, glm::vec3(0, 1, -10));
    ASSERT_TRUE(f.light.present);
    EXPECT_NEAR(f.light.direction.y, -1, 1e-5f) << "pitched 90 degrees down";
    EXPECT_FALSE(f.light.shadows);
    // Fatal on a mismatch, because the checks below index the first mesh.
    ASSERT_EQ(f.meshes.size(), 1u);
    EXPECT_EQ(f.meshes[0].mesh, "box");
    // Column 3 of the model matrix is the translation.
    EXPECT_EQ(glm::vec3(f.meshes[0].model[3]), glm::vec3(2, 0, 0));
    EXPECT_TRUE(f.meshes[0].material.transparent());
    EXPECT_EQ(f.meshes[0].material.texture, "textures/track.png");
    EXPECT_EQ(f.meshes[0].material.textureOffset, glm::vec2(0.25f, 0));
    ASSERT_EQ(f.lines.size(), 1u);
    // The line's second point is (0, 0, 1) by default; the object's position of (0, 5, 0) is added
    // because `useWorldSpace` is off.
    EXPECT_EQ(f.lines[0].points[1], glm::vec3(0, 5, 1)) << "local points are placed in the world";
    // The camera looks along +z: a point ahead projects to the middle of the screen.
    const glm::vec4 clip = f.view.projection * f.view.view * glm::vec4(0, 1, 10, 1);
    // The point is at the camera's own height and straight ahead, so x is 0 after the division; a
    // positive w means it is in front.
    EXPECT_NEAR(clip.x / clip.w, 0, 1e-5f);
    EXPECT_GT(clip.w, 0);
    engine.Step(0.02f);
    EXPECT_EQ(backend->framesDrawn(), 2);
}

TEST_F(RenderFixture, WithoutACameraOnlyTheUiIsDrawnAndUnknownMeshesAreReportedOnce) {
    Mesh("Imported", "meshes/crane.obj", {0, 0, 0});
    engine.Step(0.02f);
    // A frame is still produced without a camera; it just carries no meshes.
    EXPECT_FALSE(backend->lastFrame().hasCamera);
    EXPECT_TRUE(backend->lastFrame().meshes.empty());
    MakeCamera({0, 0, -5});
    engine.Step(0.02f);
    engine.Step(0.02f);
    EXPECT_TRUE(backend->lastFrame().meshes.empty());
    // Three frames have passed with the unreadable mesh in the scene, two of them with a camera,
    // yet the log has a single line.
    EXPECT_EQ(engine.log().Count("MeshRenderer on Imported: mesh 'meshes/crane.obj': cannot be read (not drawn)"), 1);
}

TEST_F(RenderFixture, MeshFilesAreDrawnWithTheirSurfacesAndRopesAsWire) {
    engine.dataRoot = std::string(GW_SOURCE_DIR) + "/data";
    MakeCamera({0, 2, -10});
    MeshRenderer& cab = Mesh("Container", "meshes/site/container.gltf", {0, 0, 0});
    SceneObject& hook = engine.CreateObject("Hook");
    hook.node().SetPosition({3, 1, 0});
    // Without gravity the hook stays at (3, 1, 0), so the rope's lower end is known.
    hook.AddComponent<Rigidbody>()->useGravity = false;
    SceneObject& top = engine.CreateObject("Top");
    top.node().SetPosition({3, 7, 0});
    top.AddComponent<Rope>()->hook = hook.GetComponent<Rigidbody>()->refAs<Rigidbody>();
    engine.Step(0.02f);
    const RenderFrame& f = backend->lastFrame();
    const MeshDraw* drawn = nullptr;
    const MeshDraw* wire = nullptr;
    for (const MeshDraw& d : f.meshes) {
        // Draws are matched by the component they came from, so the test does not depend on their
        // order in the frame.
        if (d.source == &cab) drawn = &d;
        if (d.source == top.GetComponent<Rope>()) wire = &d;
    }
    ASSERT_NE(drawn, nullptr);
    ASSERT_TRUE(drawn->file);
    EXPECT_GE(drawn->file->surfaces.size(), 2u) << "paint and steel";
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->mesh, "cylinder");
    // The unit cylinder (y in -1..1) reaches from the rope's top to the hook.
    EXPECT_NEAR(glm::length(glm::vec3(wire->model * glm::vec4(0, 1, 0, 1)) - glm::vec3(3, 1, 0)), 0, 1e-3f);
    // The rope runs from y = 7 down to y = 1. The cylinder's y = -1 end goes to the top and its y
    // = 1 end to the hook, so its centre is at 4 and its half length is 3.
    EXPECT_NEAR(glm::length(glm::vec3(wire->model * glm::vec4(0, -1, 0, 1)) - glm::vec3(3, 7, 0)), 0, 1e-3f);
    // Neither the mesh file nor the rope may have caused a complaint.
    EXPECT_TRUE(engine.log().Lines().empty());
}

TEST_F(RenderFixture, TheSkyGivesTheFogItsHorizonAndAGroundThatFollowsTheCamera) {
    SceneObject& camera = MakeCamera({13.4f, 2, -10});
    Sky* sky = engine.CreateObject("Sky").AddComponent<Sky>();
    sky->horizon = {0.7f, 0.8f, 0.9f, 1};
    sky->groundTile = 4;
    engine.Step(0.02f);
    const RenderFrame& f = backend->lastFrame();
    EXPECT_EQ(f.view.fogColor, sky->horizon);
    // Fatal when empty, since `front()` on an empty vector is undefined.
    ASSERT_FALSE(f.meshes.empty());
    // The ground is the only mesh in this scene, although no MeshRenderer was created for it.
    const MeshDraw& ground = f.meshes.front();
    EXPECT_EQ(ground.mesh, "plane");
    EXPECT_FALSE(ground.castShadows);
    // Moved in whole tiles (12 is the tile nearest 13.4), and reaching past the far plane.
    EXPECT_FLOAT_EQ(ground.model[3].x, 12);
    // `model[0].x` is the plane's scale along x, and 5 is half its unscaled width, so the product
    // is how far the ground reaches from its centre.
    EXPECT_GT(ground.model[0].x * 5, camera.GetComponent<Camera>()->farClip);
    sky->ground = false;
    engine.Step(0.02f);
    EXPECT_TRUE(backend->lastFrame().meshes.empty());
}

TEST_F(RenderFixture, ShadowQualityIsThePlayersSettingReadEachFrame) {
    MakeCamera({0, 0, -5});
    engine.CreateObject("Sun").AddComponent<Light>();
    // Pairs of stored value and quality used. Both 7 and -1 give 2, so an out-of-range value falls
    // back to high; -1 is not clamped to 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}, {-1, 2}};
    engine.Step(0.02f);
    EXPECT_EQ(backend->lastFrame().light.shadowQuality, 2) << "high when the player chose nothing";
    for (auto [stored, used] : cases) {
        kShadowQualityOption.Write(Settings(engine), stored);
        // The setting is written while the engine runs, and one step has to be enough to pick it
        // up.
        engine.Step(0.02f);
        EXPECT_EQ(backend->lastFrame().light.shadowQuality, used) << stored;
    }
}

TEST_F(RenderFixture, InterpolatingBodiesAreDrawnBetweenTheirLastTwoSteps) {
    MakeCamera({0, 0, -10});
    MeshRenderer& smooth = Mesh("Smooth", "box", {0, 0, 0});
    // Placed 5 higher so that the two bodies cannot touch and disturb each other.
    MeshRenderer& plain = Mesh("Plain", "box", {0, 5, 0});
    for (MeshRenderer* r : {&smooth, &plain}) {
        r->object().AddComponent<BoxCollider>();
        auto* rb = r->object().AddComponent<Rigidbody>();
        rb->useGravity = false;
        // True for `smooth` only; `plain` is the control.
        rb->interpolate = r == &smooth;
    }
    engine.Step(0.01f);  // wakes the bodies
    for (MeshRenderer* r : {&smooth, &plain}) r->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    // With the waking frame this makes 0.03 s. The physics step is 0.02 s, so one step has run and
    // 0.01 s, half a step, is left over.
    engine.StepFrames(2, 0.01f);  // one physics step, then half-way to the next
    const auto& meshes = backend->lastFrame().meshes;
    ASSERT_EQ(meshes.size(), 2u);
    // The node itself is already at the end of the step, 10 * 0.02 = 0.2; interpolation changes
    // what is drawn and not where the object is.
    EXPECT_NEAR(smooth.node().position().x, 0.2f, 1e-3f);
    // Half of the way from 0 to 0.2. Drawing this way trails the simulation by up to one step.
    EXPECT_NEAR(meshes[0].model[3].x, 0.1f, 1e-3f) << "half-way between the steps";
    EXPECT_NEAR(meshes[1].model[3].x, 0.2f, 1e-3f) << "without interpolate: where the node is";
}

TEST_F(RenderFixture, ParticlesAreDrawnWhereTheyAre) {
    MakeCamera({0, 0, -5});
    auto* p = engine.CreateObject("Dust").AddComponent<ParticleSystem>();
    // With continuous emission off, the three particles from Emit are the only ones, which makes
    // the count below exact.
    p->emission = false;
    p->gravity = 0;
    p->Emit(3);
    engine.Step(0.02f);
    ASSERT_EQ(backend->lastFrame().particles.size(), 1u);
    ASSERT_EQ(backend->lastFrame().particles[0].positions.size(), 3u);
    EXPECT_EQ(backend->lastFrame().particles[0].positions[0], p->particles()[0].position);
}

TEST_F(RenderFixture, CanvasesDrawBySortingOrderWithGroupAlphaAndButtonLooks) {
    SceneObject& front = engine.CreateObject("Front");
    // The canvas created first gets the higher order, so drawing by creation order would fail the
    // checks below.
    front.AddComponent<Canvas>()->sortingOrder = 5;
    SceneObject& back = engine.CreateObject("Back");
    back.AddComponent<Canvas>()->sortingOrder = -1;
    UiElement("Top", front, {0, 0}).AddComponent<Image>()->color = {0, 1, 0, 1};
    SceneObject& panel = UiElement("Panel", back, {0, 0});
    // The group's alpha multiplies into what is drawn on the panel and on its children.
    panel.AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel.AddComponent<Image>()->color = {1, 0, 0, 1};
    SceneObject& label = UiElement("Label", panel, {10, 10});
    auto* text = label.AddComponent<Text>();
    text->text = "Level 3";
    text->alignment = TextAnchor::UpperRight;
    SceneObject& play = UiElement("Play", panel, {200, 0});
    play.AddComponent<Image>();
    auto* button = play.AddComponent<Button>();
    SceneObject& hidden = UiElement("Hidden", panel, {300, 0});
    hidden.AddComponent<Image>();
    hidden.SetActive(false);

    auto& pointers = engine.System<PointerInput>();
    // The middle of the Play button, which covers x 200 to 300 and y 0 to 50.
    pointers.Down(0, {250, 25});
    engine.Step(0.02f);
    // A copy, taken afresh after each later step that is checked through it.
    auto ui = backend->lastFrame().ui;
    // Panel, Label, Play and then Top: parents come before their children, and the inactive
    // element leaves no draw.
    ASSERT_EQ(ui.size(), 4u);
    EXPECT_EQ(ui[0].color, glm::vec4(1, 0, 0, 0.5f)) << "back canvas first, its group halves the alpha";
    EXPECT_EQ(ui[1].kind, UiDraw::Kind::Text);
    EXPECT_EQ(ui[1].text, "Level 3");
    EXPECT_EQ(ui[1].alignment, TextAnchor::UpperRight);
    EXPECT_EQ(ui[1].rectMin, glm::vec2(10, 10));
    // The pressed look multiplies the image's white by 0.78, while alpha stays at the group's 0.5.
    EXPECT_NEAR(ui[2].color.r, 0.78f, 1e-6f) << "pressed";
    EXPECT_EQ(ui[2].color.a, 0.5f);
    EXPECT_EQ(ui[3].color, glm::vec4(0, 1, 0, 1)) << "the front canvas last";

    // Let go first, so that the darker colour in the next frame can only come from the button
    // being disabled.
    pointers.Up(0, {250, 25});
    button->interactable = false;
    engine.Step(0.02f);
    ui = backend->lastFrame().ui;
    EXPECT_NEAR(ui[2].color.r, 0.78f, 1e-6f) << "disabled";
    // The group's 0.5 times another 0.5 for a disabled button.
    EXPECT_NEAR(ui[2].color.a, 0.25f, 1e-6f);
    button->interactable = true;
    engine.Step(0.02f);
    // Neither pressed nor disabled: the image's own white again, with only the group's alpha on
    // it.
    EXPECT_EQ(backend->lastFrame().ui[2].color, glm::vec4(1, 1, 1, 0.5f));
}

TEST_F(RenderFixture, OnScreenControlsLookPressedUnderAFingerAndGreyWhenSwitchedOff) {
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& left = UiElement("Left", canvas, {0, 0});
    left.AddComponent<Image>()->color = {0.95f, 0.72f, 0.1f, 1};
    auto* button = left.AddComponent<TouchButton>();
    button->axis = "ExcvatorBody";
    SceneObject& stick = UiElement("Stick", canvas, {200, 0});
    stick.AddComponent<Image>();
    stick.AddComponent<TouchStick>()->axisY = "ExcvatorArm";
    // Steps one frame and returns the colours of the button and the stick, in the order they were
    // created. The count check does not stop the test, so `at` is there to throw on a short list
    // and not read past its end.
    auto drawn = [&] {
        engine.Step(0.02f);
        auto ui = backend->lastFrame().ui;
        EXPECT_EQ(ui.size(), 2u);
        return std::pair{ui.at(0).color, ui.at(1).color};
    };
    const auto [released, stickReleased] = drawn();
    EXPECT_EQ(released, glm::vec4(0.95f, 0.72f, 0.1f, 1));

    auto& pointers = engine.System<PointerInput>();
    // The centre of the button; the second finger lands at the middle of the stick's top edge,
    // which pushes it along its vertical axis.
    pointers.Down(0, {50, 25});
    pointers.Down(1, {250, 50});
    const auto [pressed, stickPressed] = drawn();
    // Shows that the finger really drives the axis, so the darker look goes with a working press.
    EXPECT_EQ(engine.System<Input>().GetAxis("ExcvatorBody"), 1);
    EXPECT_LT(pressed.r, released.r - 0.2f) << "a held button is clearly darker";
    // A press changes the brightness and leaves the opacity alone; switching off, further down,
    // does change the opacity.
    EXPECT_EQ(pressed.a, 1);
    EXPECT_LT(stickPressed.r, stickReleased.r - 0.2f);

    pointers.Up(0, {50, 25});
    pointers.Up(1, {250, 50});
    // Exact equality: the look is computed from the image's own colour each frame, so nothing of
    // the press may remain.
    EXPECT_EQ(drawn().first, released) << "and back once let go";
    button->SetEnabled(false);
    EXPECT_EQ(drawn().first.a, 0.5f) << "a switched-off button is half transparent";
}

TEST_F(RenderFixture, AScaledCanvasScalesItsTexts) {
    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // The screen is twice this in both directions, so the scale is 2 whichever side the scaler
    // goes by.
    canvas.AddComponent<CanvasScaler>()->referenceResolution = {400, 200};
    engine.System<UiSystem>().SetScreenSize({800, 400});
    SceneObject& label = UiElement("Label", canvas, {10, 10});
    auto* text = label.AddComponent<Text>();
    text->text = "Boom";
    text->fontSize = 20;
    engine.Step(0.02f);
    const auto& ui = backend->lastFrame().ui;
    ASSERT_EQ(ui.size(), 1u);
    // The font grows with the rectangle: 20 becomes 40, the corner (10, 10) becomes (20, 20), and
    // the 100 by 50 box becomes 200 by 100. Scaling just the box would leave small text in a large
    // frame.
    EXPECT_EQ(ui[0].fontSize, 40);
    EXPECT_EQ(ui[0].rectMin, glm::vec2(20, 20));
    EXPECT_EQ(ui[0].rectSize, glm::vec2(200, 100));
}

TEST_F(RenderFixture, HudMarkersFollowTheirManagersRenderFlag) {
    MakeCamera({0, 0, -10});
    auto* manager = engine.CreateObject("Hud").AddComponent<HudMarkerManager>();
    SceneObject& load = engine.CreateObject("Load");
    load.AddComponent<HudMarker>()->icon.path = "textures/marker.png";
    SceneObject& target = engine.CreateObject("Target");
    // 500 to the side at a depth of 10 is far outside the view, so this marker has to take its
    // off-screen form.
    target.node().SetPosition({500, 0, 0});
    target.AddComponent<HudMarker>();
    engine.Step(0.02f);
    const auto& ui = backend->lastFrame().ui;
    // The load (at the screen centre, 400 x 200): its icon above it and a pointer down to it, so
    // the icon leaves the load in view. The target: a disc at the right edge and an arrow.
    ASSERT_EQ(ui.size(), 4u);
    EXPECT_EQ(ui[0].texture, "textures/marker.png");
    // The icon is centred on the load, so its first vertex lies half an icon to the left of x =
    // 400.
    EXPECT_NEAR(ui[0].vertices[0].position.x, 400 - kHudIconSize / 2, 0.01f);
    // Starts above any real coordinate, so the first vertex replaces it and the loop ends with the
    // lowest y.
    float iconBottom = 1e9f;
    for (const UiVertex& v : ui[0].vertices) iconBottom = std::min(iconBottom, v.position.y);
    EXPECT_GT(iconBottom, 200) << "the icon is above the load";
    ASSERT_EQ(ui[1].vertices.size(), 3u);
    EXPECT_NEAR(ui[1].vertices[0].position.x, 400, 0.01f);
    // The tip stops `kHudPointerGap` short of the load's projected centre at y = 200.
    EXPECT_NEAR(ui[1].vertices[0].position.y, 200 + kHudPointerGap, 0.01f) << "the pointer's tip is at the load";
    // This marker was given no icon, so its disc is drawn without a texture.
    EXPECT_TRUE(ui[2].texture.empty());
    EXPECT_EQ(ui[3].vertices.size(), 3u);
    // The disc is held at the margin; the arrow's first vertex reaches beyond it, towards the edge
    // of the screen.
    EXPECT_GT(ui[3].vertices[0].position.x, 800 - kHudEdgeMargin) << "the arrow points out to the right";
    manager->SetRender(false);
    engine.Step(0.02f);
    // The one flag on the manager removes both markers with their pointers, without touching the
    // HudMarker components.
    EXPECT_TRUE(backend->lastFrame().ui.empty());
}

}  // namespace
}  // namespace gw
