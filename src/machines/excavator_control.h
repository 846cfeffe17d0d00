#pragma once
// The standard excavator's controller. Every physics step it reads the four excavator axes as
// analog values and rate-drives the upper structure (`body`, local y), the boom (`lBow`, local z)
// and, in the single-stick scheme, the arm and the bucket (local z) through the boom's overflow
// chain. Limits are raw read-back degrees in [0, 360); every joint is held inside its limits every
// step, also while its axis is released. It also keeps the marker node `projector` on `pos`.
//
// Callers may rely on:
// - the scheme is chosen by `ControlType` and never changed by the component; a value that names no
//   scheme (level data store it as an int) drives no joint, while the marker still follows `pos`;
// - the "ExcvatorForeArm" and "ExcvatorHand" readings are kept in `StateArm`/`StateHand` and drive
//   nothing in any scheme;
// - while the component is disabled nothing moves (the bucket handler freezes the machine that way),
//   and re-enabling it continues from the joints' current angles;
// - a missing joint reference is skipped, not dereferenced (a level without one is malformed).
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

// The joints, limits and working fields that ExcavatorControl and ExcavatorControlAuto share, and
// the steps both run. Field names are the level data's. Not a component of its own: each controller
// registers these fields itself, in its own order.
class ExcavatorRig : public Component {
public:
    Ref<Node> body;
    Ref<Node> lBow;
    Ref<Node> arm;
    Ref<Node> hand;
    float minBody = 0, maxBody = 0;
    float minLBow = 0, maxLBow = 0;
    float minArm = 0, maxArm = 0;
    float minHand = 0, maxHand = 0;
    float StateBody = 0;
    float StateLBow = 0;
    float StateArm = 0;
    float StateHand = 0;
    Ref<Node> projector;
    Ref<Node> pos;
    float MovementSpeed = 2;
    glm::vec3 vec{0};

    // `projector` takes `pos`'s world position when both are set.
    void FollowMarker();
    // The four axes, analog, in the order body, boom, fore-arm, hand.
    void ReadAxes(Engine& engine);
    // Rate drives of `body` (y) from StateBody and `lBow` (z) from StateLBow.
    void DriveBodyAndBoom(float dt);
    // `body` as above, then StateLBow through boom -> arm -> bucket (the rate-drive overflow chain).
    void DriveSingleStick(float dt);
};

class ExcavatorControl : public ExcavatorRig {
public:
    enum class Control { SingleAuto = 0, SingleStick = 1, DualStick = 2 };

    Control ControlType = Control::SingleAuto;

    void SingleAutoControl();
    void SingleStickControl();
    void DualStickControl();

    void FixedUpdate() override;
    static void Register(TypeBuilder<ExcavatorControl>& t);

private:
    float StepSeconds() const;
};

}  // namespace gw

GW_ENUM_NAMES(gw::ExcavatorControl::Control, "SingleAuto", "SingleStick", "DualStick");

// The scheme is stored as an int: level data may hold a number that names no scheme, which is kept
// (and then drives nothing) instead of refusing the level.
template <>
struct gw::FieldCodec<gw::ExcavatorControl::Control> {
    using Control = gw::ExcavatorControl::Control;
    static Status Read(Control& f, const Json& v, FieldReadContext& ctx);
    static Json Write(const Control& f, FieldWriteContext& ctx);
};
