/*
 * Moves a lifting frame from two sources in one physics step, the held buttons first and the
 * control axis after them. The pointer handlers just set or clear flags, and FixedUpdate acts on
 * them, so a press and release between two physics steps moves nothing.
 */
#include "lifting/pallet_jack.h"

#include <sstream>

#include "machines/joint_drive.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"

namespace gw {

namespace {
// The buttons' travel is fixed by the machine's frame, not by level data.
constexpr float kButtonTop = 2.2f;
// Compared with the local y, like the top limit, so the reach in the world shifts with the
// lifter's parent.
constexpr float kButtonBottom = -0.2f;
}  // namespace

void PalletJack::Register(TypeBuilder<PalletJack>& t) {
    t.Field("lifter", &PalletJack::lifter);
    t.Field("moveSpeed", &PalletJack::moveSpeed);
    t.Field("StateHand", &PalletJack::StateHand);
    t.Field("minHand", &PalletJack::minHand);
    t.Field("maxHand", &PalletJack::maxHand);
    t.Field("hand", &PalletJack::hand);
    t.Op("UpPointerDown", &PalletJack::UpPointerDown);
    t.Op("UpPointerUp", &PalletJack::UpPointerUp);
    t.Op("DownPointerDown", &PalletJack::DownPointerDown);
    t.Op("DownPointerUp", &PalletJack::DownPointerUp);
}
GW_REGISTER_COMPONENT(PalletJack)

void PalletJack::LogHeight(const Node& l) {
    // Writes the world height, while the limits test the local one; under a raised parent the
    // logged number can pass 2.2 with the lifter still free to rise.
    std::ostringstream line;
    line << "Lifter y: " << l.position().y;
    engine().log().Write(line.str());
}

void PalletJack::FixedUpdate() {
    // Read ahead of the lifter test, so `StateHand` stays current even without a lifter.
    StateHand = JointDrive::DigitalAxis(engine(), "PalletHand");
    SceneObject* frame = lifter.get();
    if (!frame) return;
    Node& l = frame->node();
    // At speed 2 and a 0.02 s step this is 0.04, so a lifter at 2.19 still rises, to 2.23, and
    // stops there.
    const float move = moveSpeed * engine().time().deltaTime();

    if (moveUp) {
        LogHeight(l);
        if (l.localPosition().y >= kButtonTop) return;
        l.Translate({0, move, 0});
    }
    if (moveDown) {
        LogHeight(l);
        if (l.localPosition().y <= kButtonBottom) return;
        l.Translate({0, -move, 0});
    }
    // Read after the button moves, so the axis is tested against the new height; up button and +1
    // together give two moves in one step.
    const float y = l.localPosition().y;
    if (StateHand == -1 && y > minHand) l.Translate({0, -move, 0});
    else if (StateHand == 1 && y < maxHand) l.Translate({0, move, 0});
}

}  // namespace gw
