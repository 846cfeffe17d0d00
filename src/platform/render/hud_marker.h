#pragma once
// On-screen pointers at scene objects (a load to pick up, the place to put it). A HudMarker on an
// object points at that object; the scene's HudMarkerManager switches the whole overlay.
//
// A marker is drawn when the manager renders, the marker is visible, and it is enabled on an
// object active in the hierarchy. Without a manager in the loaded scenes nothing is drawn.
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/asset.h"
#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;
class Engine;

class HudMarker : public Component {
public:
    Asset icon;
    glm::vec4 color{1, 1, 1, 1};
    bool visible = true;

    static void Register(TypeBuilder<HudMarker>& t);

    void Show() { visible = true; }
    void Hide() { visible = false; }
};

class HudMarkerManager : public Component {
public:
    bool render = true;

    static void Register(TypeBuilder<HudMarkerManager>& t);

    // The first active manager in the loaded scenes (the scene loaded last first), or null.
    static HudMarkerManager* Find(Engine& engine);

    void SetRender(bool on) { render = on; }
    // What the overlay draws now, in scene order: nothing unless this manager renders and is
    // active and enabled.
    std::vector<HudMarker*> DrawnMarkers() const;
};

}  // namespace gw
