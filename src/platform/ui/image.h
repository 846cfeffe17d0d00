#pragma once
// Images: a sprite with a colour, optionally drawn partly filled (progress bars, radial timers),
// and raw images showing a texture (downloaded pictures).
#include "platform/core/asset.h"
#include "platform/core/enum_names.h"
#include "platform/ui/graphic.h"
#include "platform/ui/texture.h"

namespace gw {

enum class FillMethod { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A fraction kept in [0, 1]; level data and writes by name are clamped like the setter.
struct UnitInterval {
    float value = 1;
};

class Image : public Graphic {
public:
    Asset sprite;
    FillMethod fillMethod = FillMethod::None;

    static void Register(TypeBuilder<Image>& t);

    // How much of the image is drawn along fillMethod, in [0, 1].
    float fillAmount() const { return fillAmount_.value; }
    // Clamped to [0, 1]; NaN reads as 0.
    void SetFillAmount(float amount);

private:
    UnitInterval fillAmount_;
};

class RawImage : public Graphic {
public:
    Texture texture;

    static void Register(TypeBuilder<RawImage>& t);
};

}  // namespace gw

GW_ENUM_NAMES(gw::FillMethod, "None", "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360");
