/*
 * Downloads the ad settings when the component starts and turns them into adsEnabling.
 * FetchSequence() waits for the download, reads the count into countAds and only then goes through
 * the games, because ProcessGames() limits its numbering by countAds. A failed download, a
 * malformed document or a bad count ends the work with adsEnabling as it was.
 */
#include "ads/orvel_server_ads.h"

#include "ads/promo_feed.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/net/web_client.h"

namespace gw {

namespace {
// The ad-settings reader shares the icon's prefix.
const std::string kErrorPrefix = "Orvel icon ERROR: ";
}

double OrvelServerAds::pickGame = 0;
Ref<OrvelServerAds> OrvelServerAds::_instance;

void OrvelServerAds::Register(TypeBuilder<OrvelServerAds>& t) {
    t.Field("adsEnabling", &OrvelServerAds::adsEnabling);
    t.Field("promoText", &OrvelServerAds::promoText);
    t.Field("adsValue", &OrvelServerAds::adsValue);
    t.Field("countAds", &OrvelServerAds::countAds);
    t.StaticField("pickGame", &OrvelServerAds::pickGame);
}
GW_REGISTER_COMPONENT(OrvelServerAds)

OrvelServerAds* OrvelServerAds::Instance() {
    if (!_instance) {
        Engine* e = Engine::Current();
        if (OrvelServerAds* found = e ? e->FindObjectOfType<OrvelServerAds>() : nullptr) {
            _instance = found->refAs<OrvelServerAds>();
            e->DontDestroyOnLoad(found->object());
        }
    }
    return _instance.get();
}

void OrvelServerAds::Awake() {
    OrvelServerAds* registered = _instance.get();
    if (!registered) {
        _instance = refAs<OrvelServerAds>();
        engine().DontDestroyOnLoad(object());
    } else if (registered != this) {
        // Another component is already registered, so this copy removes its whole object.
        engine().Destroy(object());
    }
}

void OrvelServerAds::Start() { StartSequence(FetchSequence()); }

Sequence OrvelServerAds::FetchSequence() {
    WebRequest feed = engine().System<WebClient>().Get(
        FeedUrl(engine(), {crossPromoXMLUrlIOS, crossPromoXMLUrlAndroid, crossPromoXMLUrlWeb}));
    co_await feed;
    auto doc = FeedDocument(engine(), kErrorPrefix, feed);
    if (!doc || !ProcessGamesCount(doc->Select("games/count"))) co_return;
    ProcessGames(doc->Select("games/game"));
}

bool OrvelServerAds::ProcessGamesCount(const std::vector<XmlNode>& nodes) {
    return CountStep(engine(), kErrorPrefix, nodes, countAds);
}

bool OrvelServerAds::ProcessGames(const std::vector<XmlNode>& nodes) {
    Log& log = engine().log();
    for (const XmlNode& game : nodes) {
        // Climbs by one per entry and stops at countAds. From 0 with countAds 3, entries with ids
        // 1, 2 and 3 meet 1, 2 and 3 and are all examined; a fourth meets 3 again and is passed
        // over unless its id is 3.
        if (pickGame < countAds) pickGame += 1;
        log.Write("id : " + FormatNumber(pickGame));
        auto id = FeedId(engine(), kErrorPrefix, game);
        if (!id) return false;
        if (pickGame != static_cast<double>(*id)) continue;
        auto bundle = GameText(engine(), kErrorPrefix, game, "bundleId");
        if (!bundle) return false;
        promoText = *bundle;
        if (NamesThisApp(engine(), promoText)) {
            log.Write("Bundle Identifier matched");
            auto enabled = GameText(engine(), kErrorPrefix, game, "adsEnabled");
            if (!enabled) return false;
            adsValue = *enabled;
            // Only the exact text "false" turns ads off.
            adsEnabling = adsValue != "false";
            return true;
        }
        log.Write("finding next game id");
        log.Write("game not found so enablind default ads true");
        // Provisional: the loop goes on, and a later entry naming this application still replaces
        // it.
        adsEnabling = true;
    }
    return true;
}

}  // namespace gw
