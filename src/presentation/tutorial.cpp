/*
 * Walks through a fixed series of messages, one for each reported player action. The public action
 * methods all go through Step, which accepts only the next expected one, hides its message and
 * starts a timed sequence. That sequence shows the following message or, after the last step,
 * finishes the mission. `count` holds the number of steps done and is also the index of the
 * message to show next.
 */
#include "presentation/tutorial.h"

#include <string>

#include "flow/mission_ai.h"
#include "flow/preferences.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"

namespace gw {

namespace {
constexpr int kSteps = 9;
constexpr int kTutorialLevel = 1;
constexpr float kGapSeconds = 1.0f;
}  // namespace

void Tutorial::Register(TypeBuilder<Tutorial>& t) {
    t.Field("tutorials", &Tutorial::tutorials);
    t.Field("count", &Tutorial::count);
    t.Op("CharacterMove", &Tutorial::CharacterMove);
    t.Op("CharacterRotate", &Tutorial::CharacterRotate);
    t.Op("PickUpCar", &Tutorial::PickUpCar);
    t.Op("GunAimSet", &Tutorial::GunAimSet);
    t.Op("ShootFire", &Tutorial::ShootFire);
    t.Op("PlayerHealth", &Tutorial::PlayerHealth);
    t.Op("MissionHelp", &Tutorial::MissionHelp);
    t.Op("MissionKey", &Tutorial::MissionKey);
    t.Op("Radar", &Tutorial::Radar);
    t.Op("WaitNextMessage", &Tutorial::WaitNextMessage);
}
GW_REGISTER_COMPONENT(Tutorial)

void Tutorial::SetMessageActive(int index, bool active) {
    // Indexes outside the list are ignored, so a list shorter than the number of steps still lets
    // the count advance.
    if (index < 0 || index >= static_cast<int>(tutorials.size())) return;
    if (SceneObject* message = tutorials[static_cast<size_t>(index)].get()) message->SetActive(active);
}

void Tutorial::Start() {
    count = 0;
    SetMessageActive(0, true);
}

void Tutorial::Step(int k) {
    // Step 3 is accepted only while `count` is 2, so early and repeated reports change nothing.
    if (Preferences::Instance()->Level() != kTutorialLevel || count != k - 1) return;
    SetMessageActive(k - 1, false);
    // The count advances before the wait, so a second report of the same action during the gap is
    // already refused.
    count = k;
    StartSequence(WaitNextMessage(kGapSeconds));
}

Sequence Tutorial::WaitNextMessage(float t) {
    co_await Wait(t);
    // `count` is read after the wait, not when the sequence began, so a step completed during the
    // gap is taken into account.
    if (count == kSteps) {
        MissionAI* mission = MissionAI::instance.get();
        // The scene search is a fallback for when the shared instance is not set.
        if (!mission) mission = engine().FindObjectOfType<MissionAI>();
        if (mission) mission->MissionDone();
    } else {
        // After step 3 this shows index 3, the fourth message.
        SetMessageActive(count, true);
    }
}

void Tutorial::CharacterMove() {
    engine().log().Write("First Click" + std::to_string(Preferences::Instance()->Level()));
    Step(1);
}
void Tutorial::CharacterRotate() { Step(2); }
void Tutorial::PickUpCar() { Step(3); }
void Tutorial::GunAimSet() { Step(4); }
void Tutorial::ShootFire() { Step(5); }
void Tutorial::PlayerHealth() { Step(6); }
void Tutorial::MissionHelp() { Step(7); }
void Tutorial::MissionKey() { Step(8); }
void Tutorial::Radar() { Step(9); }

}  // namespace gw
