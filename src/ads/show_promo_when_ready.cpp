/*
 * Looks the promotion up anew on each update until one reports ready, then sets a flag that turns
 * later updates into an early return.
 */
#include "ads/show_promo_when_ready.h"

#include "ads/cross_promo.h"
#include "platform/core/type_builder.h"

namespace gw {

void ShowPromoWhenReady::Register(TypeBuilder<ShowPromoWhenReady>& t) { t.Field("shown", &ShowPromoWhenReady::shown); }
GW_REGISTER_COMPONENT(ShowPromoWhenReady)

void ShowPromoWhenReady::Update() {
    if (shown) return;
    CrossPromo* promo = object().GetComponentInChildren<CrossPromo>(true);
    if (!promo || !promo->readyToShow()) return;
    promo->showOrvelAds();
    shown = true;
}

}  // namespace gw
