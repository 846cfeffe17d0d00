#pragma once
// The full-screen promotion of one of the maker's other games. Each reading of the interstitial
// feed moves a rotation on to the next game, skipping this application, and preloads that game's
// image, so that the promotion can appear at once when the ad facade asks for it.
//
// Expected template: an object with a Canvas (the promotion's layer) whose child carries this
// component and a CanvasGroup (its visibility); a Text for the title, a RawImage for the picture,
// and buttons bound to goPromoGame and closePromoGame.
//
// The promotion is shown only with a decoded picture; a feed whose every game is this application
// is read again at most once per game of the rotation, then not until the next request or close.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/net/web_request.h"
#include "platform/net/xml_document.h"

namespace gw {

template <class T>
class TypeBuilder;
class Text;
class RawImage;
class Canvas;

class CrossPromo : public Component {
public:
    static constexpr const char* kFeedPath = "/orvelstudioads/ov_android_interstitial.xml";

    // Level data.
    std::string crossPromoXMLUrlIOS = kFeedPath;
    std::string crossPromoXMLUrlWeb = kFeedPath;
    std::string crossPromoXMLUrlAndroid = kFeedPath;
    Ref<Text> txtTitle;
    Ref<RawImage> imgPromo512;

    // Number of the game chosen by the last document, shared by every instance for the run.
    static double pickGame;

    void requestOrvelAds();
    void showOrvelAds();
    void goPromoGame();
    void closePromoGame();
    // The count and game steps on the node lists of a document; false where the document is faulty.
    bool ProcessGamesCount(const std::vector<XmlNode>& nodes);
    bool ProcessGames(const std::vector<XmlNode>& nodes);
    Sequence setThumb();

    void Start() override;
    static void Register(TypeBuilder<CrossPromo>& t);

    // Working state, readable by tests and scenarios.
    std::string promoText, thumbURL, link;
    WebRequest www;
    Ref<Canvas> thisCanv;
    bool network = false;
    int countAds = 3;
    // Whether showOrvelAds would show the promotion now.
    bool readyToShow() const;

private:
    Sequence FetchSequence();
    void StartFetch(bool byRequest);
    void PrepareLayer();

    int selfMatchesInARow_ = 0;
};

}  // namespace gw
