/*
 * Drives a pallet jack's lifter with two buttons and one axis and checks where its local y ends up
 * and what is logged. Jack builds the machine with the lifter as its child. Within a step the up
 * button is handled before the down button and the axis comes last; a button at its limit ends the
 * step there. The up button stays held from UpPointerDown until UpPointerUp, so one call covers a
 * whole run of steps.
 */
#include "lifting/pallet_jack.h"

#include <gtest/gtest.h>

#include "step.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace gw {
namespace {

using test::kStep;

int LinesStartingWith(const Log& log, const std::string& prefix) {
    int n = 0;
    // With position 0, rfind can match just at the start of the line, so the same text further in
    // does not count.
    for (const std::string& line : log.Lines()) n += line.rfind(prefix, 0) == 0;
    return n;
}

// The lifter hangs below a machine standing 0.5 up, so its world y (what is logged) and its local
// y (what the limits test) differ.
struct Jack {
    Engine engine;
    PalletJack* jack = nullptr;
    SceneObject* lifter = nullptr;
    explicit Jack(float startY) {
        SceneObject& machine = engine.CreateObject("PalletJack");
        machine.node().SetPosition({0, 0.5f, 0});
        lifter = &engine.CreateObject("Lifter");
        lifter->SetParent(&machine, false);
        lifter->node().SetLocalPosition({0.3f, startY, -0.2f});
        jack = machine.AddComponent<PalletJack>();
        jack->lifter = lifter->ref();
    }
    float y() const { return lifter->node().localPosition().y; }
};

TEST(PalletJack, OneStepOfButtonsAndAxis) {
    struct Case {
        const char* what;
        bool up, down;
        float axis, startY, minHand, maxHand;
        float afterY;
        const char* logged;  // the line each held button writes, or null
        int lines;
    };
    // One move is 2 units per second x 0.02 s = 0.04. The rows that start at a button's limit give
    // the axis a wide range, -5 to 5, so an axis that was still applied would change the height.
    // The logged height is taken before the move: from 0 the line says 0.5, though the lifter ends
    // at 0.04 or -0.04.
    const Case cases[] = {
        {"up button rises one move", true, false, 0, 0, 0, 0, 0.04f, "Lifter y: 0.5", 1},
        {"down button sinks one move", false, true, 0, 0, 0, 0, -0.04f, "Lifter y: 0.5", 1},
        {"up button at 2.3 ends the step before the axis", true, false, 1, 2.3f, -5, 5, 2.3f, "Lifter y: 2.8", 1},
        {"down button at -0.3 ends the step before the axis", false, true, -1, -0.3f, -5, 5, -0.3f,
         "Lifter y: 0.2", 1},
        {"up at its limit also skips the down button", true, true, 0, 2.3f, -5, 5, 2.3f, "Lifter y: 2.8", 1},
        {"both buttons cancel between the limits", true, true, 0, 1, -5, 5, 1, nullptr, 2},
        {"button and axis add up", false, true, -1, 0, -1, 1, -0.08f, "Lifter y: 0.5", 1},
        {"axis +1 below maxHand rises", false, false, 1, 0, 0, 1, 0.04f, nullptr, 0},
        {"axis +1 at maxHand stays", false, false, 1, 1, 0, 1, 1, nullptr, 0},
        {"axis -1 at minHand stays", false, false, -1, 0, 0, 1, 0, nullptr, 0},
        {"axis -1 above minHand sinks", false, false, -1, 0.5f, 0, 1, 0.46f, nullptr, 0},
        {"a half deflection reads as 0", false, false, 0.5f, 0.5f, 0, 1, 0.5f, nullptr, 0},
    };
    for (const Case& k : cases) {
        Jack j(k.startY);
        j.jack->minHand = k.minHand;
        j.jack->maxHand = k.maxHand;
        if (k.up) j.jack->UpPointerDown();
        if (k.down) j.jack->DownPointerDown();
        j.engine.System<Input>().SetAxis("PalletHand", k.axis);
        j.engine.Step(kStep);
        EXPECT_NEAR(j.y(), k.afterY, 1e-5) << k.what;
        EXPECT_EQ(j.lifter->node().localPosition().x, 0.3f) << k.what;
        EXPECT_EQ(j.lifter->node().localPosition().z, -0.2f) << k.what;
        // Holds even in the rows where a button ends the step early, so the axis must be read
        // before the buttons are handled.
        EXPECT_EQ(j.jack->StateHand, static_cast<int>(k.axis)) << k.what;
        EXPECT_EQ(LinesStartingWith(j.engine.log(), "Lifter y: "), k.lines) << k.what;
        if (k.logged) {
            EXPECT_TRUE(j.engine.log().Contains(k.logged)) << k.what;
        }
    }
}

// Held from 0 at 2 units per second, the lifter climbs 0.04 a step and stops at the first step
// that begins at 2.2 or above, logging every step, also those at the limit.
TEST(PalletJack, UpButtonClimbsToItsFixedTopAndKeepsLogging) {
    Jack j(0);
    j.jack->UpPointerDown();
    int moves = 0;
    for (int step = 0; step < 70; ++step) {
        const float before = j.y();
        j.engine.Step(kStep);
        if (before < 2.2f) {
            EXPECT_NEAR(j.y() - before, 0.04f, 1e-5) << "step " << step;
            ++moves;
        } else {
            EXPECT_EQ(j.y(), before) << "step " << step;
        }
    }
    // 2.2 / 0.04 is 55 moves, but rounding may leave the 55th a hair below 2.2 and allow one more,
    // to about 2.24. Both outcomes are accepted.
    EXPECT_GE(j.y(), 2.2f);
    EXPECT_LT(j.y(), 2.2f + 0.04f + 1e-4f);
    EXPECT_GE(moves, 55);
    EXPECT_LE(moves, 56);
    EXPECT_EQ(LinesStartingWith(j.engine.log(), "Lifter y: "), 70);

    // Releasing stops the lines and hands the lifter back to the axis.
    j.jack->UpPointerUp();
    // The lifter stands at 2.2 or above, so a lower limit of 1 leaves the axis room to sink it by
    // one move.
    j.jack->minHand = 1;
    j.engine.System<Input>().SetAxis("PalletHand", -1);
    const float top = j.y();
    j.engine.Step(kStep);
    EXPECT_NEAR(j.y(), top - 0.04f, 1e-5);
    EXPECT_EQ(LinesStartingWith(j.engine.log(), "Lifter y: "), 70);
}

}  // namespace
}  // namespace gw
