/*
 * Records what the engine and the scenario steps do to the two probe components, so that tests can
 * read it back. The Register functions give fields and operations the names that scenes and
 * scenarios use; the update handlers keep counters, and the operations and drag handlers change
 * fields or write log lines. Tests compare those lines word for word, so changing a text here
 * breaks them.
 */
#include "scenario_probe.h"

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/input/input.h"
#include "platform/services/app_services.h"

namespace gw {

// One value for the whole process: a scenario that sets it affects later runs until it is assigned
// again.
int ScenarioProbe::shared = 7;

void ProbeRecord::Register(TypeBuilder<ProbeRecord>& t) {
    t.Field("name", &ProbeRecord::name);
    t.Field("weight", &ProbeRecord::weight);
}

void ScenarioProbe::Register(TypeBuilder<ScenarioProbe>& t) {
    t.Field("count", &ScenarioProbe::count);
    t.Field("speed", &ScenarioProbe::speed);
    t.Field("offset", &ScenarioProbe::offset);
    t.Field("values", &ScenarioProbe::values);
    t.Field("record", &ScenarioProbe::record);
    t.Field("target", &ScenarioProbe::target);
    t.Field("kind", &ScenarioProbe::kind);
    t.StaticField("shared", &ScenarioProbe::shared);
    t.Field("updates", &ScenarioProbe::updates);
    t.Field("fixedSteps", &ScenarioProbe::fixedSteps);
    t.Field("keyFrames", &ScenarioProbe::keyFrames);
    t.Field("axisSeen", &ScenarioProbe::axisSeen);
    t.Op("Bump", &ScenarioProbe::Bump);
    // Shares the name "Bump" with the operation above; the call's argument decides which one runs.
    t.Op("Bump", &ScenarioProbe::BumpBy);
    t.Op("SetSpeed", &ScenarioProbe::SetSpeed);
    t.Op("Rename", &ScenarioProbe::Rename);
    t.Op("Label", &ScenarioProbe::Label);
    t.Op("Aim", &ScenarioProbe::Aim);
    t.Op("Describe", &ScenarioProbe::Describe);
}
GW_REGISTER_COMPONENT(ScenarioProbe)

void ScenarioProbe::Update() {
    ++updates;
    if (engine().System<Input>().GetKeyDown(55)) ++keyFrames;
}

// The axis is sampled here and not in Update, so axisSeen keeps its old value until a physics step
// runs.
void ScenarioProbe::FixedUpdate() {
    ++fixedSteps;
    axisSeen = engine().System<Input>().GetAxis("Lift");
}

// Increments before writing, so the first call logs "bump 1".
void ScenarioProbe::Bump() { engine().log().Write("bump " + std::to_string(++count)); }
// Writes no log line, unlike Bump.
void ScenarioProbe::BumpBy(int n) { count += n; }
// A null object clears the target to an empty reference.
void ScenarioProbe::Aim(SceneObject* o) { target = o ? o->ref() : Ref<SceneObject>(); }

void ScenarioProbe::Describe() {
    AppServices& app = engine().System<AppServices>();
    engine().log().Write(std::string("platform ") + PlatformKindName(app.platform) + " bundle " + app.bundleIdentifier +
                         " dev " + (app.developmentBuild ? "true" : "false") + " random " +
                         std::to_string(app.RandomRange(0, 1000000)));
}

// Has no fields to expose, but a registered type needs the function.
void DragProbe::Register(TypeBuilder<DragProbe>&) {}
GW_REGISTER_COMPONENT(DragProbe)

void DragProbe::OnBeginDrag(ui::PointerEvent&) { engine().log().Write("begin " + object().name); }
void DragProbe::OnDrag(ui::PointerEvent&) { engine().log().Write("drag"); }
void DragProbe::OnEndDrag(ui::PointerEvent&) { engine().log().Write("end " + object().name); }
// Without a dragged object the line shows "?" in place of its name.
void DragProbe::OnDrop(ui::PointerEvent& e) {
    engine().log().Write("drop " + (e.dragged ? e.dragged->name : std::string("?")) + " on " + object().name);
}

}  // namespace gw
