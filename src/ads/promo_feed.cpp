/*
 * Holds the steps that turn a downloaded promotion document into values a component can use. A
 * reader gets its address from FeedUrl(), awaits the download, passes it to FeedDocument(), then
 * runs the count step before the game step, which depends on the count. Faults are logged where
 * they are found and come back as nothing or false, so callers only have to stop.
 */
#include "ads/promo_feed.h"

#include <cmath>
#include <utility>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/net/promotion_host.h"
#include "platform/services/app_services.h"

namespace gw {

std::string FeedUrl(Engine& engine, const FeedAddresses& a, bool wwwHost) {
    // Platforms without a case below use the web address.
    const std::string* address = &a.web;
    switch (engine.System<AppServices>().platform) {
        case PlatformKind::Android: address = &a.android; break;
        case PlatformKind::IPhone: address = &a.ios; break;
        default: break;
    }
    return engine.System<PromotionHost>().Resolve(*address, wwwHost);
}

std::optional<XmlDocument> FeedDocument(Engine& engine, const std::string& prefix, const WebRequest& feed) {
    // Checked before the text is parsed, so a failed download is logged as its own error and not
    // as a malformed document.
    if (!feed.error().empty()) {
        engine.log().Write(prefix + feed.error());
        return std::nullopt;
    }
    auto doc = XmlDocument::Parse(feed.text());
    if (!doc.ok()) {
        engine.log().Write(prefix + "malformed document: " + doc.error());
        return std::nullopt;
    }
    return std::move(*doc);
}

std::optional<int> FeedId(Engine& engine, const std::string& prefix, const XmlNode& element) {
    auto text = element.Attribute("id");
    if (!text) {
        engine.log().Write(prefix + "a <" + element.name() + "> element has no id");
        return std::nullopt;
    }
    auto id = ParseInt16(*text);
    if (!id) {
        engine.log().Write(prefix + "bad id '" + *text + "' of a <" + element.name() + "> element");
        return std::nullopt;
    }
    return *id;
}

bool CountStep(Engine& engine, const std::string& prefix, const std::vector<XmlNode>& counts, int& countAds) {
    for (const XmlNode& c : counts) {
        auto id = FeedId(engine, prefix, c);
        if (!id) return false;
        // The last element wins: counts of 3 and 5 leave 5. With no element countAds keeps its
        // value and the step still succeeds.
        countAds = *id;
    }
    return true;
}

std::optional<std::string> GameText(Engine& engine, const std::string& prefix, const XmlNode& game, const char* child) {
    auto text = game.ChildText(child);
    if (!text) engine.log().Write(prefix + "a <game> element has no <" + child + ">");
    return text;
}

bool ChooseGames(Engine& engine, const std::string& prefix, const std::vector<XmlNode>& games, double& pickGame,
                 int countAds, PromoGame chosen, const std::function<bool()>& onChosen) {
    // With countAds 3 the number runs 1, 2, 3, 1. It moves even when no game matches, and a
    // countAds of 0 or less gives 1.
    pickGame = pickGame < countAds ? pickGame + 1 : 1;
    for (const XmlNode& game : games) {
        auto id = FeedId(engine, prefix, game);
        if (!id) return false;
        if (static_cast<double>(*id) != pickGame) continue;
        // The pointers lead to the caller's own strings. The first pair names its type so that the
        // list's element type can be deduced.
        for (auto [child, field] : {std::pair<const char*, std::string*>{"promoText", &chosen.promoText},
                                    {"thumbURL", &chosen.thumbURL}, {"Link", &chosen.link}}) {
            auto text = GameText(engine, prefix, game, child);
            if (!text) return false;
            *field = *text;
        }
        // Stopping early is the caller's choice, not a fault, hence true.
        if (!onChosen()) return true;
    }
    return true;
}

bool NamesThisApp(Engine& engine, const std::string& text) {
    // Containment, not equality, because the text may be a store link with the identifier inside
    // it.
    return ContainsOrdinal(text, engine.System<AppServices>().bundleIdentifier);
}

std::string FormatNumber(double value) {
    // The bound keeps the cast within long long. 3.0 prints as 3, while 2.5 goes through the
    // stream.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    std::ostringstream s;
    s << value;
    return s.str();
}

}  // namespace gw
