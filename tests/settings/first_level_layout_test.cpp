// The first level's screen at the resolutions players have: every control and panel lies inside
// the screen and off the machine.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/backend.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/system.h"
#include "platform/services/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/system.h"

namespace gw {
namespace {

// Smallest box enclosing both. UiRect stores a corner and a size, so the far corner is turned back
// into an extent by subtracting lo.
UiRect Union(const UiRect& a, const UiRect& b) {
    const glm::vec2 lo = glm::min(a.min, b.min), hi = glm::max(a.max(), b.max());
    return {lo, hi - lo};
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at x =
// 100 and one starting at x = 100 pass.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// The screen box of one mesh part: its eight corners projected (a box's silhouette is convex).
UiRect ProjectedPart(const glm::mat4& viewProjection, const SceneObject& part, glm::vec2 screen) {
    // Starts inside out, so the first corner projected replaces both bounds.
    glm::vec2 lo(1e9f), hi(-1e9f);
    const glm::mat4 model = part.node().localToWorldMatrix();
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the sign on x, y and z: i = 5 gives (0.5, -0.5, 0.5). This
        // bounds the part only if its mesh fits a unit cube centred on its origin.
        const glm::vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        const glm::vec4 clip = viewProjection * model * glm::vec4(corner, 1);
        // The divide by w gives -1..1, which is rescaled to 0..1 and then to pixels: 0.5 across a
        // 1280 wide screen lands at 960. It needs w above zero, meaning a corner in front of the
        // camera.
        const glm::vec2 p = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

TEST(FirstLevelLayoutTest, ControlsAndPanelsStayInsideTheScreenAndOffTheMachine) {
    const glm::ivec2 screens[] = {{1280, 720}, {1920, 1080}, {2560, 1440}, {1024, 768}, {800, 1280}, {720, 1280}, {390, 844}, {640, 844}};
    for (glm::ivec2 size : screens) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        Engine engine;
        engine.dataRoot = std::string(GW_SOURCE_DIR) + "/data";
        RenderSystem& render = engine.System<RenderSystem>();
        render.SetBackend(std::make_unique<NullBackend>());
        render.SetViewport(size);
        // The UI gets the same size as the viewport, so control boxes and projected parts are
        // compared in the same pixels.
        engine.System<UiSystem>().SetScreenSize(glm::vec2(size));
        SceneManager& scenes = engine.System<SceneManager>();
        // A failed ASSERT leaves the whole test, so the remaining resolutions are not tried.
        ASSERT_TRUE(scenes.SetBuild({engine.dataRoot + "/scenes/level.json"}));
        ASSERT_TRUE(scenes.LoadNow(0));
        // 110 frames at 1/60 s come to about 1.8 seconds.
        engine.StepFrames(110, 1.0f / 60);  // the fade and the statement panel have settled

        const RenderFrame& frame = render.frame();
        const glm::mat4 viewProjection = frame.view.projection * frame.view.view;
        const glm::vec2 screen(size);
        SceneObject* machine = engine.FindActive("Levels/Level1/Excavator");
        ASSERT_TRUE(machine);
        std::vector<UiRect> parts;
        std::vector<std::string> names;
        machine->ForEachInSubtree([&](SceneObject& o) {
            // Both lists grow together, so one index finds a part's box and its path.
            if (auto* r = o.GetComponent<MeshRenderer>(); r && r->visible()) {
                parts.push_back(ProjectedPart(viewProjection, o, screen));
                names.push_back(o.path());
            }
        });
        // Must precede the read of parts[0].
        ASSERT_FALSE(parts.empty());
        UiRect whole = parts[0];
        for (const UiRect& p : parts) whole = Union(whole, p);
        EXPECT_GT(whole.min.x, 0);
        EXPECT_GT(whole.min.y, 0);
        EXPECT_LT(whole.max().x, screen.x) << "the machine is in view";
        EXPECT_LT(whole.max().y, screen.y);

        SceneObject* canvas = engine.FindActive("Canvas");
        ASSERT_TRUE(canvas);
        int checked = 0;
        canvas->ForEachInSubtree([&](SceneObject& o) {
            auto* image = o.GetComponent<Image>();
            // Images that draw nothing cannot cover the machine, including those faded out by
            // their group's alpha.
            if (!image || !image->enabled() || !o.activeInHierarchy() || image->color.a * GroupAlpha(o) <= 0) return;
            const UiRect r = ScreenRectOf(o);
            if (r.size == screen) return;  // full-screen backdrops
            checked++;
            EXPECT_GE(r.min.x, 0) << o.path();
            EXPECT_GE(r.min.y, 0) << o.path();
            EXPECT_LE(r.max().x, screen.x) << o.path();
            EXPECT_LE(r.max().y, screen.y) << o.path();
            // Tested part by part, because the box around the whole machine also contains empty
            // space where a control may sit.
            for (size_t i = 0; i < parts.size(); ++i)
                EXPECT_FALSE(Overlap(r, parts[i])) << o.path() << " covers " << names[i] << ": panel y " << r.min.y << ".."
                                                   << r.max().y << ", part y " << parts[i].min.y << ".." << parts[i].max().y;
        });
        // Without a minimum, a canvas with no visible images would pass.
        EXPECT_GE(checked, 8) << "the pause button, progress bar, legend, statement and four touch buttons";
    }
}

}  // namespace
}  // namespace gw
