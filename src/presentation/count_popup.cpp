/*
 * Plays a rise and fade from one timer, elapsed_, which is negative while idle. Pop sets it to
 * zero, Update advances it, and both draw through Show.
 */
#include "presentation/count_popup.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gw {

void CountPopup::Register(TypeBuilder<CountPopup>& t) {
    t.Field("label", &CountPopup::label);
    t.Field("seconds", &CountPopup::seconds);
    t.Field("rise", &CountPopup::rise);
    t.Field("pops", &CountPopup::pops);
    t.Op("Pop", &CountPopup::Pop);
}
GW_REGISTER_COMPONENT(CountPopup)

void CountPopup::Start() {
    // A Pop that came before Start has already set the timer, and its text must stay visible.
    if (elapsed_ < 0.0f)
        if (Text* text = GetComponent<Text>()) text->SetAlpha(0.0f);
}

void CountPopup::Pop() {
    // Taken on the first Pop only; reading it again during a rise would make the element climb
    // further with each restart.
    if (RectTransform* rect = GetComponent<RectTransform>(); rect && !homeKnown_) {
        home_ = rect->anchoredPosition;
        homeKnown_ = true;
    }
    if (Text* text = GetComponent<Text>()) text->text = label;
    ++pops;
    elapsed_ = 0.0f;
    Show(0.0f);
}

void CountPopup::Update() {
    if (elapsed_ < 0.0f) return;
    elapsed_ += engine().time().unscaledDelta;
    if (elapsed_ >= seconds) {
        Show(1.0f);
        elapsed_ = -1.0f;
        return;
    }
    Show(seconds > 0.0f ? elapsed_ / seconds : 1.0f);
}

// `shown` is the share of the pop gone by: 0 at full opacity where it was authored, 1 risen and gone.
void CountPopup::Show(float shown) {
    shown = std::clamp(shown, 0.0f, 1.0f);
    // The fade is squared but the rise linear: halfway, alpha is still 0.75 while a rise of 40 has
    // covered 20.
    if (Text* text = GetComponent<Text>()) text->SetAlpha(1.0f - shown * shown);
    if (RectTransform* rect = GetComponent<RectTransform>(); rect && homeKnown_)
        rect->anchoredPosition = home_ + glm::vec2(0.0f, rise * shown);
}

}  // namespace gw
