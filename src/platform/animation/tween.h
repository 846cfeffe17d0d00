#pragma once
// The generic tween engine: a value read and written through functions, eased from a start to an end over
// a duration. Node- and UI-specific tweens are thin factories over TweenManager::To.
//
// What callers may rely on:
// - Time is accumulated in double precision and a tween of duration d finishes on the tick where its
//   elapsed time reaches d - 1e-6, writing `end` itself (no interpolation error on the last write).
// - Delay counts first; time left over from the delay in the same tick carries into the tween.
// - A tween made by To/FromTo (also from inside a callback during Tick) first advances on the next Tick.
// - A killed tween writes nothing more and calls nothing more; Tween& stays valid at least until the end
//   of the Tick in which the tween finished (or of the next Tick, if it was killed between ticks).
// - A tick whose delta is 0 for a tween's clock leaves it untouched: at time scale 0 scaled tweens freeze.
// - A tween whose `alive` token has expired is dropped without writing or calling anything.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/core/engine_system.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/animation/ease.h"

namespace gw {

class TweenManager;

enum class LoopType {
    Restart,  // every loop runs start -> end again
    Yoyo,     // odd loops run end -> start, the time-mirror of the forward run
};

class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    // Only has an effect before the tween has started.
    Tween& SetDelay(float seconds);
    // Unscaled tweens keep running at time scale 0 (pause menus, fades over a frozen game).
    Tween& SetUnscaled(bool unscaled = true);
    // loops counts whole runs: 1 plays once, 2 twice; any negative value loops forever. The delay and
    // OnStart happen once, before the first loop; OnComplete only after the last.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // After the delay, once, after the start value has been read and before the first write.
    Tween& OnStart(std::function<void()> callback);
    // After each value write, including the final one. Do not replace OnUpdate from inside itself.
    Tween& OnUpdate(std::function<void()> callback);
    // After the final value is written, once.
    Tween& OnComplete(std::function<void()> callback);

    // complete = false stops the tween where it is, silently. complete = true jumps to the end: a tween still
    // in its delay starts first (reads its start value, OnStart), then the final value is written and
    // OnUpdate and OnComplete run as on a natural finish. The final value of an endless tween is `end`.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    bool IsPlaying() const;  // active and not paused
    bool IsActive() const;   // not finished and not killed
    // Seconds played in the current loop (the delay not counted); Duration() once completed.
    float Elapsed() const;
    // Seconds of one loop.
    float Duration() const;
    const void* Target() const { return target_; }

protected:
    Tween(TweenManager& owner, const void* target, std::weak_ptr<void> alive, float duration);

    // Reads the start value if the tween has none yet.
    virtual void CaptureStart() = 0;
    virtual void WriteFraction(float eased) = 0;
    virtual void WriteStart() = 0;
    virtual void WriteEnd() = 0;

private:
    friend class TweenManager;
    enum class State : std::uint8_t { Waiting, Running, Completing, Done };

    void Advance(double delta);
    void Begin();
    void Complete();
    void WriteCurrent();
    // False once the tween is done or its target has expired (which also ends it).
    bool Live();
    bool Backward() const;

    TweenManager& owner_;
    const void* target_;
    std::weak_ptr<void> alive_;
    bool tracksAlive_;
    double duration_;
    double delay_ = 0.0;
    double delayElapsed_ = 0.0;
    double elapsed_ = 0.0;
    std::int64_t loopsDone_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = kDefaultEase;
    bool unscaled_ = false;
    bool paused_ = false;
    State state_ = State::Waiting;
    std::function<void()> onStart_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
};

namespace tween_detail {
float Interpolate(float a, float b, float f);
glm::vec2 Interpolate(const glm::vec2& a, const glm::vec2& b, float f);
glm::vec3 Interpolate(const glm::vec3& a, const glm::vec3& b, float f);
glm::vec4 Interpolate(const glm::vec4& a, const glm::vec4& b, float f);
// Shortest way (slerp); f outside [0, 1] (back, elastic) overshoots along the same great circle.
glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float f);

template <class T>
concept Tweenable = std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                    std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>;

template <Tweenable T>
class ValueTween final : public Tween {
public:
    ValueTween(TweenManager& owner, const void* target, std::weak_ptr<void> alive, std::function<T()> get,
               std::function<void(T)> set, std::optional<T> start, T end, float duration)
        : Tween(owner, target, std::move(alive), duration), get_(std::move(get)), set_(std::move(set)),
          start_(start), end_(end) {}

private:
    void CaptureStart() override {
        if (start_) return;
        start_ = get_ ? get_() : end_;  // nothing to read from: stay at the end
    }
    void WriteFraction(float eased) override { Write(Interpolate(*start_, end_, eased)); }
    void WriteStart() override { Write(*start_); }
    void WriteEnd() override { Write(end_); }
    void Write(const T& value) {
        if (set_) set_(value);
    }

    std::function<T()> get_;
    std::function<void(T)> set_;
    std::optional<T> start_;
    T end_;
};
}  // namespace tween_detail

// The engine ticks it once a frame, after timed sequences and delayed calls, and kills the tweens of
// an object that is removed.
class TweenManager : public EngineSystem {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Animates a value from its reading by `get` when the tween starts (after the delay) to `end` over
    // `duration` seconds, writing it with `set`. `target` identifies what is animated (for KillTarget);
    // `alive` (empty = always alive) is checked before every write and callback.
    template <tween_detail::Tweenable T>
    Tween& To(const void* target, std::weak_ptr<void> alive, std::type_identity_t<std::function<T()>> get,
              std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
        return Add(std::make_unique<tween_detail::ValueTween<T>>(*this, target, std::move(alive), std::move(get),
                                                                 std::move(set), std::nullopt, end, duration));
    }
    // Same with an explicit start value instead of reading it.
    template <tween_detail::Tweenable T>
    Tween& FromTo(const void* target, std::weak_ptr<void> alive, std::type_identity_t<std::function<T()>> get,
                  std::type_identity_t<std::function<void(T)>> set, T start, T end, float duration) {
        return Add(std::make_unique<tween_detail::ValueTween<T>>(*this, target, std::move(alive), std::move(get),
                                                                 std::move(set), start, end, duration));
    }

    // Scaled tweens advance by scaledDelta, unscaled ones by unscaledDelta. A Tick called from inside a
    // tween callback is ignored.
    void Tick(float scaledDelta, float unscaledDelta) override;
    // Kills every active tween on `target` that existed when called (tweens started by their OnComplete
    // survive); returns how many.
    int KillTarget(const void* target, bool complete = false);
    int ActiveCount() const;
    // Kills every tween silently. Frees them at once when no tween callback is running, else at the end of
    // the next Tick; all Tween& are then invalid.
    void Clear();

    void ObjectRemoving(SceneObject& object) override;
    void Stopping() override { Clear(); }

private:
    friend class Tween;
    Tween& Add(std::unique_ptr<Tween> tween);

    std::vector<std::unique_ptr<Tween>> tweens_;
    // Made since the last Tick began: they join at the start of the next one.
    std::vector<std::unique_ptr<Tween>> pending_;
    // Depth of Tick / kill calls in progress: storage may only be freed at depth 0.
    int busy_ = 0;
};

}  // namespace gw
