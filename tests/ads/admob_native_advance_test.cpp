/*
 * Follows a native template ad from request to display and click on a panel fed by a scripted ad
 * client. The panel asks for its ad in its first frame, the answer comes in a later one and is
 * displayed in the one after that, so the number of frames stepped decides what each test sees.
 * Results are read from the log, the image's texture path and the client's counts.
 */
#include "ads/admob_native_advance.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/net/ad_network_system.h"
#include "platform/net/scripted_ad_client.h"
#include "platform/ui/image.h"

namespace gw {
namespace {

struct Panel {
    Engine engine;
    std::shared_ptr<ScriptedAdClient> ads = std::make_shared<ScriptedAdClient>();
    AdMobNativeAdvance* panel = nullptr;
    RawImage* image = nullptr;
    // The argument is the template id the client answers with, which may be one of the panel's two
    // or neither. The image starts with a placeholder path, so a test can tell whether the ad's
    // picture has replaced it.
    explicit Panel(const std::string& answeredTemplate) {
        ads->config().nativeTemplate.templateId = answeredTemplate;
        ads->config().nativeTemplate.image = Asset{"ads/pic.png"};
        UseAdClient(engine, ads);
        SceneObject& o = engine.CreateObject("Native");
        image = o.AddComponent<RawImage>();
        image->texture.path = "ui/placeholder.png";
        panel = o.AddComponent<AdMobNativeAdvance>();
        // The fields are filled in before the first step, because the panel makes its request when
        // it starts.
        panel->NATIVE_AD_TEMPLATE_1 = 11111111;
        panel->NATIVE_AD_TEMPLATE_2 = 22222222;
        panel->AdUnitId = "/6499/example/native";
        panel->imgMain = image->refAs<RawImage>();
    }
    void Frame() { engine.Step(1 / 60.0f); }
    const std::vector<std::string>& lines() { return engine.log().Lines(); }
};

TEST(AdMobNativeAdvance, DisplaysTheArrivedAdInTheFrameAfterAndLogsItsAssetsInOrder) {
    Panel p("22222222");
    p.Frame();  // starts: requests template 2
    EXPECT_EQ(p.ads->requests(), (std::vector<std::string>{"native_template /6499/example/native"}));
    EXPECT_EQ(p.lines(), (std::vector<std::string>{"Ad ID : /6499/example/native"}));
    p.Frame();  // the ad arrives after this frame's Update
    // The ad is there but not yet displayed, so the placeholder must still be in place.
    EXPECT_EQ(p.image->texture.path, "ui/placeholder.png");
    p.Frame();
    EXPECT_EQ(p.lines(), (std::vector<std::string>{"Ad ID : /6499/example/native", "temlate id : 22222222",
                                                   "available assets name : Image2",
                                                   "available assets name : Headline",
                                                   "available assets name : MainImage", "template 2 displayed"}));
    EXPECT_EQ(p.image->texture.path, "ads/pic.png");
    p.Frame();
    // A further frame adds nothing: the ad is handled once. The six lines are the unit id, the
    // template id, three assets and the display message.
    EXPECT_EQ(p.lines().size(), 6u);
}

// For template 1 the display message is the last line. An id that matches neither template ends
// with the asset list and leaves the placeholder alone.
TEST(AdMobNativeAdvance, TemplateOneShowsThenLogsAndAnOtherTemplateIsOnlyLogged) {
    for (const char* answered : {"11111111", "33333333"}) {
        Panel p(answered);
        p.engine.StepFrames(3, 1 / 60.0f);
        const bool one = std::string(answered) == "11111111";
        EXPECT_EQ(p.lines().back(), one ? "template 1 displayed" : "available assets name : MainImage");
        EXPECT_EQ(p.image->texture.path, one ? "ads/pic.png" : "ui/placeholder.png");
    }
}

TEST(AdMobNativeAdvance, AClickBeforeAnyAdDoesNothingAfterwardsItClicksAndCountsAnImpression) {
    Panel p("22222222");
    // Long enough for the first click to come well before the ad.
    p.ads->config().loadDelay = 10;
    p.Frame();
    p.panel->AdClicked();
    EXPECT_TRUE(p.ads->clicks().empty());
    EXPECT_EQ(p.ads->impressions(), 0);
    // The one line is the unit id from the start, so the early click logged nothing.
    EXPECT_EQ(p.lines().size(), 1u);
    // With the frame before, 602 steps of 1/60 second make about 10.03 seconds, just past the
    // delay of 10.
    p.engine.StepFrames(601, 1 / 60.0f);
    p.panel->AdClicked();
    EXPECT_EQ(p.ads->clicks(), (std::vector<std::string>{"MainImage"}));
    EXPECT_EQ(p.ads->impressions(), 1);
    EXPECT_EQ(p.lines().back(), "Clicking on native MainImage");
}

TEST(AdMobNativeAdvance, ALoadFailureIsLoggedAndTheImageKeepsItsTexture) {
    Panel p("22222222");
    p.ads->config().fill[AdKind::NativeTemplate] = false;
    // As many frames as a successful ad needs to be displayed, so the unchanged texture is not
    // just a matter of timing.
    p.engine.StepFrames(3, 1 / 60.0f);
    EXPECT_EQ(p.lines().back(), "Ad Loader fail event received with message: No fill");
    EXPECT_EQ(p.image->texture.path, "ui/placeholder.png");
}

}  // namespace
}  // namespace gw
