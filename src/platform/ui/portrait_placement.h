#pragma once
// Where an element sits on a screen taller than wide. A layout made for landscape keeps its data
// in the RectTransform; this component holds a second set of the same five values, and the element
// takes whichever set matches the screen's orientation, switching when the orientation changes
// (a window resized, a phone turned). Each orientation keeps the values it had when it was left,
// so a tween or a drag made in one orientation is not lost by a turn and back (while landscape is
// shown the fields below hold the portrait values; while portrait is shown, the RectTransform does).
//
// A field left at its default (kKeep, far outside any screen) keeps the landscape value, so level
// data names only what moves.
#include <glm/vec2.hpp>

#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;
class RectTransform;

class PortraitPlacement : public Component {
public:
    static constexpr float kKeep = -100000;

    glm::vec2 anchoredPosition{kKeep};
    glm::vec2 size{kKeep};
    glm::vec2 anchorMin{kKeep};
    glm::vec2 anchorMax{kKeep};
    glm::vec2 pivot{kKeep};

    static void Register(TypeBuilder<PortraitPlacement>& t);
    // At creation, so the level data's placement is in force before any Start reads it; and after
    // each frame's handlers, before drawing, so a screen turned during the frame is drawn right. A
    // placement made in code with no values yet waits for them.
    void Awake() override;
    void LateUpdate() override;

    bool applied() const { return applied_; }

private:
    struct Placement {
        glm::vec2 anchoredPosition, size, anchorMin, anchorMax, pivot;
    };
    bool HasValues() const;
    void Follow();
    static Placement Read(const RectTransform& rt);
    static void Write(RectTransform& rt, const Placement& p);
    bool applied_ = false;
    // The landscape values while the portrait ones are shown.
    Placement landscape_{};
};

}  // namespace gw
