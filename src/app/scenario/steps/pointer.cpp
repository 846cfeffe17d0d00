// The scenario's pointer steps. Presses go through the pointer input as a mouse or finger would (hit
// test, drag threshold, click on release), so whatever lies on top of a point takes them: `pointer`
// at a screen point, or by path at the screen point of that element's centre; `click` and `tap` by
// path press and release there at once. `drag` sends its events to the named elements.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/scenario/run.h"
#include "app/scenario/step_shape.h"
#include "app/scenario/value_paths.h"
#include "platform/core/engine.h"
#include "platform/ui/events.h"
#include "platform/ui/pointer_input.h"

namespace gw {

namespace {

constexpr int kDragSteps = 5;
constexpr int kTapPointer = 100;  // apart from the mouse buttons and fingers of a window
constexpr int kFirstPathPointer = 1000;  // pointers held by path, one per element, above the taps

// A held press by path without an id: the same element gets the same pointer, so its up finds
// its down, and two elements held at once are two fingers.
int PathPointer(const std::string& path) {
    uint32_t h = 2166136261u;  // FNV-1a: the same number on every run
    for (unsigned char c : path) h = (h ^ c) * 16777619u;
    return kFirstPathPointer + static_cast<int>(h % (1u << 20));
}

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

void PointerAt(Engine& engine, const ScenarioStep& step, glm::vec2 point, int id) {
    PointerInput& pointers = engine.System<PointerInput>();
    if (step.value() == "down") pointers.Down(id, point);
    else if (step.value() == "move") pointers.Move(id, point);
    else pointers.Up(id, point);
}

Result<SceneObject*> Element(Engine& engine, const Json& path) {
    return FindScenarioObject(engine, path.get<std::string>());
}

StepOutcome RunTap(ScenarioRun& run, const ScenarioStep& step) {
    auto found = Element(run.engine(), step.value());
    if (!found.ok()) return BadStep(step, found.error());
    const glm::vec2 point = ui::ScreenCenter(**found);
    PointerInput& pointers = run.engine().System<PointerInput>();
    pointers.Down(kTapPointer, point);
    pointers.Up(kTapPointer, point);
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
    const Json& at = step.body["at"];
    if (at.is_array()) {
        PointerAt(run.engine(), step, glm::vec2(at[0].get<float>(), at[1].get<float>()), step.body.value("id", 0));
        return {};
    }
    auto found = Element(run.engine(), at);
    if (!found.ok()) return BadStep(step, found.error());
    const std::string path = at.get<std::string>();
    PointerAt(run.engine(), step, ui::ScreenCenter(**found), step.body.value("id", PathPointer(path)));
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

extern const StepKind kClickStep{"click", {}, {}, CheckObjectPath, RunTap};
extern const StepKind kTapStep{"tap", {}, {}, CheckObjectPath, RunTap};
extern const StepKind kPointerStep{"pointer", {"at"}, {"id"}, CheckPointer, RunPointer};
extern const StepKind kDragStep{"drag", {"to"}, {}, CheckDrag, RunDrag};

}  // namespace gw
