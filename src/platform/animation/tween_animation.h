#pragma once
// A tween set up in level data and played and paused by the level's events (a mixer drum turning,
// a sign bobbing):
//
//   {"type": "TweenAnimation", "kind": "LocalRotate", "to": [0, 360, 0], "beyond360": true,
//    "duration": 4, "ease": "Linear", "loops": -1, "autoPlay": false}
//
// What callers may rely on:
// - The tween is made when it first plays (at Start with autoPlay, else at the first DOPlay), from
//   the value that the object has then; with `relative`, `to` is added to that value.
// - `to` is [x, y, z] for positions, Euler angles in degrees and scales, [r, g, b, a] for Color and
//   the fourth number for Fade (a single number sets all four, so "to": 0 fades out and scales to
//   nothing alike). Fade and Color act on the object's Image, RawImage or Text, else its
//   MeshRenderer's material; without one the tween is not made and one line is logged.
// - Rotations take the shortest way unless `beyond360`, which turns through the Euler angles as
//   written (360 is a whole turn).
// - DOPlay resumes a paused tween and does nothing to a finished one; DOPause holds it where it is;
//   DORestart puts the start value back and plays from the beginning, delay included; DORewind puts
//   the start value back and waits for DOPlay. Play and Pause are the same as DOPlay and DOPause.
// - It follows the time scale unless `ignoreTimeScale`, and keeps running while its object is
//   inactive. Destroying the component stops it. Its target key is the component, so killing the
//   tweens of its node (tweens::KillNode) leaves it running; do not kill it through the tween
//   manager either (the component would lose track of it): use its operations.
#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/animation/ease.h"
#include "platform/core/enum_names.h"
#include "platform/animation/tween.h"
#include "platform/animation/tween_names.h"

namespace gw {

template <class T>
class TypeBuilder;

enum class TweenKind { Move, LocalMove, Rotate, LocalRotate, Scale, Fade, Color };

// The end value: a number or an array of 3 or 4 numbers in level data.
struct TweenValue {
    glm::vec4 value{0, 0, 0, 1};
};

class TweenAnimation : public Component {
public:
    TweenKind kind = TweenKind::LocalMove;
    TweenValue to;
    float duration = 1;
    Ease ease = kDefaultEase;
    int loops = 1;  // -1 forever
    LoopType loopType = LoopType::Restart;
    float delay = 0;
    bool autoPlay = true;
    bool relative = false;
    bool ignoreTimeScale = false;
    bool beyond360 = false;

    static void Register(TypeBuilder<TweenAnimation>& t);

    void DOPlay();
    void DOPause();
    void DORestart();
    void DORewind();

    bool isPlaying() const { return tween_ && tween_->IsPlaying(); }
    bool isComplete() const { return complete_; }

    void Start() override;
    void OnDestroy() override;

private:
    bool Build();
    void KillTween();
    void WriteStart();
    // The Image, RawImage, Text or MeshRenderer that Fade and Color act on.
    Component* ColourTarget() const;

    Tween* tween_ = nullptr;  // cleared when it completes or is killed here
    bool complete_ = false;
    bool hasStart_ = false;
    glm::vec4 start_{0};  // position, scale, Euler angles or colour, by kind
    bool complained_ = false;
};

}  // namespace gw

GW_ENUM_NAMES(gw::TweenKind, "Move", "LocalMove", "Rotate", "LocalRotate", "Scale", "Fade", "Color");
