/*
 * Builds float and vec2 tweens on UI components by giving the engine's TweenManager a key, a
 * lifetime handle, a getter and a setter. The public functions differ only in the property they
 * read and write; UiTween supplies the rest, and Image, RawImage and Text share GraphicAlpha.
 * KillUi uses the same key, so one call covers the tweens made here for that component, whichever
 * property they drive.
 */
#include "platform/animation/ui_tweens.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/animation/tween.h"

namespace gw::tweens {

namespace {

// The target key is the component's own address; every UI component has Component as its only
// base, so it is the same address that KillTarget(&component) and KillUi receive.
template <class T, class C, class Get, class Set>
Tween& UiTween(C& c, T to, float duration, Get get, Set set) {
    // The getter and setter keep this raw pointer, which does not own the component; the weak_ptr
    // passed beside them is what ties the tween to the component's life without prolonging it.
    C* p = &c;
    return c.engine().template System<TweenManager>().template To<T>(
        static_cast<const void*>(static_cast<Component*>(p)), std::weak_ptr<void>(c.shared_from_this()),
        [p, get] { return get(*p); }, [p, set](T v) { set(*p, v); }, to, duration);
}

Tween& GraphicAlpha(Graphic& g, float to, float duration) {
    return UiTween<float>(g, to, duration, [](Graphic& x) { return x.alpha(); },
                          [](Graphic& x, float v) { x.SetAlpha(v); });
}

}  // namespace

Tween& Alpha(Image& image, float to, float duration) { return GraphicAlpha(image, to, duration); }
Tween& Alpha(RawImage& image, float to, float duration) { return GraphicAlpha(image, to, duration); }
Tween& Alpha(Text& text, float to, float duration) { return GraphicAlpha(text, to, duration); }

// A canvas group has alpha as a plain field, so it needs its own accessors, and the value is
// stored unclamped here.
Tween& Alpha(CanvasGroup& group, float to, float duration) {
    return UiTween<float>(group, to, duration, [](CanvasGroup& g) { return g.alpha; },
                          [](CanvasGroup& g, float v) { g.alpha = v; });
}

Tween& FillAmount(Image& image, float to, float duration) {
    return UiTween<float>(image, to, duration, [](Image& i) { return i.fillAmount(); },
                          [](Image& i, float v) { i.SetFillAmount(v); });
}

// Only y is read and written, so x can be changed by other code meanwhile; AnchorPos writes both.
Tween& AnchorPosY(RectTransform& rect, float to, float duration) {
    return UiTween<float>(rect, to, duration, [](RectTransform& r) { return r.anchoredPosition.y; },
                          [](RectTransform& r, float v) { r.anchoredPosition.y = v; });
}

Tween& AnchorPos(RectTransform& rect, glm::vec2 to, float duration) {
    return UiTween<glm::vec2>(rect, to, duration, [](RectTransform& r) { return r.anchoredPosition; },
                              [](RectTransform& r, glm::vec2 v) { r.anchoredPosition = v; });
}

int KillUi(Component& component) { return component.engine().System<TweenManager>().KillTarget(&component); }

}  // namespace gw::tweens
