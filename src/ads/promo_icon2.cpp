/*
 * Fetches the icon feed, picks the next game of the rotation and shows its picture as a button
 * that opens the game's link. Start() and each tap call StartFetch(), and FetchSequence() hides
 * the icon, reads the count and then the games. ProcessGames() either starts setThumb() for the
 * chosen game or, when that game is this application, reads the feed again.
 */
#include "ads/promo_icon2.h"

#include <algorithm>

#include "ads/promo_feed.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/net/web_client.h"
#include "platform/services/app_services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace gw {

namespace {
const std::string kIconErrorPrefix = "Orvel icon ERROR: ";
}

double PromoIcon2::pickGame = 0;

void PromoIcon2::Register(TypeBuilder<PromoIcon2>& t) {
    t.Field("promoImage", &PromoIcon2::promoImage);
    t.Field("promoText", &PromoIcon2::promoText);
    t.Field("thumbURL", &PromoIcon2::thumbURL);
    t.Field("link", &PromoIcon2::link);
    t.Field("countAds", &PromoIcon2::countAds);
    t.StaticField("pickGame", &PromoIcon2::pickGame);
    t.Op("goPromoGame", &PromoIcon2::goPromoGame);
    t.Op("setThumb", &PromoIcon2::setThumb);
}
GW_REGISTER_COMPONENT(PromoIcon2)

void PromoIcon2::Start() { StartFetch(true); }

void PromoIcon2::StartFetch(bool byTap) {
    // Only a start or a tap clears the counter; a repeat from ProcessGames() must keep it, or its
    // limit would never be reached.
    if (byTap) selfMatchesInARow_ = 0;
    StartSequence(FetchSequence());
}

void PromoIcon2::SetVisible(bool visible) {
    // Without a CanvasGroup this does nothing.
    if (auto* group = GetComponent<CanvasGroup>()) group->alpha = visible ? 1.0f : 0.0f;
}

Sequence PromoIcon2::FetchSequence() {
    // Hidden first, so a reading that fails or finds no game leaves no old picture showing.
    SetVisible(false);
    WebRequest feed = engine().System<WebClient>().Get(
        FeedUrl(engine(), {crossPromoXMLUrlIOS, crossPromoXMLUrlAndroid, crossPromoXMLUrlWeb}, true));
    co_await feed;
    auto doc = FeedDocument(engine(), kIconErrorPrefix, feed);
    if (!doc || !ProcessGamesCount(doc->Select("games/count"))) co_return;
    ProcessGames(doc->Select("games/game"));
}

bool PromoIcon2::ProcessGamesCount(const std::vector<XmlNode>& nodes) {
    return CountStep(engine(), kIconErrorPrefix, nodes, countAds);
}

bool PromoIcon2::ProcessGames(const std::vector<XmlNode>& nodes) {
    return ChooseGames(engine(), kIconErrorPrefix, nodes, pickGame, countAds, {promoText, thumbURL, link}, [this] {
        // Each new reading moves pickGame on. With countAds 3 and only this application listed,
        // the counter reaches 1 and 2 with a repeat each and stops at 3, after three readings.
        if (NamesThisApp(engine(), link)) {
            engine().log().Write("orvel icon name matched");
            // A rotation made only of this application would otherwise be read without end.
            if (++selfMatchesInARow_ < std::max(countAds, 1)) StartFetch(false);
            return false;
        }
        selfMatchesInARow_ = 0;
        engine().log().Write("starting thumb setting : " + thumbURL);
        StartSequence(setThumb());
        return true;
    });
}

Sequence PromoIcon2::setThumb() {
    WebRequest download = engine().System<WebClient>().Get(thumbURL, true);
    co_await download;
    // Only a complete, decoded picture makes the icon visible.
    if (download.progress() != 1 || !download.image()) co_return;
    if (RawImage* image = promoImage.get()) image->texture = Texture::Downloaded(download.url(), download.image());
    SetVisible(true);
}

void PromoIcon2::goPromoGame() {
    // Opened before the new reading, which may overwrite link with the next game's.
    engine().System<AppServices>().OpenURL(link);
    StartFetch(true);
}

}  // namespace gw
