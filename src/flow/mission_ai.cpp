/*
 * Counts finished tasks against the objective at `index` and moves through the list. MissionDone
 * raises `count`, and when it reaches the objective's own count TaskCompleted runs as a sequence:
 * it shuts `allow`, raises the objective's event, waits, then steps `index` and clears `count`.
 * `allow` is the gate that MissionDone checks first. The bar and the statement belong to the
 * GameManager, which is looked up at each use and may be absent; counting goes on without it.
 */
#include "flow/mission_ai.h"

#include "flow/game_manager.h"
#include "platform/core/engine.h"
#include "platform/render/hud_marker.h"
#include "platform/core/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gw {

Ref<MissionAI> MissionAI::instance;

void Objective::Register(TypeBuilder<Objective>& t) {
    t.Field("Statement", &Objective::Statement);
    t.Field("count", &Objective::count);
    t.Field("onTaskComplete", &Objective::onTaskComplete);
}

void MissionAI::Register(TypeBuilder<MissionAI>& t) {
    t.Field("onLevelStart", &MissionAI::onLevelStart);
    t.Field("onLevelStart_onClick", &MissionAI::onLevelStart_onClick);
    t.Field("onCounted", &MissionAI::onCounted);
    t.Field("objective", &MissionAI::objective);
    t.Field("count", &MissionAI::count);
    t.Field("index", &MissionAI::index);
    t.Field("testing", &MissionAI::testing);
    t.Field("test_task", &MissionAI::test_task);
    t.Field("allow", &MissionAI::allow);
    t.Field("step", &MissionAI::step);
    t.Op("MissionDone", &MissionAI::MissionDone);
    t.Op("LateMissionDone", &MissionAI::LateMissionDone);
    t.Op("ResetMissionAI", &MissionAI::ResetMissionAI);
    t.Op("OnClickStart", &MissionAI::OnClickStart);
    t.Op("TaskCompleted", &MissionAI::TaskCompleted);
}
GW_REGISTER_COMPONENT(MissionAI)

void MissionAI::Awake() { instance = refAs<MissionAI>(); }

// The pointer leads into the `objective` vector, so it must not be kept across a change to that
// list.
Objective* MissionAI::Current() {
    // The author keeps the index in range; out of range reads as no objective instead of past the end.
    if (index < 0 || index >= static_cast<int>(objective.size())) return nullptr;
    return &objective[index];
}

void MissionAI::ShowStep() {
    SceneObject* panel = step.get();
    if (!panel) return;
    const int total = static_cast<int>(objective.size());
    panel->SetActive(total > 1);
    if (SceneObject* label = panel->Find("Label"))
        if (Text* text = label->GetComponent<Text>())
            text->text = "Task " + std::to_string(index + 1) + " of " + std::to_string(total);
}

void MissionAI::Start() {
    onLevelStart.Invoke();
    // Comes after onLevelStart, so starting values from the level data, and whatever the listeners
    // counted, are dropped.
    count = 0;
    index = 0;
    ShowStep();
    GameManager* gm = GameManager::instance.get();
    if (gm) gm->Percentage(0, 10);
    // Without objectives there is no statement and no tap listener, and `allow` is not opened.
    if (objective.empty()) return;
    if (gm && !objective[0].Statement.empty()) {
        gm->SetStatement(objective[0].Statement);
        gm->ShowMissionStatement();
    }
    if (gm && gm->pnMission)
        if (Button* b = gm->pnMission->object().GetComponent<Button>()) {
            // The button sits on the GameManager's panel and may outlive this component, hence the
            // Ref in the listener.
            Ref<MissionAI> self = refAs<MissionAI>();
            b->onClick.AddListener([self] {
                if (MissionAI* m = self.get()) m->OnClickStart();
            });
        }
    allow = true;
}

void MissionAI::OnClickStart() {
    onLevelStart_onClick.Invoke();
    GameManager* gm = GameManager::instance.get();
    // Clears every listener of the button, not just the one added in Start, so another tap does
    // not start the level again.
    if (gm && gm->pnMission)
        if (Button* b = gm->pnMission->object().GetComponent<Button>()) b->onClick.RemoveAllListeners();
    if (HudMarkerManager* m = HudMarkerManager::Find(engine())) m->SetRender(true);
    if (testing) {
        // `test_task` counts from 1: 2 gives index 1, so the second objective is completed at once
        // and the third follows. 0 gives -1, where Current() is null: no event is raised and the
        // sequence moves on to the first objective.
        index = test_task - 1;
        StartSequence(TaskCompleted());
    }
}

void MissionAI::MissionDone() {
    // Calls that come during the pause are dropped, not saved up for the next objective.
    if (!allow) return;
    count++;
    Objective* o = Current();
    if (!o) return;
    GameManager* gm = GameManager::instance.get();
    if (gm) gm->Percentage(count, o->count);
    onCounted.Invoke();
    // For a count of 3, the third call first shows 3 of 3 and raises onCounted, and only then
    // completes the objective. A count of 0 or less is completed by the first call.
    if (count >= o->count) StartSequence(TaskCompleted());
}

Sequence MissionAI::TaskCompleted() {
    allow = false;
    if (Objective* o = Current()) o->onTaskComplete.Invoke();
    co_await Wait(3.0f);
    allow = true;
    // The size is cast before 1 is taken off, so an empty list gives -1 instead of wrapping round
    // to a huge number. With three objectives `index` stops at 2.
    if (index < static_cast<int>(objective.size()) - 1) {
        index++;
        ShowStep();
        GameManager* gm = GameManager::instance.get();
        if (gm) gm->Percentage(0, objective[index].count);
        count = 0;
        if (gm) {
            gm->SetStatement(objective[index].Statement);
            gm->ShowMissionStatement();
        }
    }
}

// `allow` is checked when the delayed call arrives, not when it is asked for.
void MissionAI::LateMissionDone(float time) { Invoke("MissionDone", time); }

// Restarts only the objective at hand: `index` and `allow` stay as they are, so a pause under way
// runs on.
void MissionAI::ResetMissionAI() {
    GameManager* gm = GameManager::instance.get();
    if (Objective* o = Current())
        if (gm) gm->Percentage(0, o->count);
    count = 0;
}

}  // namespace gw
