/*
 * Makes a fill fraction stay within 0 to 1 on both ways in, the codec that reads JSON and the
 * setter, by sending both through one clamp, and registers the fields of the two image types.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/core/type_builder.h"

namespace gw {

namespace {
float ClampUnit(float f) { return f >= 0 ? std::min(f, 1.0f) : 0.0f; }  // NaN fails f >= 0
}  // namespace

template <>
struct FieldCodec<UnitInterval> {
    static FieldShape Shape() { return {"float", {}, "0 to 1 (clamped)"}; }
    static Status Read(UnitInterval& f, const Json& v, FieldReadContext&) {
        // A value of another type is refused before f is touched, so the old fraction survives; a
        // number out of range is accepted, 1.5 being stored as 1.
        if (!v.is_number()) return Error{"expected a number"};
        f.value = ClampUnit(v.get<float>());
        return {};
    }
    static Json Write(const UnitInterval& f, FieldWriteContext&) { return f.value; }
};

void Image::SetFillAmount(float amount) { fillAmount_.value = ClampUnit(amount); }

void Image::Register(TypeBuilder<Image>& t) {
    RegisterGraphic(t);
    t.Field("sprite", &Image::sprite);
    t.Field("fillAmount", &Image::fillAmount_);
    t.Field("fillMethod", &Image::fillMethod);
}
GW_REGISTER_COMPONENT(Image)

void RawImage::Register(TypeBuilder<RawImage>& t) {
    RegisterGraphic(t);
    t.Field("texture", &RawImage::texture);
}
GW_REGISTER_COMPONENT(RawImage)

}  // namespace gw
