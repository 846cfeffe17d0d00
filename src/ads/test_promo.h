#pragma once
// Test buttons of the cross-promotion for demo scenes: show it, or fetch the next game.
#include "platform/core/component.h"

namespace gw {

template <class T>
class TypeBuilder;

class TestPromo : public Component {
public:
    void btnOrvelShowAds();
    void btnOrvelRequestAds();
    static void Register(TypeBuilder<TestPromo>& t);
};

}  // namespace gw
