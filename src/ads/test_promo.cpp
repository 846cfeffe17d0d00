/*
 * Forwards two named operations to the cross-promotion found in the engine; the lookup is made
 * anew at each press, and without a promotion the press does nothing.
 */
#include "ads/test_promo.h"

#include "ads/cross_promo.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"

namespace gw {

void TestPromo::Register(TypeBuilder<TestPromo>& t) {
    t.Op("btnOrvelShowAds", &TestPromo::btnOrvelShowAds);
    t.Op("btnOrvelRequestAds", &TestPromo::btnOrvelRequestAds);
}
GW_REGISTER_COMPONENT(TestPromo)

void TestPromo::btnOrvelShowAds() {
    if (CrossPromo* promo = engine().FindObjectOfType<CrossPromo>()) promo->showOrvelAds();
}

void TestPromo::btnOrvelRequestAds() {
    if (CrossPromo* promo = engine().FindObjectOfType<CrossPromo>()) promo->requestOrvelAds();
}

}  // namespace gw
