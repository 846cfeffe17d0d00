#pragma once
// Canvases and canvas groups.
//
// A root canvas (one with no Canvas above it) is a screen layer covering the whole screen; layers
// are drawn, and hit by the pointer, in order of sortingOrder (higher on top). A canvas's own
// enabled flag shows or hides its layer. A canvas nested in another is part of its parent's layer;
// disabling it hides its subtree.
//
// A canvas group affects its subtree while enabled: `alpha` multiplies the drawn opacity (the
// pointer still hits transparent elements), `interactable` false makes the buttons inside ignore
// the pointer, `blocksRaycasts` false lets the pointer pass through the whole subtree.
#include <vector>

#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class Canvas : public Component {
public:
    int sortingOrder = 0;

    static void Register(TypeBuilder<Canvas>& t);
};

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void Register(TypeBuilder<CanvasGroup>& t);
};

// The root canvases that are active and enabled, back to front: ascending sortingOrder; among equal
// orders, scenes loaded later (and later objects of a scene) are in front, kept objects
// (DontDestroyOnLoad) are at the back.
std::vector<Canvas*> RootCanvasesBackToFront(Engine& engine);

// False when an enabled CanvasGroup on `object` or above it has interactable false.
bool GroupsAllowInteraction(const SceneObject& object);

// The product of the alphas of the enabled CanvasGroups on `object` and above it.
float GroupAlpha(const SceneObject& object);

}  // namespace gw
