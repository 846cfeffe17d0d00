/*
 * Runs one tween on a scene object, driving its transform or the colour of a component beside it,
 * from settings registered as level-data fields. Start or DOPlay leads to Build, which reads the
 * current value, keeps it in start_ and gives the tween manager a setter to drive. tween_ is set
 * while a tween is running or paused, complete_ marks one that ran out, and hasStart_ says that
 * start_ holds a captured value. DORewind stops the tween and writes that value back; DORestart
 * does the same and then builds again.
 */
#include "platform/animation/tween_animation.h"

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/render/mesh_renderer.h"
#include "platform/core/type_builder.h"
#include "platform/ui/graphic.h"
#include "platform/animation/tween.h"

namespace gw {

template <>
struct FieldCodec<TweenValue> {
    static FieldShape Shape() { return {"float or vec3 or vec4"}; }
    static Status Read(TweenValue& f, const Json& v, FieldReadContext& ctx) {
        if (v.is_number()) {
            f.value = glm::vec4(v.get<float>());
            return {};
        }
        // The vec4 codec's error is replaced by one that also names the single-number form handled
        // above.
        if (Status s = FieldCodec<glm::vec4>::Read(f.value, v, ctx); !s)
            return Error{"expected a number or an array of 3 or 4 numbers"};
        return {};
    }
    static Json Write(const TweenValue& f, FieldWriteContext& ctx) { return FieldCodec<glm::vec4>::Write(f.value, ctx); }
};

namespace {

// Gives null for a null component too, as dynamic_cast passes null through; WriteStart relies on
// that. The pointer leads into the component or its material, so callers look it up for each write
// instead of keeping it.
glm::vec4* ColourOf(Component* c) {
    if (auto* g = dynamic_cast<Graphic*>(c)) return &g->color;
    if (auto* r = dynamic_cast<MeshRenderer*>(c)) return &r->material().color;
    return nullptr;
}

}  // namespace

void TweenAnimation::Register(TypeBuilder<TweenAnimation>& t) {
    t.Field("kind", &TweenAnimation::kind);
    t.Field("to", &TweenAnimation::to);
    t.Field("duration", &TweenAnimation::duration);
    t.Field("ease", &TweenAnimation::ease);
    t.Field("loops", &TweenAnimation::loops);
    t.Field("loopType", &TweenAnimation::loopType);
    t.Field("delay", &TweenAnimation::delay);
    t.Field("autoPlay", &TweenAnimation::autoPlay);
    t.Field("relative", &TweenAnimation::relative);
    t.Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale);
    t.Field("beyond360", &TweenAnimation::beyond360);
    t.Op("DOPlay", &TweenAnimation::DOPlay);
    t.Op("DOPause", &TweenAnimation::DOPause);
    t.Op("DORestart", &TweenAnimation::DORestart);
    t.Op("DORewind", &TweenAnimation::DORewind);
    t.Op("Play", &TweenAnimation::DOPlay);
    t.Op("Pause", &TweenAnimation::DOPause);
}
GW_REGISTER_COMPONENT(TweenAnimation)

void TweenAnimation::Start() {
    // DOPlay may have been called before Start; these checks keep a tween that is already under
    // way or finished from being built a second time.
    if (autoPlay && !tween_ && !complete_) Build();
}

void TweenAnimation::OnDestroy() { KillTween(); }

void TweenAnimation::DOPlay() {
    if (tween_) tween_->Play();
    else if (!complete_) Build();
}

void TweenAnimation::DOPause() {
    if (tween_) tween_->Pause();
}

void TweenAnimation::DORestart() {
    // The rewind has to come first because Build takes its start from the object. With relative
    // and a step of 2 from x = 1, a finished tween stands at 3; rewinding gives 1 to 3 again,
    // where building straight away would give 3 to 5.
    DORewind();
    Build();
}

void TweenAnimation::DORewind() {
    KillTween();
    // Until a Build has captured a value start_ is all zeros, and writing it would move the object
    // to the origin or scale it to nothing.
    if (hasStart_) WriteStart();
    complete_ = false;
}

void TweenAnimation::KillTween() {
    if (!tween_) return;
    Tween* t = tween_;
    // Cleared before the call, so anything that runs from within Kill already finds this component
    // without a tween.
    tween_ = nullptr;
    t->Kill(false);
}

Component* TweenAnimation::ColourTarget() const {
    if (auto* g = GetComponent<Graphic>()) return g;
    return GetComponent<MeshRenderer>();
}

