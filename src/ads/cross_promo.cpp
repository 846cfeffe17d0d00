#include "ads/cross_promo.h"

#include <algorithm>

#include "ads/promo_feed.h"
#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/net/web_client.h"
#include "platform/services/app_services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace gw {

namespace {
const std::string kInterstitialErrorPrefix = "Orvel Interstitial ERROR: ";
// Object names searched for when the level data leaves the title or picture reference unset.
constexpr const char* kTitleName = "_t8t_title";
constexpr const char* kImageName = "_promo512";
}  // namespace

double CrossPromo::pickGame = 0;

void CrossPromo::Register(TypeBuilder<CrossPromo>& t) {
    t.Field("crossPromoXMLUrlIOS", &CrossPromo::crossPromoXMLUrlIOS);
    t.Field("crossPromoXMLUrlWeb", &CrossPromo::crossPromoXMLUrlWeb);
    t.Field("crossPromoXMLUrlAndroid", &CrossPromo::crossPromoXMLUrlAndroid);
    t.Field("txtTitle", &CrossPromo::txtTitle);
    t.Field("imgPromo512", &CrossPromo::imgPromo512);
    t.Field("promoText", &CrossPromo::promoText);
    t.Field("thumbURL", &CrossPromo::thumbURL);
    t.Field("link", &CrossPromo::link);
    t.Field("network", &CrossPromo::network);
    t.Field("countAds", &CrossPromo::countAds);
    t.StaticField("pickGame", &CrossPromo::pickGame);
    t.Op("requestOrvelAds", &CrossPromo::requestOrvelAds);
    t.Op("showOrvelAds", &CrossPromo::showOrvelAds);
    t.Op("goPromoGame", &CrossPromo::goPromoGame);
    t.Op("closePromoGame", &CrossPromo::closePromoGame);
    t.Op("setThumb", &CrossPromo::setThumb);
}
GW_REGISTER_COMPONENT(CrossPromo)

void CrossPromo::Start() { StartFetch(true); }

void CrossPromo::requestOrvelAds() { StartFetch(true); }

void CrossPromo::StartFetch(bool byRequest) {
    // A fetch from outside starts a new run of self-matches. The re-read in ProcessGames passes
    // false, as resetting there would defeat its limit.
    if (byRequest) selfMatchesInARow_ = 0;
    StartSequence(FetchSequence());
}

// Runs at the start of each fetch, so canvases added since the last one are taken into account.
// References that are already set are kept; only empty ones are looked up by name.
void CrossPromo::PrepareLayer() {
    SceneObject* parent = object().parent();
    Canvas* canvas = parent ? parent->GetComponent<Canvas>() : nullptr;
    thisCanv = canvas ? canvas->refAs<Canvas>() : Ref<Canvas>();
    if (!txtTitle)
        if (SceneObject* o = engine().FindActive(kTitleName))
            if (Text* t = o->GetComponent<Text>()) txtTitle = t->refAs<Text>();
    if (!imgPromo512)
        if (SceneObject* o = engine().FindActive(kImageName))
            if (RawImage* r = o->GetComponent<RawImage>()) imgPromo512 = r->refAs<RawImage>();
    // With no canvas on the parent, the group's alpha is left alone as well. Example for the loop:
    // starting at order 0 and meeting orders 0, itself, then 5, the canvas goes to 1, 2 and
    // finally 6.
    if (!canvas) return;
    // Above every canvas present now; meeting itself in the list raises it once more.
    for (Canvas* other : engine().FindObjectsOfType<Canvas>())
        if (other->sortingOrder >= canvas->sortingOrder) canvas->sortingOrder = other->sortingOrder + 1;
    canvas->SetEnabled(false);
    if (auto* group = GetComponent<CanvasGroup>()) group->alpha = 0;
}

Sequence CrossPromo::FetchSequence() {
    PrepareLayer();
    WebRequest feed = engine().System<WebClient>().Get(
        FeedUrl(engine(), {crossPromoXMLUrlIOS, crossPromoXMLUrlAndroid, crossPromoXMLUrlWeb}));
    co_await feed;
    auto doc = FeedDocument(engine(), kInterstitialErrorPrefix, feed);
    // The count step comes first because the game step uses countAds. Leaving early does not touch
    // network, so a true from an earlier fetch remains.
    if (!doc || !ProcessGamesCount(doc->Select("games/count"))) co_return;
    if (!ProcessGames(doc->Select("games/game"))) co_return;
    // Says that a game was chosen, not that its picture is here; readyToShow checks both.
    network = true;
}

bool CrossPromo::ProcessGamesCount(const std::vector<XmlNode>& nodes) {
    return CountStep(engine(), kInterstitialErrorPrefix, nodes, countAds);
}

bool CrossPromo::ProcessGames(const std::vector<XmlNode>& nodes) {
    return ChooseGames(engine(), kInterstitialErrorPrefix, nodes, pickGame, countAds, {promoText, thumbURL, link}, [this] {
        // With countAds 3, the first and second self-match in a row each start another reading and
        // the third stops, since 3 < 3 is false. A count of 0 or 1 is treated as 1 and allows no
        // re-read.
        if (NamesThisApp(engine(), link)) {
            engine().log().Write("name matched intersitial");
            // A rotation made only of this application would otherwise be read without end.
            if (++selfMatchesInARow_ < std::max(countAds, 1)) StartFetch(false);
            return false;
        }
        // Another game ends the run, so the next one has its full number of readings again.
        selfMatchesInARow_ = 0;
        StartSequence(setThumb());
        return true;
    });
}

Sequence CrossPromo::setThumb() {
    // Replacing www at once makes readyToShow follow the new download instead of the previous
    // picture. The wait uses a local copy, so a later call that replaces www does not change what
    // this sequence waits for.
    www = engine().System<WebClient>().Get(thumbURL, true);
    WebRequest download = www;
    if (Text* title = txtTitle.get()) title->text = promoText;
    co_await download;
}

bool CrossPromo::readyToShow() const { return network && www.isDone() && www.image(); }

void CrossPromo::showOrvelAds() {
    // Returns silently while no game has been chosen; a missing picture is logged instead.
    if (!network) return;
    // A picture that failed to download or decode is as good as none.
    if (!www.isDone() || !www.image()) {
        engine().log().Write("no ads available");
        return;
    }
    if (Canvas* canvas = thisCanv.get()) canvas->SetEnabled(true);
    if (RawImage* image = imgPromo512.get()) image->texture = Texture::Downloaded(www.url(), www.image());
    if (auto* group = GetComponent<CanvasGroup>()) group->alpha = 1;
}

void CrossPromo::goPromoGame() {
    // The link is opened before closing, because closing starts a fetch that can put another
    // game's address in it.
    engine().System<AppServices>().OpenURL(link);
    closePromoGame();
}

// Undoes both halves of showing, the group's alpha and the canvas, and then moves on to the next
// game.
void CrossPromo::closePromoGame() {
    if (auto* group = GetComponent<CanvasGroup>()) group->alpha = 0;
    if (Canvas* canvas = thisCanv.get()) canvas->SetEnabled(false);
    StartFetch(true);
}

}  // namespace gw
