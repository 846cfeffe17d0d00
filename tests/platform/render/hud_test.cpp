/*
 * Checks which HUD markers a manager reports as drawn as markers, their objects, the manager's
 * render flag and the manager's own object are switched off in turn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/render/hud_marker.h"
#include "platform/core/type_registry.h"

namespace gw {
namespace {

TEST(HudTest, RenderFlagAndMarkerVisibilityDecideWhatIsDrawn) {
    Engine engine;
    EXPECT_EQ(HudMarkerManager::Find(engine), nullptr);
    SceneObject& overlay = engine.CreateObject("Hud");
    auto* manager = overlay.AddComponent<HudMarkerManager>();
    auto* load = engine.CreateObject("Load").AddComponent<HudMarker>();
    auto* place = engine.CreateObject("Place").AddComponent<HudMarker>();
    ASSERT_EQ(HudMarkerManager::Find(engine), manager);
    EXPECT_EQ(manager->DrawnMarkers(), (std::vector<HudMarker*>{load, place}));

    // Hiding a marker and deactivating its object are separate switches, and either one takes it
    // off the list.
    place->Hide();
    EXPECT_EQ(manager->DrawnMarkers(), (std::vector<HudMarker*>{load}));
    place->Show();
    load->object().SetActive(false);
    EXPECT_EQ(manager->DrawnMarkers(), (std::vector<HudMarker*>{place}));

    // The game switches the overlay through the registry, as level events do.
    const OperationInfo* set = manager->type().FindOperation("SetRender", ArgKind::Bool);
    ASSERT_NE(set, nullptr);
    set->call(*manager, Arg{false});
    EXPECT_FALSE(manager->render);
    EXPECT_TRUE(manager->DrawnMarkers().empty());
    set->call(*manager, Arg{true});
    // The count is one because load's object is still inactive; turning rendering back on does not
    // revive it.
    EXPECT_EQ(manager->DrawnMarkers().size(), 1u);

    // Find passes over a manager whose object is inactive, so the result is null again.
    overlay.SetActive(false);
    EXPECT_EQ(HudMarkerManager::Find(engine), nullptr);
}

}  // namespace
}  // namespace gw
