#pragma once
// A debugging aid: logs the trigger and contact events its object receives, one line each:
// "Trigger enter <other>", "Trigger stay <other>" (only with logStay, every step), "Trigger exit
// <other>", "Collision enter <other>", where <other> is the other collider's object name.
#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace gw {

class TriggerLog : public Component {
public:
    bool logStay = false;
    bool logCollisions = true;

    static void Register(TypeBuilder<TriggerLog>& t);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace gw