bool TweenAnimation::Build() {
    TweenManager& m = engine().System<TweenManager>();
    // The key is a bare address, so the cast fixes which one it is: that of the Component base,
    // whatever the layout of the derived class.
    const void* key = static_cast<const Component*>(this);
    const std::weak_ptr<void> alive = weak_from_this();
    Node* n = &node();
    const glm::vec3 to3(to.value);

    // Positions, scales and Euler angles run as vectors from the value read now.
    auto vectorTween = [&](glm::vec3 start, auto set) -> Tween& {
        start_ = glm::vec4(start, 0);
        return m.FromTo<glm::vec3>(key, alive, nullptr, [n, set](glm::vec3 v) { set(*n, v); }, start,
                                   relative ? start + to3 : to3, duration);
    };
    // The shortest way between the rotation now and the one `to` names.
    auto rotationTween = [&](glm::quat start, glm::vec3 startEuler, auto set) -> Tween& {
        // The tween runs on quaternions, but the start is kept as Euler angles so that WriteStart
        // can treat both rotation modes alike.
        start_ = glm::vec4(startEuler, 0);
        // A whole turn is lost here: from 90 degrees with a relative 360 the sum is 450, which is
        // the same orientation as 90, so nothing turns. The Euler branch taken for beyond360
        // really runs from 90 to 450.
        const glm::quat end = EulerToQuat(relative ? startEuler + to3 : to3);
        return m.FromTo<glm::quat>(key, alive, nullptr, [n, set](glm::quat q) { set(*n, q); }, start, end, duration);
    };

    Tween* t = nullptr;
    switch (kind) {
        case TweenKind::Move:
            t = &vectorTween(n->position(), [](Node& x, glm::vec3 v) { x.SetPosition(v); });
            break;
        case TweenKind::LocalMove:
            t = &vectorTween(n->localPosition(), [](Node& x, glm::vec3 v) { x.SetLocalPosition(v); });
            break;
        case TweenKind::Scale:
            t = &vectorTween(n->localScale(), [](Node& x, glm::vec3 v) { x.SetLocalScale(v); });
            break;
        case TweenKind::Rotate:
            if (beyond360) t = &vectorTween(n->eulerAngles(), [](Node& x, glm::vec3 v) { x.SetEulerAngles(v); });
            else t = &rotationTween(n->rotation(), n->eulerAngles(), [](Node& x, glm::quat q) { x.SetRotation(q); });
            break;
        case TweenKind::LocalRotate:
            if (beyond360)
                t = &vectorTween(n->localEulerAngles(), [](Node& x, glm::vec3 v) { x.SetLocalEulerAngles(v); });
            else
                t = &rotationTween(n->localRotation(), n->localEulerAngles(),
                                   [](Node& x, glm::quat q) { x.SetLocalRotation(q); });
            break;
        case TweenKind::Fade:
        case TweenKind::Color: {
            Component* target = ColourTarget();
            if (!target) {
                // Logged once per component; the flag is not reset, so repeated plays stay quiet.
                if (!complained_)
                    engine().log().Write("TweenAnimation on " + object().path() +
                                         " has nothing to colour (no Image, RawImage, Text or MeshRenderer)");
                complained_ = true;
                // tween_ and complete_ are untouched here, so a later DOPlay tries again and
                // succeeds if a target has been added by then.
                return false;
            }
            // The coloured component can be destroyed while this one lives on, so the setters lock
            // a weak pointer at each step and do nothing once it is gone.
            std::weak_ptr<Component> weak = target->weak_from_this();
            // Never null here: ColourTarget returns only the two types that ColourOf handles.
            start_ = *ColourOf(target);
            if (kind == TweenKind::Fade) {
                // Only the fourth number counts for a fade: a start alpha of 0.25 with a relative
                // 0.5 ends at 0.75.
                const float end = relative ? start_.a + to.value.a : to.value.a;
                t = &m.FromTo<float>(
                    key, alive, nullptr,
                    [weak](float a) {
                        if (auto c = weak.lock()) ColourOf(c.get())->a = a;
                    },
                    start_.a, end, duration);
            } else {
                const glm::vec4 end = relative ? start_ + to.value : to.value;
                t = &m.FromTo<glm::vec4>(
                    key, alive, nullptr,
                    [weak](glm::vec4 v) {
                        if (auto c = weak.lock()) *ColourOf(c.get()) = v;
                    },
                    start_, end, duration);
            }
            break;
        }
    }
    if (!t) return false;
    // A loop count of 0 plays once; other values, -1 included, pass through unchanged.
    t->SetEase(ease).SetDelay(delay).SetLoops(loops == 0 ? 1 : loops, loopType).SetUnscaled(ignoreTimeScale);
    // Dropping the pointer on completion keeps later operations from touching a finished tween,
    // and complete_ makes DOPlay a no-op until DORewind clears it.
    t->OnComplete([this] {
        tween_ = nullptr;
        complete_ = true;
    });
    tween_ = t;
    hasStart_ = true;
    return true;
}

void TweenAnimation::WriteStart() {
    Node& n = node();
    // start_ is interpreted by kind, so kind must still be what it was when Build captured the
    // value.
    const glm::vec3 s(start_);
    switch (kind) {
        case TweenKind::Move: n.SetPosition(s); break;
        case TweenKind::LocalMove: n.SetLocalPosition(s); break;
        case TweenKind::Scale: n.SetLocalScale(s); break;
        case TweenKind::Rotate: n.SetEulerAngles(s); break;
        case TweenKind::LocalRotate: n.SetLocalEulerAngles(s); break;
        case TweenKind::Fade:
        case TweenKind::Color:
            // The target is looked up again, as it may have gone since Build; with none left,
            // nothing is written.
            if (glm::vec4* c = ColourOf(ColourTarget())) {
                if (kind == TweenKind::Fade) c->a = start_.a;
                else *c = start_;
            }
            break;
    }
}

}  // namespace gw
