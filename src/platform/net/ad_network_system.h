#pragma once
// The engine's ad network: holds the client the game talks to (the simulated network unless a
// build or a scenario sets another), drives it every frame (events are raised after the frame's
// Update handlers and timed sequences), draws its ads above
// every canvas, and lets full-screen ads take every pointer while they are shown (a tap on the
// close button closes the ad; a tap on a banner or native view is a click on it).
#include <memory>

#include <glm/vec2.hpp>

#include "platform/core/engine_system.h"
#include "platform/net/ad_client.h"

namespace gw {

class Engine;

class AdNetworkSystem : public EngineSystem {
public:
    explicit AdNetworkSystem(Engine& engine) : engine_(engine) {}
    ~AdNetworkSystem() override;

    AdClient& client();
    void SetClient(std::shared_ptr<AdClient> client);

    void FrameBegin() override;
    void Tick(float frameDelta, float unscaledDelta) override;
    void Stopping() override;

private:
    void Hook();
    void Unhook();
    bool PointerDown(glm::vec2 at);
    void PointerUp(glm::vec2 at);

    Engine& engine_;
    std::shared_ptr<AdClient> client_;
    int drawHook_ = 0;
    int pointerHook_ = 0;
    // What the pointer went down on, so that only a press and release on the same thing acts.
    enum class Pressed { None, Swallowed, Close, View } pressed_ = Pressed::None;
    std::weak_ptr<AdView> pressedView_;
};

// The engine's ad client (made on first use).
AdClient& Ads(Engine& engine);
void UseAdClient(Engine& engine, std::shared_ptr<AdClient> client);

}  // namespace gw
