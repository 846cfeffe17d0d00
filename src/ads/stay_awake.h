#pragma once
// Keeps the screen from sleeping for the whole run. The first copy survives scene loads; a copy in
// a reloaded scene removes its own object.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace gw {

template <class T>
class TypeBuilder;

class StayAwake : public Component {
public:
    void Awake() override;
    static void Register(TypeBuilder<StayAwake>& t);

private:
    // Set while the first copy lives, which is the rest of the run; held as a handle so that two
    // engines in one process (tests) do not see each other's copy.
    static Ref<StayAwake> created;
};

}  // namespace gw
