#pragma once
// What the three readers of the promotion server's documents share: choosing the address by
// platform, parsing, the count step and reading a game's number. A document that cannot be used
// is reported with the reader's error prefix and processing stops where the fault is.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/web_request.h"
#include "platform/net/xml_document.h"

namespace gw {

class Engine;

struct FeedAddresses {
    const std::string& ios;
    const std::string& android;
    const std::string& web;
};

// The address for the running platform, a server path made a URL on the configured promotion host
// (on its www host for the icon feeds).
std::string FeedUrl(Engine& engine, const FeedAddresses& addresses, bool wwwHost = false);

// The finished download's document, or nothing (logged) after a download error or for a text that
// is no well-formed document.
std::optional<XmlDocument> FeedDocument(Engine& engine, const std::string& errorPrefix, const WebRequest& feed);

// A `count` or `game` element's number; nothing (logged) when it has none or it does not parse.
std::optional<int> FeedId(Engine& engine, const std::string& errorPrefix, const XmlNode& element);

// For each `count` element in order, countAds <- its number. False (logged) at the first bad one;
// the values set before it remain.
bool CountStep(Engine& engine, const std::string& errorPrefix, const std::vector<XmlNode>& counts, int& countAds);

// The text of a game's child, or nothing (logged) when the game lacks it.
std::optional<std::string> GameText(Engine& engine, const std::string& errorPrefix, const XmlNode& game,
                                    const char* child);

// The texts of the game a promotion shows.
struct PromoGame {
    std::string& promoText;
    std::string& thumbURL;
    std::string& link;
};

// The game step of the interstitial and the icon: the rotation moves on once for the document
// (the next number, from countAds back to 1), then each `game` element of that number has its
// texts read into `chosen` (one by one) and `onChosen` called, which answers whether to go on.
// False where the document is faulty (logged); what was read before the fault remains.
bool ChooseGames(Engine& engine, const std::string& errorPrefix, const std::vector<XmlNode>& games, double& pickGame,
                 int countAds, PromoGame chosen, const std::function<bool()>& onChosen);

// Whether a link or bundle-identifier text names this application.
bool NamesThisApp(Engine& engine, const std::string& text);

// How a rotation number prints in a log line: whole numbers without a decimal part.
std::string FormatNumber(double value);

}  // namespace gw
