// The scenario's pointer steps: clicks, held presses and drags sent to UI elements by path, and taps
// on the screen point of an element, which whatever is on top there receives.
#include <nlohmann/json.hpp>

#include "app/scenario_steps.h"
#include "app/scenario_values.h"
#include "platform/core/engine.h"
#include "platform/ui/events.h"
#include "platform/ui/pointer_input.h"

namespace gw {

namespace {

constexpr int kDragSteps = 5;
constexpr int kTapPointer = 100;  // apart from the mouse buttons and fingers of a window

bool InSubtree(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

void Drag(Engine& engine, SceneObject& item, SceneObject& to) {
    const glm::vec2 start = ui::ScreenCenter(item);
    const glm::vec2 end = ui::ScreenCenter(to);
    ui::PointerEvent e;
    e.position = start;
    e.dragged = item.ref();
    ui::SendPointerDown(item, e);
    ui::SendBeginDrag(item, e);
    for (int i = 1; i <= kDragSteps; ++i) {
        glm::vec2 p = i == kDragSteps ? end : start + (end - start) * (static_cast<float>(i) / kDragSteps);
        e.delta = p - e.position;
        e.position = p;
        ui::SendDrag(item, e);
    }
    e.delta = glm::vec2(0);
    // The drop goes to whatever lies under the pointer, as a real release would find it. The item
    // itself may be there when it follows the pointer and still takes rays; then the named target
    // stands in for what lies below it.
    SceneObject* target = ui::HitTest(engine, end);
    if (!target || InSubtree(target, item)) target = &to;
    ui::SendDrop(*target, e);
    ui::SendEndDrag(item, e);
    ui::SendPointerUp(item, e);
}

StepOutcome PointerAtPoint(Engine& engine, const ScenarioStep& step) {
    const Json& at = step.body["at"];
    const glm::vec2 point(at[0].get<float>(), at[1].get<float>());
    const int id = step.body.value("id", 0);
    PointerInput& pointers = engine.System<PointerInput>();
    if (step.value() == "down") pointers.Down(id, point);
    else if (step.value() == "move") pointers.Move(id, point);
    else pointers.Up(id, point);
    return {};
}

}  // namespace

StepOutcome RunPointerStep(Engine& engine, const ScenarioStep& step) {
    if (step.kind == StepKind::Pointer && step.body["at"].is_array()) return PointerAtPoint(engine, step);
    const Json& at = step.kind == StepKind::Pointer ? step.body["at"] : step.value();
    const std::string path = at.get<std::string>();
    auto found = FindScenarioObject(engine, path);
    if (!found.ok()) return BadStep(step, found.error());
    SceneObject& element = **found;
    ui::PointerEvent e;
    e.position = ui::ScreenCenter(element);
    switch (step.kind) {
        case StepKind::Click:
            ui::SendPointerDown(element, e);
            ui::SendPointerUp(element, e);
            ui::SendPointerClick(element, e);
            return {};
        case StepKind::Tap: {
            PointerInput& pointers = engine.System<PointerInput>();
            pointers.Down(kTapPointer, e.position);
            pointers.Up(kTapPointer, e.position);
            return {};
        }
        case StepKind::Pointer:
            if (step.value() == "down") ui::SendPointerDown(element, e);
            else ui::SendPointerUp(element, e);
            return {};
        case StepKind::Drag: {
            auto to = FindScenarioObject(engine, step.body["to"].get<std::string>());
            if (!to.ok()) return BadStep(step, "\"to\": " + to.error());
            Drag(engine, element, **to);
            return {};
        }
        default: return BadStep(step, "not a pointer step");
    }
}

}  // namespace gw
