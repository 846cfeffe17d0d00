#pragma once
// Where the mission statement panel rests across a wide screen while one level's controls are on
// it: between that level's left and right clusters of buttons, so the statement covers none of
// them until it is tapped away. Sits on the level's control panel and takes effect whenever that
// panel is shown. Upright screens keep the panel's own placement (the controls are below it there).
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;
class RectTransform;

class StatementPlacement : public Component {
public:
    // Level data.
    Ref<RectTransform> panel;
    float x = 0;        // anchored x of the panel's pivot, canvas units
    float width = 640;  // canvas units

    static void Register(TypeBuilder<StatementPlacement>& t);
    void OnEnable() override;
};

}  // namespace gw
