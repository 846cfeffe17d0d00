#pragma once
// Easing curves for tweens: the usual Penner set, named as level data names them.
#include <optional>
#include <string_view>

namespace gw {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased fraction for t in [0, 1] (t outside is clamped). Exactly 0 at t = 0 and exactly 1 at t = 1;
// back and elastic curves leave [0, 1] in between.
float EaseValue(Ease ease, float t);

// The enumerator's own name ("OutBounce"); matching is exact, so "outbounce" is not an ease.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace gw
