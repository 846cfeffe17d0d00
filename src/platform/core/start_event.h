#pragma once
// Raises its event before its object's first frame: level data that wants something done when a
// scene starts (type a text, show a panel) binds it here.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace gw {

template <class T>
class TypeBuilder;

class StartEvent : public Component {
public:
    Event onStart;

    void Start() override { onStart.Invoke(); }
    static void Register(TypeBuilder<StartEvent>& t);
};

}  // namespace gw
