#pragma once
// Level-data names of the tween enumerations, so that components can hold an ease or a loop type
// as a field ("ease": "OutBounce", "loopType": "Yoyo"). The names are the enumerators' own, in
// declaration order, and agree with EaseName.
#include "platform/core/enum_names.h"
#include "platform/animation/ease.h"
#include "platform/animation/tween.h"

GW_ENUM_NAMES(gw::Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad", "InCubic",
              "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InExpo", "OutExpo", "InOutExpo",
              "InCirc", "OutCirc", "InOutCirc", "InBack", "OutBack", "InOutBack", "InElastic", "OutElastic",
              "InOutElastic", "InBounce", "OutBounce", "InOutBounce");
GW_ENUM_NAMES(gw::LoopType, "Restart", "Yoyo");
