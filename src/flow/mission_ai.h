#pragma once
// Runs the level's mission: objectives in order, each finished by a number of MissionDone calls,
// with a 3 s pause after each in which counting is off. The progress bar counts the tasks of the
// objective at hand, so it empties when the next one starts; `step` (optional) tells the player
// where they are in the whole mission: while there is more than one objective it is shown with
// "Task 2 of 3" in its Text child "Label", and hidden otherwise. `onCounted` is raised by every
// MissionDone that counts (not by one that comes while counting is off), so a level can show and
// sound each load as it counts.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

struct Objective {
    std::string Statement;
    int count = 1;
    Event onTaskComplete;
    static void Register(TypeBuilder<Objective>& t);
};

class MissionAI : public Component {
public:
    static Ref<MissionAI> instance;

    Event onLevelStart;
    Event onLevelStart_onClick;
    Event onCounted;
    std::vector<Objective> objective;
    int count = 0;
    int index = 0;
    bool testing = false;
    int test_task = 0;
    bool allow = false;
    Ref<SceneObject> step;

    void MissionDone();
    void LateMissionDone(float time);
    void ResetMissionAI();
    void OnClickStart();
    Sequence TaskCompleted();

    void Awake() override;
    void Start() override;
    static void Register(TypeBuilder<MissionAI>& t);

private:
    Objective* Current();
    void ShowStep();
};

}  // namespace gw
