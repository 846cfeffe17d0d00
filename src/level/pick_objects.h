#pragma once
// Reports, on the first contact of its body with another, whether that was the loader: logs
// "Mission Done" for an object tagged "Loader" and "Mission Failed" for anything else.
#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class PickObjects : public Component {
public:
    static void Register(TypeBuilder<PickObjects>& t);

    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace gw
