#pragma once
// The help messages of level 1, one at a time: each of the nine steps is bound to the control that
// its message explains, hides that message and shows the next one a second later. The end of the
// tutorial counts as one finished task of the level's mission.
//
// What callers may rely on:
// - Step k (CharacterMove = 1 … Radar = 9) acts only in level 1 and only when `count` is k − 1;
//   otherwise it does nothing. CharacterMove always logs "First Click" followed by the saved level.
// - 1 s after step 9 the scene's mission gets one MissionDone; after the other steps the next
//   message is shown 1 s later.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

class Tutorial : public Component {
public:
    std::vector<Ref<SceneObject>> tutorials;
    int count = 0;

    static void Register(TypeBuilder<Tutorial>& t);

    void Start() override;

    void CharacterMove();
    void CharacterRotate();
    void PickUpCar();
    void GunAimSet();
    void ShootFire();
    void PlayerHealth();
    void MissionHelp();
    void MissionKey();
    void Radar();

    Sequence WaitNextMessage(float t);

private:
    void Step(int k);
    void SetMessageActive(int index, bool active);
};

}  // namespace gw
