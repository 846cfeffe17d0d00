/*
 * Checks that one OrvelServerAds serves the whole run, by counting the web requests that start.
 * The transport is swapped before the first component exists, so its request is counted too.
 */
#include "ads/orvel_server_ads.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/net/fake_web_transport.h"
#include "platform/net/web_client.h"

namespace gw {
namespace {

class CountingTransport : public FakeWebTransport {
public:
    // The count lives in the test and is held by reference, since the WebClient takes ownership of
    // the transport. The integer must outlive the engine's use of it.
    explicit CountingTransport(int& started) : started_(started) {}
    void Start(std::shared_ptr<WebExchange> exchange, const WebLimits& limits, double now) override {
        ++started_;
        FakeWebTransport::Start(std::move(exchange), limits, now);
    }

private:
    int& started_;
};

TEST(OrvelServerAds, OneSurvivesScenesAndLaterCopiesDestroyThemselves) {
    Engine engine;
    int requests = 0;
    engine.System<WebClient>().UseTransport(std::make_unique<CountingTransport>(requests));
    EXPECT_EQ(OrvelServerAds::Instance(), nullptr);
    SceneObject& first = engine.CreateObject("ServerAds");
    auto* ads = first.AddComponent<OrvelServerAds>();
    EXPECT_EQ(OrvelServerAds::Instance(), ads);
    EXPECT_EQ(first.scene(), &engine.survivorScene());
    engine.Step(1.0f / 60);
    EXPECT_EQ(requests, 1);  // the ad settings, read once per run

    SceneObject& second = engine.CreateObject("ServerAds2");
    second.AddComponent<OrvelServerAds>();
    // One frame is enough for the copy's object to go, while the first instance and the count stay
    // unchanged.
    engine.Step(1.0f / 60);
    EXPECT_EQ(engine.FindPath("ServerAds2"), nullptr);
    EXPECT_EQ(OrvelServerAds::Instance(), ads);
    EXPECT_EQ(requests, 1) << "the destroyed copy asked for the ad settings again";
    engine.Destroy(first);
    engine.Step(1.0f / 60);
    // Once the holder is destroyed the instance reads null again, not a stale pointer.
    EXPECT_EQ(OrvelServerAds::Instance(), nullptr);
}

}  // namespace
}  // namespace gw
