/*
 * Checks a mixer whose pour follows an input axis and whose drum is run by two buttons, both
 * subject to a control flag. Mixer builds the truck, drum, stream and buttons and wires them
 * before the first step. The tests then grant or withdraw control, set the axis or press a button,
 * and step the engine to see the effect on the emission, StateBody, the drum's angle and the log.
 */
#include "lifting/mixture.h"

#include <gtest/gtest.h>

#include "step.h"

#include "platform/core/engine.h"
#include "platform/physics/particle_system.h"
#include "platform/animation/tween_animation.h"
#include "platform/ui/button.h"
#include "platform/input/input.h"

namespace gw {
namespace {

using test::kStep;

struct Mixer {
    Engine engine;
    Mixture* mixer = nullptr;
    ParticleSystem* stream = nullptr;
    TweenAnimation* drum = nullptr;
    Button* onButton = nullptr;
    Button* offButton = nullptr;
    SceneObject* drumObject = nullptr;

    Mixer() {
        SceneObject& truck = engine.CreateObject("Mixer");
        drumObject = &engine.CreateObject("Drum");
        drumObject->SetParent(&truck, false);
        drum = drumObject->AddComponent<TweenAnimation>();
        drum->kind = TweenKind::LocalRotate;
        drum->to.value = {0, 0, 360, 0};
        drum->beyond360 = true;
        // 360 degrees in 4 s at a linear ease is 90 degrees per second, which the drum test uses
        // to predict the angle.
        drum->duration = 4;
        drum->ease = Ease::Linear;
        drum->loops = -1;
        // Keeps the drum still until On is called, so a turning drum proves that the call got
        // through.
        drum->autoPlay = false;
        SceneObject& chute = engine.CreateObject("Stream");
        chute.SetParent(&truck, false);
        stream = chute.AddComponent<ParticleSystem>();
        onButton = engine.CreateObject("On").AddComponent<Button>();
        offButton = engine.CreateObject("Off").AddComponent<Button>();
        mixer = truck.AddComponent<Mixture>();
        mixer->particle = stream->refAs<ParticleSystem>();
        mixer->animation_body = drum->refAs<TweenAnimation>();
        mixer->onbtn = onButton->refAs<Button>();
        mixer->offbtn = offButton->refAs<Button>();
        mixer->mixture_axis = "MixerPour";
    }
    float drumAngle() const { return drumObject->node().localEulerAngles().z; }
};

TEST(Mixture, InertUntilControlIsGranted) {
    Mixer m;
    ASSERT_TRUE(m.stream->emission);
    m.engine.Step(kStep);
    EXPECT_FALSE(m.stream->emission) << "switched off before the first frame";

    m.engine.System<Input>().SetAxis("MixerPour", 1);
    m.onButton->Press();
    m.engine.StepFrames(10, kStep);
    EXPECT_FALSE(m.stream->emission);
    // Still 0 with the axis at 1: without control the axis value is not even copied.
    EXPECT_EQ(m.mixer->StateBody, 0);
    EXPECT_FALSE(m.drum->isPlaying());
    EXPECT_EQ(m.drumAngle(), 0);
    EXPECT_TRUE(m.engine.log().Lines().empty());
}

TEST(Mixture, WithControlTheAxisOpensTheStreamAboveZeroOnly) {
    Mixer m;
    m.engine.Step(kStep);
    m.mixer->CanControl(true);
    EXPECT_EQ(m.engine.log().Lines(), std::vector<std::string>{"True"});
    EXPECT_TRUE(m.mixer->cancontrol);
    struct Case {
        float axis;
        bool emitting;
    };
    // The order matters: open and closed alternate so that each step has to change the stream, and
    // the last 0.01 leaves it pouring for the check after control is withdrawn.
    for (Case k : {Case{0.01f, true}, Case{0, false}, Case{1, true}, Case{-0.4f, false}, Case{0.01f, true}}) {
        m.engine.System<Input>().SetAxis("MixerPour", k.axis);
        m.engine.Step(kStep);
        EXPECT_EQ(m.stream->emission, k.emitting) << "axis " << k.axis;
        EXPECT_EQ(m.mixer->StateBody, k.axis);
    }

    // Taking control away leaves the pour running, whatever the axis does next.
    m.mixer->CanControl(false);
    m.engine.System<Input>().SetAxis("MixerPour", 0);
    m.engine.StepFrames(3, kStep);
    EXPECT_TRUE(m.stream->emission);
    // The last value read under control is kept although the axis is now 0.
    EXPECT_EQ(m.mixer->StateBody, 0.01f);
    EXPECT_EQ(m.engine.log().Lines(), (std::vector<std::string>{"True", "False"}));
}

TEST(Mixture, ButtonsPlayAndPauseTheDrumOnlyWithControl) {
    Mixer m;
    m.engine.Step(kStep);
    m.mixer->CanControl(true);
    m.onButton->Press();
    // 50 steps of 0.02 s; the half degree of tolerance is less than the 1.8 degrees turned in one
    // step.
    m.engine.StepFrames(50, kStep);  // a quarter turn in 1 s
    EXPECT_TRUE(m.drum->isPlaying());
    EXPECT_NEAR(m.drumAngle(), 90, 0.5);

    m.offButton->Press();
    // Read right after the press and compared exactly later, so pausing must neither rewind the
    // drum nor let it run on.
    const float held = m.drumAngle();
    m.engine.StepFrames(20, kStep);
    EXPECT_FALSE(m.drum->isPlaying());
    EXPECT_EQ(m.drumAngle(), held);

    m.mixer->CanControl(false);
    m.onButton->Press();
    m.engine.StepFrames(5, kStep);
    EXPECT_FALSE(m.drum->isPlaying());

    // The operations themselves, as level events call them, follow the same rule.
    m.mixer->On();
    EXPECT_FALSE(m.drum->isPlaying());
    m.mixer->CanControl(true);
    m.mixer->On();
    EXPECT_TRUE(m.drum->isPlaying());
}

TEST(Mixture, AClickAfterTheMixerIsGoneDoesNothing) {
    Mixer m;
    m.engine.Step(kStep);
    m.mixer->CanControl(true);
    m.engine.Destroy(m.mixer->object());
    // Lets the destruction take effect before the listeners are counted. The buttons are separate
    // objects and outlive the mixer, so a listener left behind would call into a destroyed
    // component.
    m.engine.Step(kStep);
    EXPECT_EQ(m.onButton->onClick.listenerCount(), 0);
    m.onButton->Press();
    m.offButton->Press();
}

}  // namespace
}  // namespace gw
