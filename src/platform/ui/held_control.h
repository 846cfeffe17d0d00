#pragma once
// A control that pointers hold down, such as an on-screen button or stick: the UI draws it pressed
// while held, and disabled while the component is off or inside a group that is not interactable,
// like a Button.
namespace gw::ui {

class HeldControl {
public:
    virtual ~HeldControl() = default;
    virtual bool held() const = 0;
};

}  // namespace gw::ui
