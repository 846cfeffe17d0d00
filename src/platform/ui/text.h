#pragma once
// A line or block of text drawn in the element's rectangle.
#include <string>

#include "platform/core/enum_names.h"
#include "platform/ui/graphic.h"

namespace gw {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    static void Register(TypeBuilder<Text>& t);
};

}  // namespace gw

GW_ENUM_NAMES(gw::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
