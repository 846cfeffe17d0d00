// The scenario's pointer steps: clicks, held presses and drags sent to UI elements by path, and taps
// on the screen point of an element, which whatever is on top there receives. A pointer step with a
// screen point goes through the pointer input as a finger would (hit test, drag threshold, click on
// release).
#include <nlohmann/json.hpp>

#include "app/scenario/run.h"
#include "app/scenario/step_shape.h"
#include "app/scenario/value_paths.h"
#include "platform/core/engine.h"
#include "platform/ui/events.h"
#include "platform/input/device_input.h"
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
    DeviceInput& device = engine.System<DeviceInput>();
    if (step.value() == "down") device.PointerDown(id, point);
    else if (step.value() == "move") device.PointerMove(id, point);
    else device.PointerUp(id, point);
    return {};
}

Result<SceneObject*> Element(Engine& engine, const Json& path) {
    return FindScenarioObject(engine, path.get<std::string>());
}

StepOutcome RunClick(ScenarioRun& run, const ScenarioStep& step) {
    auto found = Element(run.engine(), step.value());
    if (!found.ok()) return BadStep(step, found.error());
    SceneObject& element = **found;
    ui::PointerEvent e;
    e.position = ui::ScreenCenter(element);
    ui::SendPointerDown(element, e);
    ui::SendPointerUp(element, e);
    ui::SendPointerClick(element, e);
    return {};
}

StepOutcome RunTap(ScenarioRun& run, const ScenarioStep& step) {
    auto found = Element(run.engine(), step.value());
    if (!found.ok()) return BadStep(step, found.error());
    const glm::vec2 point = ui::ScreenCenter(**found);
    DeviceInput& device = run.engine().System<DeviceInput>();
    device.PointerDown(kTapPointer, point);
    device.PointerUp(kTapPointer, point);
    return {};
}

Status CheckPointer(const ScenarioStep& step, const ScenarioFile&) {
    const Json& v = step.value();
    const Json& at = step.body["at"];
    const bool atPoint = at.is_array() && at.size() == 2 && FitsFloat(at[0]) && FitsFloat(at[1]);
    if (v != "down" && v != "up" && !(v == "move" && atPoint))
        return Error{"\"pointer\" must be \"down\" or \"up\" (or \"move\" to a screen point)"};
    if (!at.is_string() && !atPoint) return Error{"\"at\" must be an object path or a screen point [x, y]"};
    if (!step.body.contains("id")) return {};
    if (!step.body["id"].is_number_integer()) return Error{"\"id\" must be a pointer number"};
    int id = 0;
    return CheckNumber("id", step.body["id"], id);
}

StepOutcome RunPointer(ScenarioRun& run, const ScenarioStep& step) {
    if (step.body["at"].is_array()) return PointerAtPoint(run.engine(), step);
    auto found = Element(run.engine(), step.body["at"]);
    if (!found.ok()) return BadStep(step, found.error());
    SceneObject& element = **found;
    ui::PointerEvent e;
    e.position = ui::ScreenCenter(element);
    if (step.value() == "down") ui::SendPointerDown(element, e);
    else ui::SendPointerUp(element, e);
    return {};
}

Status CheckDrag(const ScenarioStep& step, const ScenarioFile&) {
    if (!step.value().is_string() || !step.body["to"].is_string()) return Error{"\"drag\" and \"to\" must be object paths"};
    return {};
}

StepOutcome RunDrag(ScenarioRun& run, const ScenarioStep& step) {
    auto found = Element(run.engine(), step.value());
    if (!found.ok()) return BadStep(step, found.error());
    auto to = Element(run.engine(), step.body["to"]);
    if (!to.ok()) return BadStep(step, "\"to\": " + to.error());
    Drag(run.engine(), **found, **to);
    return {};
}

}  // namespace

extern const StepKind kClickStep{"click", {}, {}, CheckObjectPath, RunClick};
extern const StepKind kTapStep{"tap", {}, {}, CheckObjectPath, RunTap};
extern const StepKind kPointerStep{"pointer", {"at"}, {"id"}, CheckPointer, RunPointer};
extern const StepKind kDragStep{"drag", {"to"}, {}, CheckDrag, RunDrag};

}  // namespace gw
