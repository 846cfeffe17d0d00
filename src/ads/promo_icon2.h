#pragma once
// A small promotion button for one of the maker's other games: the icon feed's chosen game's
// picture, visible (its CanvasGroup's alpha 1) once the picture has loaded, opening the game's
// store page when tapped. Each reading of the feed moves the rotation on, skipping this
// application; the rotation number is shared by every icon for the whole run.
//
// The icon becomes visible only with a completely downloaded, decoded picture; a feed whose every
// game is this application is read again at most once per game of the rotation, then not until
// the next tap.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/net/xml_document.h"

namespace gw {

template <class T>
class TypeBuilder;
class RawImage;

class PromoIcon2 : public Component {
public:
    static constexpr const char* kIosFeedPath = "/orvelstudioads/ov_ios_icon2.xml";
    static constexpr const char* kAndroidFeedPath = "/orvelstudioads/ov_android_icon2.xml";

    // Level data.
    Ref<RawImage> promoImage;

    static double pickGame;

    void goPromoGame();
    bool ProcessGamesCount(const std::vector<XmlNode>& nodes);
    bool ProcessGames(const std::vector<XmlNode>& nodes);
    Sequence setThumb();

    void Start() override;
    static void Register(TypeBuilder<PromoIcon2>& t);

    // Working state, readable by tests and scenarios.
    std::string promoText, thumbURL, link;
    int countAds = 3;

private:
    Sequence FetchSequence();
    void StartFetch(bool byTap);
    void SetVisible(bool visible);

    std::string crossPromoXMLUrlIOS = kIosFeedPath;
    std::string crossPromoXMLUrlWeb = kAndroidFeedPath;
    std::string crossPromoXMLUrlAndroid = kAndroidFeedPath;
    int selfMatchesInARow_ = 0;
};

}  // namespace gw
