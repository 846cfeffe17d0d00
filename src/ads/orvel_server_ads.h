#pragma once
// Reads the promotion server's ad-settings document once per run and publishes whether the server
// wants ads on for this application (`adsEnabling`), found by this application's entry. A singleton
// that survives scene loads; nothing in the game acts on the answer yet.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/net/xml_document.h"

namespace gw {

template <class T>
class TypeBuilder;

class OrvelServerAds : public Component {
public:
    static constexpr const char* kSettingsPath = "/orvelstudioads/ov_ios_ads_settings.xml";

    // The registered component; when none is, the loaded scenes are searched for one, which is
    // registered and kept through scene loads. Null when there is none.
    static OrvelServerAds* Instance();

    // Level data, and the answer.
    bool adsEnabling = false;

    static double pickGame;

    bool ProcessGamesCount(const std::vector<XmlNode>& nodes);
    bool ProcessGames(const std::vector<XmlNode>& nodes);

    void Awake() override;
    void Start() override;
    static void Register(TypeBuilder<OrvelServerAds>& t);

    // Working state, readable by tests and scenarios.
    std::string promoText, adsValue;
    int countAds = 3;

private:
    Sequence FetchSequence();

    std::string crossPromoXMLUrlIOS = kSettingsPath;
    std::string crossPromoXMLUrlWeb = kSettingsPath;
    std::string crossPromoXMLUrlAndroid = kSettingsPath;
    static Ref<OrvelServerAds> _instance;
};

}  // namespace gw
