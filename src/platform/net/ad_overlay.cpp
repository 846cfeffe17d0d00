/*
 * Composes each ad from flat quads and text entries pushed onto the frame's UI list, where a later
 * entry covers an earlier one. DrawAds takes the client's visible views first and its full-screen
 * ads second, and hands each to the drawing function for its kind. Those functions build their
 * layout with Rect, Label and Badge, in painting order. ViewRect, CloseButtonRect and
 * SmartBannerHeight derive geometry from the arguments alone, so other callers get the same
 * rectangles that are drawn. No state is kept between frames.
 */
#include "platform/net/ad_overlay.h"

#include <algorithm>
#include <string>

#include "platform/net/ad_client.h"
#include "platform/net/simulated_ad_client.h"

namespace gw {

namespace {

constexpr float kCloseSize = 64;
constexpr float kCloseMargin = 16;

const glm::vec4 kBannerColor{0.09f, 0.33f, 0.50f, 1};
const glm::vec4 kBadgeColor{0.98f, 0.76f, 0.18f, 1};
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kInk{0.12f, 0.12f, 0.14f, 1};

// Pushes two triangles (six vertices) in one flat colour. The second texture coordinate runs
// against y: 1 on the bottom edge and 0 on the top, because screen y grows upwards.
void Rect(RenderFrame& f, UiRect r, glm::vec4 color) {
    UiDraw d;
    const glm::vec2 a = r.min, b = r.max();
    auto v = [&](float x, float y, float u, float w) { d.vertices.push_back({{x, y}, {u, w}, color}); };
    v(a.x, a.y, 0, 1), v(b.x, a.y, 1, 1), v(b.x, b.y, 1, 0);
    v(a.x, a.y, 0, 1), v(b.x, b.y, 1, 0), v(a.x, b.y, 0, 0);
    f.ui.push_back(std::move(d));
}

void Label(RenderFrame& f, UiRect r, const std::string& text, int size, glm::vec4 color,
           TextAnchor align = TextAnchor::MiddleCenter) {
    UiDraw d;
    d.kind = UiDraw::Kind::Text;
    d.text = text;
    d.fontSize = size;
    d.alignment = align;
    d.rectMin = r.min;
    d.rectSize = r.size;
    d.color = color;
    f.ui.push_back(std::move(d));
}

// Moves each edge in by the given amount. The size stops at zero, so a rectangle 3 wide inset by 2
// becomes 0 wide and not -1.
UiRect Inset(UiRect r, float by) { return {r.min + glm::vec2(by), glm::max(r.size - glm::vec2(2 * by), glm::vec2(0))}; }

// The small "Ad" mark that every ad carries.
void Badge(RenderFrame& f, glm::vec2 at, float height) {
    // Width and font follow the height: a height of 24 gives a mark 33.6 wide with text of size
    // 14.
    UiRect r{at, {height * 1.4f, height}};
    Rect(f, r, kBadgeColor);
    Label(f, r, "Ad", static_cast<int>(height * 0.6f), kInk);
}

void DrawBanner(RenderFrame& f, const AdView& v, glm::vec2 screen) {
    const UiRect r = ViewRect(v, screen);
    Rect(f, r, kBannerColor);
    // At most half the strip's height, so a strip 32 high gets a mark of 16, while one 50 high
    // reaches the limit of 24.
    const float badge = std::min(24.0f, r.size.y * 0.5f);
    Badge(f, {r.min.x + 8, r.min.y + (r.size.y - badge) / 2}, badge);
    // 36% of the height within limits: 32 gives 11, 50 gives 18, and 90 would give 32 but is held
    // at 30.
    const int font = std::clamp(static_cast<int>(r.size.y * 0.36f), 11, 30);
    // The text starts 8 pixels after the badge, and its width leaves 8 pixels free at the right
    // end.
    Label(f, {{r.min.x + badge * 1.4f + 16, r.min.y}, {r.size.x - badge * 1.4f - 24, r.size.y}},
          "Test banner " + std::to_string(static_cast<int>(r.size.x)) + "x" +
              std::to_string(static_cast<int>(r.size.y)),
          font, kWhite, TextAnchor::MiddleLeft);
}

void DrawNative(RenderFrame& f, const AdView& v, glm::vec2 screen) {
    const UiRect r = ViewRect(v, screen);
    Rect(f, r, {0.85f, 0.86f, 0.88f, 1});
    const UiRect panel = Inset(r, 2);
    Rect(f, panel, kWhite);
    // The badge's top edge is 10 pixels below the panel's, since 34 minus its height of 24 is 10.
    // It ends near x = 44, so the label beside it starts at 54.
    Badge(f, {panel.min.x + 10, panel.max().y - 34}, 24);
    Label(f, {{panel.min.x + 54, panel.max().y - 44}, {panel.size.x - 64, 44}}, "Test ad: simulated native", 18, kInk,
          TextAnchor::MiddleLeft);
    // Fills what the other parts leave: the button ends at 58, 12 pixels below the picture, and
    // the picture's top is 54 below the panel's, 10 under the label.
    const UiRect picture{{panel.min.x + 10, panel.min.y + 70}, {panel.size.x - 20, panel.size.y - 124}};
    Rect(f, picture, {0.93f, 0.62f, 0.16f, 1});
    // Covers the lower 35% of the picture, so it has to come after the picture and before the
    // caption.
    Rect(f, {picture.min, {picture.size.x, picture.size.y * 0.35f}}, {0.45f, 0.36f, 0.26f, 1});
    Label(f, picture, "360 x 320", 28, kWhite);
    const UiRect button{{panel.min.x + 10, panel.min.y + 12}, {panel.size.x - 20, 46}};
    Rect(f, button, {0.16f, 0.62f, 0.32f, 1});
    Label(f, button, "INSTALL", 20, kWhite);
}

void DrawFullScreen(RenderFrame& f, const AdClient& client, const AdClient::FullScreenAd& ad, bool top,
                    glm::vec2 screen) {
    // The other kinds, a house interstitial among them, share the plain interstitial look.
    const bool rewarded = ad.ad->kind() == AdKind::Rewarded;
    const UiRect all{{0, 0}, screen};
    Rect(f, all, rewarded ? glm::vec4(0.08f, 0.05f, 0.16f, 0.9f) : glm::vec4(0.05f, 0.07f, 0.10f, 0.9f));
    // Centred, with 15% of the screen free on each side: on 1280 x 720 the card starts at (192,
    // 108) and measures 896 x 504.
    const UiRect card{screen * 0.15f, screen * 0.7f};
    Rect(f, card, rewarded ? glm::vec4(0.42f, 0.22f, 0.70f, 1) : glm::vec4(0.93f, 0.45f, 0.13f, 1));
    Badge(f, {card.min.x + 16, card.max().y - 48}, 32);
    const float h = card.size.y;
    Label(f, {{card.min.x, card.min.y + h * 0.55f}, {card.size.x, h * 0.2f}},
          rewarded ? "Test ad: rewarded video" : "Test ad: interstitial", 44, kWhite);
    std::string line = "Simulated ad network";
    if (rewarded) {
        // The countdown is read from the simulated client and belongs to no particular ad, so it
        // is used for the top one alone. With another client it stays 0 and the line reads
        // "Playing" until the reward is granted.
        const auto* sim = dynamic_cast<const SimulatedAdClient*>(&client);
        int left = sim && top ? sim->rewardCountdown() : 0;
        line = ad.rewardGranted ? "Reward granted" : left > 0 ? "Reward in " + std::to_string(left) + " s" : "Playing";
    }
    Label(f, {{card.min.x, card.min.y + h * 0.3f}, {card.size.x, h * 0.2f}}, line, 30, kWhite);
    // An ad covered by another gets no button, and neither does the top one until the client
    // allows closing.
    if (!top || !client.Closable()) return;
    const UiRect close = CloseButtonRect(screen);
    Rect(f, close, {0.9f, 0.9f, 0.92f, 1});
    Label(f, close, "X", 34, kInk);
}

}  // namespace

// Both limits are inclusive: a height of 400 gives 32, 720 gives 50 and 721 gives 90.
int SmartBannerHeight(glm::vec2 screen) { return screen.y <= 400 ? 32 : screen.y <= 720 ? 50 : 90; }

// A full-width view takes its size from the screen, as its own width and height are 0. On 1280 x
// 720, a 320 x 50 view lands at (480, 0) for Bottom and at (960, 670) for TopRight.
UiRect ViewRect(const AdView& view, glm::vec2 screen) {
    const AdSize s = view.size();
    const glm::vec2 size = s.fullWidth ? glm::vec2(screen.x, SmartBannerHeight(screen))
                                       : glm::vec2(static_cast<float>(s.width), static_cast<float>(s.height));
    const float left = 0, centerX = (screen.x - size.x) / 2, right = screen.x - size.x;
    const float bottom = 0, centerY = (screen.y - size.y) / 2, topY = screen.y - size.y;
    switch (view.position()) {
        case AdPosition::Top: return {{centerX, topY}, size};
        case AdPosition::Bottom: return {{centerX, bottom}, size};
        case AdPosition::TopLeft: return {{left, topY}, size};
        case AdPosition::TopRight: return {{right, topY}, size};
        case AdPosition::BottomLeft: return {{left, bottom}, size};
        case AdPosition::BottomRight: return {{right, bottom}, size};
        case AdPosition::Center: return {{centerX, centerY}, size};
    }
    // Reached only by a value outside the enumerators, which is then placed like Top.
    return {{centerX, topY}, size};
}

UiRect CloseButtonRect(glm::vec2 screen) {
    return {{screen.x - kCloseSize - kCloseMargin, screen.y - kCloseSize - kCloseMargin}, {kCloseSize, kCloseSize}};
}

void DrawAds(const AdClient& client, glm::vec2 screen, RenderFrame& frame) {
    for (const auto& v : client.visibleViews()) {
        // Only Native gets the panel; a view of any other kind, NativeTemplate included, is drawn
        // as a strip.
        if (v->kind() == AdKind::Native) DrawNative(frame, *v, screen);
        else DrawBanner(frame, *v, screen);
    }
    const auto& ads = client.fullScreen();
    // The last entry is the top one, and only it can show the countdown and the close button.
    for (size_t i = 0; i < ads.size(); ++i) DrawFullScreen(frame, client, ads[i], i + 1 == ads.size(), screen);
}

}  // namespace gw
