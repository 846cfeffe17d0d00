#include "platform/animation/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace gw {
namespace {

// Float deltas summed in double drift by far less than this, so 120 ticks of 1/60 s end a 2 s tween on
// the 120th tick rather than the 121st.
constexpr double kTimeEpsilon = 1e-6;

bool OwnsSomething(const std::weak_ptr<void>& token) {
    // An expired token still owns its control block; only a default one owns nothing.
    const std::weak_ptr<void> none;
    return token.owner_before(none) || none.owner_before(token);
}

// Keeps storage from being freed while a tween callback may still be running on it.
class BusyScope {
public:
    explicit BusyScope(int& depth) : depth_(depth) { ++depth_; }
    ~BusyScope() { --depth_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& depth_;
};

}  // namespace

namespace tween_detail {
float Interpolate(float a, float b, float f) { return a + (b - a) * f; }
glm::vec2 Interpolate(const glm::vec2& a, const glm::vec2& b, float f) { return a + (b - a) * f; }
glm::vec3 Interpolate(const glm::vec3& a, const glm::vec3& b, float f) { return a + (b - a) * f; }
glm::vec4 Interpolate(const glm::vec4& a, const glm::vec4& b, float f) { return a + (b - a) * f; }
glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float f) {
    // glm::slerp flips `b` when the dot product is negative, so it always takes the short arc.
    return glm::normalize(glm::slerp(a, b, f));
}
}  // namespace tween_detail

Tween::Tween(TweenManager& owner, const void* target, std::weak_ptr<void> alive, float duration)
    : owner_(owner), target_(target), alive_(std::move(alive)), tracksAlive_(OwnsSomething(alive_)),
      duration_(std::isfinite(duration) ? std::max(0.0, static_cast<double>(duration)) : 0.0) {}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (state_ == State::Done) return;
    if (!complete) {
        state_ = State::Done;
        return;
    }
    if (state_ == State::Completing) return;  // already on its way to OnComplete
    BusyScope busy(owner_.busy_);
    if (state_ == State::Waiting) {
        Begin();
        if (state_ != State::Running) return;
    }
    Complete();
}

void Tween::Pause() { paused_ = true; }
void Tween::Play() { paused_ = false; }
bool Tween::IsPlaying() const { return IsActive() && !paused_; }
bool Tween::IsActive() const { return state_ != State::Done; }
float Tween::Elapsed() const { return static_cast<float>(elapsed_); }
float Tween::Duration() const { return static_cast<float>(duration_); }

bool Tween::Live() {
    if (state_ == State::Done) return false;
    if (tracksAlive_ && alive_.expired()) {
        state_ = State::Done;
        return false;
    }
    return true;
}

bool Tween::Backward() const { return loopType_ == LoopType::Yoyo && loopsDone_ % 2 == 1; }

void Tween::Begin() {
    if (!Live()) return;
    CaptureStart();
    state_ = State::Running;
    if (onStart_ && Live()) {
        auto callback = std::move(onStart_);  // once only; also safe if it replaces itself
        callback();
    }
}

void Tween::WriteCurrent() {
    if (!Live()) return;
    const double fraction = duration_ > 0.0 ? std::clamp(elapsed_ / duration_, 0.0, 1.0) : 1.0;
    const float along = static_cast<float>(Backward() ? 1.0 - fraction : fraction);
    WriteFraction(EaseValue(ease_, along));
    if (onUpdate_ && Live()) onUpdate_();
}

void Tween::Complete() {
    if (!Live()) return;
    state_ = State::Completing;
    elapsed_ = duration_;
    const bool endsAtStart = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
    if (endsAtStart) {
        WriteStart();
    } else {
        WriteEnd();
    }
    if (state_ != State::Completing || !Live()) return;
    if (onUpdate_) onUpdate_();
    if (state_ != State::Completing || !Live()) return;
    state_ = State::Done;
    if (onComplete_) {
        auto callback = std::move(onComplete_);
        callback();
    }
}

void Tween::Advance(double delta) {
    if (!Live() || paused_) return;
    if (!(delta > 0.0)) return;
    if (state_ == State::Waiting) {
        delayElapsed_ += delta;
        if (delayElapsed_ < delay_ - kTimeEpsilon) return;
        delta = std::max(0.0, delayElapsed_ - delay_);
        Begin();
        if (state_ != State::Running) return;
    }
    elapsed_ += delta;
    if (elapsed_ >= duration_ - kTimeEpsilon) {
        // Count the loop ends passed in one go, so a short loop under a long tick cannot spin.
        std::int64_t passed = 1;
        if (duration_ > kTimeEpsilon) {
            passed = std::max<std::int64_t>(1, static_cast<std::int64_t>((elapsed_ + kTimeEpsilon) / duration_));
        } else if (loops_ > 0) {
            passed = loops_ - loopsDone_;
        }
        if (loops_ > 0 && loopsDone_ + passed >= loops_) {
            loopsDone_ = loops_ - 1;
            Complete();
            return;
        }
        loopsDone_ += passed;
        elapsed_ = std::max(0.0, elapsed_ - static_cast<double>(passed) * duration_);
    }
    WriteCurrent();
}

Tween& TweenManager::Add(std::unique_ptr<Tween> tween) {
    pending_.push_back(std::move(tween));
    return *pending_.back();
}

void TweenManager::Tick(float scaledDelta, float unscaledDelta) {
    if (busy_ > 0) return;
    BusyScope busy(busy_);
    for (auto& tween : pending_) tweens_.push_back(std::move(tween));
    pending_.clear();
    // Indexing, not iterators: callbacks add to pending_, never to tweens_, so this list cannot grow here.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        tween.Advance(tween.unscaled_ ? unscaledDelta : scaledDelta);
    }
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t->IsActive(); });
}

void TweenManager::ObjectRemoving(SceneObject& object) { KillTarget(&object.node()); }

int TweenManager::KillTarget(const void* target, bool complete) {
    BusyScope busy(busy_);
    int killed = 0;
    // Only the tweens that exist now: an OnComplete that chains a new tween on the target keeps it.
    // The lists may reallocate while callbacks add to them, so elements are re-fetched by index.
    const std::size_t running = tweens_.size();
    const std::size_t waiting = pending_.size();
    auto killIn = [&](std::vector<std::unique_ptr<Tween>>& list, std::size_t count) {
        for (std::size_t i = 0; i < count && i < list.size(); ++i) {
            Tween& tween = *list[i];
            if (tween.Target() != target || !tween.IsActive()) continue;
            ++killed;
            tween.Kill(complete);
        }
    };
    killIn(tweens_, running);
    killIn(pending_, waiting);
    return killed;
}

int TweenManager::ActiveCount() const {
    auto active = [](const std::unique_ptr<Tween>& t) { return t->IsActive(); };
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), active) +
                            std::count_if(pending_.begin(), pending_.end(), active));
}

void TweenManager::Clear() {
    for (auto& tween : tweens_) tween->Kill();
    for (auto& tween : pending_) tween->Kill();
    if (busy_ > 0) return;
    tweens_.clear();
    pending_.clear();
}

}  // namespace gw
