/*
 * Remembers, for each input source, which buttons its press reached, so that the release goes to
 * those same buttons. Press fills the source's entry in pressed_, Release takes it out, and
 * ReleaseWhere picks sources by name and passes each to Release.
 */
#include "platform/input/on_screen_twins.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/touch_controls.h"
#include "platform/ui/button.h"

namespace gw {

namespace {

// Only the sign of the value counts: a button with value -0.5 matches an action of -1 on its axis.
bool Works(const TouchButton& button, const std::vector<ControlAction>& actions) {
    if (button.axis.empty() || button.value == 0) return false;
    const ControlAction mine{button.axis, button.value < 0 ? -1 : 1};
    return std::find(actions.begin(), actions.end(), mine) != actions.end();
}

}  // namespace

void OnScreenTwins::Press(Engine& engine, const std::string& source, const std::vector<ControlAction>& actions) {
    if (pressed_.count(source)) return;
    // The entry is made even when no button matches, so a repeated press still stops at the check
    // above.
    std::vector<Ref<SceneObject>>& twins = pressed_[source];
    for (TouchButton* t : engine.FindObjectsOfType<TouchButton>())
        if (t->isActiveAndEnabled() && Works(*t, actions)) twins.push_back(t->object().ref());
    for (const Ref<SceneObject>& twin : twins) {
        SceneObject* o = twin.get();
        if (!o) continue;
        if (auto* t = o->GetComponent<TouchButton>()) t->HoldByKey(true);
        if (Button* b = o->GetComponent<Button>(); b && b->IsInteractable()) b->onPointerDown.Invoke();
    }
}

void OnScreenTwins::Release(const std::string& source) {
    auto it = pressed_.find(source);
    if (it == pressed_.end()) return;
    // Taken out of the map before any handler runs, so a handler that presses this source again
    // starts a fresh entry.
    const std::vector<Ref<SceneObject>> twins = std::move(it->second);
    pressed_.erase(it);
    for (const Ref<SceneObject>& twin : twins) {
        SceneObject* o = twin.get();
        if (!o) continue;
        if (auto* t = o->GetComponent<TouchButton>()) t->HoldByKey(false);
        Button* b = o->GetComponent<Button>();
        if (!b || !b->IsInteractable()) continue;
        b->onPointerUp.Invoke();
        b->Press();
    }
}

void OnScreenTwins::ReleaseWhere(const std::function<bool(const std::string&)>& which) {
    // Names are gathered first because Release erases from pressed_, which would break a loop over
    // it.
    std::vector<std::string> sources;
    for (const auto& [source, twins] : pressed_)
        if (which(source)) sources.push_back(source);
    for (const std::string& source : sources) Release(source);
}

}  // namespace gw
