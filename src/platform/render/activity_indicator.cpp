/*
 * Appends one untextured triangle list to the frame's UI while the app service reports the
 * indicator as showing, and leaves the frame untouched otherwise. The wheel's position comes from
 * the clock alone, so nothing is kept between frames. Since the UI list is drawn back to front,
 * the call belongs after the canvases have been collected.
 */
#include "platform/render/activity_indicator.h"

#include <cmath>
#include <numbers>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/render/frame.h"
#include "platform/services/app_services.h"

namespace gw {

namespace {
constexpr int kSpokes = 12;
constexpr float kInner = 16, kOuter = 34, kHalfWidth = 3.5f;
}  // namespace

void CollectActivityIndicator(Engine& engine, RenderFrame& frame) {
    if (!engine.System<AppServices>().activityIndicatorShowing()) return;
    const glm::vec2 center = frame.uiSize * 0.5f;
    const int lead = static_cast<int>(std::floor(engine.time().unscaledTime * kSpokes)) % kSpokes;
    UiDraw d;
    for (int i = 0; i < kSpokes; ++i) {
        // Clockwise from the top; the spoke `lead` is brightest and the ones behind it fade.
        const float angle = std::numbers::pi_v<float> / 2 - 2 * std::numbers::pi_v<float> * i / kSpokes;
        const glm::vec2 dir{std::cos(angle), std::sin(angle)}, side{-dir.y, dir.x};
        // Runs from 0 to 11: with lead 3, spoke 3 gets alpha 1 and spoke 4, eleven behind, gets
        // 0.25.
        const int behind = (lead - i + kSpokes) % kSpokes;
        const glm::vec4 color{1, 1, 1, 1.0f - 0.75f * behind / (kSpokes - 1)};
        const glm::vec2 a = center + dir * kInner, b = center + dir * kOuter;
        const UiVertex q[4] = {{a - side * kHalfWidth, {0.5f, 0.5f}, color},
                               {a + side * kHalfWidth, {0.5f, 0.5f}, color},
                               {b + side * kHalfWidth, {0.5f, 0.5f}, color},
                               {b - side * kHalfWidth, {0.5f, 0.5f}, color}};
        for (int k : {0, 1, 2, 0, 2, 3}) d.vertices.push_back(q[k]);
    }
    frame.ui.push_back(std::move(d));
}

}  // namespace gw
