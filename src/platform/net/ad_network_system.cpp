/*
 * Connects the ad client to the engine's frame, drawing and pointer input. FrameBegin gives the
 * client its clock and Tick makes it deliver; until a client exists both do nothing. Setting the
 * first client installs the draw and pointer overlays, which Stopping removes. A press is
 * remembered in pressed_ and acted on only at release.
 */
#include "platform/net/ad_network_system.h"

#include "platform/core/engine.h"
#include "platform/net/ad_overlay.h"
#include "platform/net/simulated_ad_client.h"
#include "platform/render/system.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/system.h"

namespace gw {

AdNetworkSystem::~AdNetworkSystem() = default;

AdClient& AdNetworkSystem::client() {
    if (!client_) SetClient(std::make_shared<SimulatedAdClient>());
    return *client_;
}

void AdNetworkSystem::SetClient(std::shared_ptr<AdClient> client) {
    client_ = std::move(client);
    // The overlays read client_ each time they run, so replacing the client needs no new hooks.
    if (!drawHook_) Hook();
}

void AdNetworkSystem::FrameBegin() {
    if (client_) client_->BeginFrame(engine_.time().frameCount, engine_.time().unscaledTime);
}

void AdNetworkSystem::Tick(float, float) {
    if (client_) client_->Deliver();
}

void AdNetworkSystem::Stopping() { Unhook(); }

// Both overlays capture `this`, so they must be removed before the system is destroyed.
void AdNetworkSystem::Hook() {
    drawHook_ = engine_.System<RenderSystem>().AddOverlay([this](RenderFrame& frame) {
        if (client_) DrawAds(*client_, engine_.System<UiSystem>().screenSize(), frame);
    });
    pointerHook_ = engine_.System<PointerInput>().AddOverlay([this](glm::vec2 at) { return PointerDown(at); },
                                                             [this](glm::vec2 at) { PointerUp(at); });
}

void AdNetworkSystem::Unhook() {
    // FindSystem may return null for a system that is not there; a hook id of 0 means nothing was
    // installed.
    if (auto* r = engine_.FindSystem<RenderSystem>(); r && drawHook_) r->RemoveOverlay(drawHook_);
    if (auto* p = engine_.FindSystem<PointerInput>(); p && pointerHook_) p->RemoveOverlay(pointerHook_);
    drawHook_ = pointerHook_ = 0;
}

bool AdNetworkSystem::PointerDown(glm::vec2 at) {
    pressed_ = Pressed::None;
    if (!client_) return false;
    const glm::vec2 screen = engine_.System<UiSystem>().screenSize();
    if (!client_->fullScreen().empty()) {
        // A press anywhere else on the ad is still taken, so it cannot reach the game below.
        pressed_ = client_->Closable() && CloseButtonRect(screen).Contains(at) ? Pressed::Close : Pressed::Swallowed;
        return true;
    }
    // The view drawn last is on top.
    auto views = client_->visibleViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if (ViewRect(**it, screen).Contains(at)) {
            pressed_ = Pressed::View;
            pressedView_ = *it;
            return true;
        }
    return false;
}

void AdNetworkSystem::PointerUp(glm::vec2 at) {
    const Pressed pressed = pressed_;
    pressed_ = Pressed::None;
    if (!client_) return;
    const glm::vec2 screen = engine_.System<UiSystem>().screenSize();
    // Everything is tested again because the ad or view may have changed since the press; sliding
    // off the target before release cancels the action.
    if (pressed == Pressed::Close && client_->Closable() && CloseButtonRect(screen).Contains(at))
        client_->CloseFullScreen();
    else if (pressed == Pressed::View)
        if (auto v = pressedView_.lock(); v && v->visible() && ViewRect(*v, screen).Contains(at)) client_->Click(v.get());
}

AdClient& Ads(Engine& engine) { return engine.System<AdNetworkSystem>().client(); }

void UseAdClient(Engine& engine, std::shared_ptr<AdClient> client) {
    engine.System<AdNetworkSystem>().SetClient(std::move(client));
}

}  // namespace gw
