#pragma once
// The pause key of a level: each press of the bound "Pause" action (Escape, P, Space or a
// gamepad's Start by default; rebindable) steps back one screen: it leaves the touch-layout editor
// or the settings screen when one is open, resumes a paused level, and pauses one in play. After
// the level has ended (no in-play panel) it does nothing.
#include <string>

#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class PauseHotkey : public Component {
public:
    std::string axis = "Pause";

    static void Register(TypeBuilder<PauseHotkey>& t);
    void Update() override;

private:
    bool wasDown_ = false;
};

}  // namespace gw
