#pragma once
// Shows the cross-promotion on its own object or below it once, as soon as its picture is ready.
// For demo scenes and pictures of the promotion; in the game the ad facade decides when it shows.
#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class ShowPromoWhenReady : public Component {
public:
    bool shown = false;

    void Update() override;
    static void Register(TypeBuilder<ShowPromoWhenReady>& t);
};

}  // namespace gw
