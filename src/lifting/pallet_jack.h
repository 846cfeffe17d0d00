#pragma once
// The lifting frame of a pallet jack (or a forklift's fork carriage). Two on-screen buttons raise
// and lower it while held, between fixed heights; the control axis "PalletHand", read digitally,
// raises and lowers it between `minHand` and `maxHand`. Heights are the lifter's local y; moves go
// along the lifter's own up axis at `moveSpeed` units per second of physics time.
//
// Each physics step, in this order:
// - up button held: logs "Lifter y: " and the lifter's world y; at a local y of 2.2 or more the
//   step ends there, else the lifter rises one move;
// - down button held: logs the same line; at -0.2 or less the step ends there, else it sinks;
// - then the axis: -1 sinks while above minHand, +1 rises while below maxHand.
// Limits are tested before the move, so the lifter may pass one by up to one move. A button held at
// its limit therefore also locks out the axis. With both buttons held between the limits the two
// moves cancel. Without a lifter nothing moves and nothing is logged.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

class PalletJack : public Component {
public:
    Ref<SceneObject> lifter;
    float moveSpeed = 2;
    int StateHand = 0;  // digital "PalletHand" of the last physics step
    float minHand = 0;
    float maxHand = 0;
    Ref<Node> hand;  // kept for level data; nothing reads it

    // Bound to the pointer-down and pointer-up events of the two buttons.
    void UpPointerDown() { moveUp = true; }
    void UpPointerUp() { moveUp = false; }
    void DownPointerDown() { moveDown = true; }
    void DownPointerUp() { moveDown = false; }

    bool movingUp() const { return moveUp; }
    bool movingDown() const { return moveDown; }

    void FixedUpdate() override;
    static void Register(TypeBuilder<PalletJack>& t);

private:
    void LogHeight(const Node& l);

    bool moveUp = false;
    bool moveDown = false;
    float angle = 0;  // kept as the machine declares it; nothing reads it
};

}  // namespace gw
