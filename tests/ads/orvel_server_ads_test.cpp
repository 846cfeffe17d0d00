/*
 * Checks the single-instance life of the server-ads component: the first copy moves to the
 * survivor scene and answers Instance, a later copy is gone after the next step, and destroying
 * the first leaves Instance null.
 */
#include "ads/orvel_server_ads.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/net/fake_web_transport.h"
#include "platform/net/web_client.h"

namespace gw {
namespace {

TEST(OrvelServerAds, OneSurvivesScenesAndLaterCopiesDestroyThemselves) {
    Engine engine;
    // Installed before the component exists, so any request it makes goes to the fake.
    engine.System<WebClient>().UseTransport(std::make_unique<FakeWebTransport>());
    EXPECT_EQ(OrvelServerAds::Instance(), nullptr);
    SceneObject& first = engine.CreateObject("ServerAds");
    auto* ads = first.AddComponent<OrvelServerAds>();
    EXPECT_EQ(OrvelServerAds::Instance(), ads);
    EXPECT_EQ(first.scene(), &engine.survivorScene());

    SceneObject& second = engine.CreateObject("ServerAds2");
    second.AddComponent<OrvelServerAds>();
    engine.Step(1.0f / 60);
    EXPECT_EQ(engine.FindPath("ServerAds2"), nullptr);
    EXPECT_EQ(OrvelServerAds::Instance(), ads);
    engine.Destroy(first);
    engine.Step(1.0f / 60);
    EXPECT_EQ(OrvelServerAds::Instance(), nullptr);
}

}  // namespace
}  // namespace gw
