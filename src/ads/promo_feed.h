#pragma once
// What the three readers of the promotion server's documents share: choosing the address by
// platform, parsing, the count step and reading a game's number. A document that cannot be used
// is reported with the reader's error prefix and processing stops where the fault is.
#include <optional>
#include <string>
#include <vector>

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

// The parsed document, or nothing (logged) when the text is no well-formed document.
std::optional<XmlDocument> ParseFeed(Engine& engine, const std::string& errorPrefix, const std::string& text);

// A `count` or `game` element's number; nothing (logged) when it has none or it does not parse.
std::optional<int> FeedId(Engine& engine, const std::string& errorPrefix, const XmlNode& element);

// For each `count` element in order, countAds <- its number. False (logged) at the first bad one;
// the values set before it remain.
bool CountStep(Engine& engine, const std::string& errorPrefix, const std::vector<XmlNode>& counts, int& countAds);

// The text of a game's child, or nothing (logged) when the game lacks it.
std::optional<std::string> GameText(Engine& engine, const std::string& errorPrefix, const XmlNode& game,
                                    const char* child);

// The rotation of the interstitial and the icon: the next number, from countAds back to 1.
double NextInRotation(double pickGame, int countAds);

// Whether a link or bundle-identifier text names this application.
bool NamesThisApp(Engine& engine, const std::string& text);

// How a rotation number prints in a log line: whole numbers without a decimal part.
std::string FormatNumber(double value);

}  // namespace gw
