/*
 * Checks a component that reads an input axis and writes it into a field named by a "Type.field"
 * string. Binding sets up a feeder and a machine with a probe that records what its own step sees.
 * The value passes from Input through the feeder's reading into the probe's field, and the tests
 * compare both. A binding that cannot be resolved or converted leaves the field alone and logs one
 * line.
 */
#include "machines/axis_to_field.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/type_builder.h"
#include "platform/input/input.h"

namespace gw {

// A machine that reads its inputs from fields only, as the digging excavator does.
class AxisFieldProbe : public Component {
public:
    int StateBody = 0;
    float StateHand = 0;
    std::vector<int> seen;  // StateBody as read in each physics step
    void FixedUpdate() override { seen.push_back(StateBody); }
    // These strings are the names that a binding's field text is matched against, so renaming one
    // here breaks the bindings at run time, not at compile time.
    static void Register(TypeBuilder<AxisFieldProbe>& t) {
        t.Field("StateBody", &AxisFieldProbe::StateBody);
        t.Field("StateHand", &AxisFieldProbe::StateHand);
    }
};
GW_REGISTER_COMPONENT(AxisFieldProbe)

namespace {

struct Binding {
    Engine engine;
    // Created before the machine and so earlier in scene order, which lets the probe see a value
    // in the step that read it.
    SceneObject& feeder = engine.CreateObject("Feeder");
    SceneObject& machine = engine.CreateObject("Machine");
    AxisToField* bind = feeder.AddComponent<AxisToField>();
    AxisFieldProbe* probe = machine.AddComponent<AxisFieldProbe>();

    Binding(const std::string& field, bool digital) {
        bind->axis = "ExcvatorBody";
        bind->targetObject = machine.ref();
        bind->field = field;
        bind->digital = digital;
    }
    void Step(float axis) {
        engine.System<Input>().SetAxis("ExcvatorBody", axis);
        engine.Step(0.02f);
    }
};

TEST(AxisToField, WritesTheReadingThroughTheFieldsReader) {
    struct Case { const char* field; bool digital; float axis; int body; float hand; };
    // Digital cuts toward zero, so 0.99 gives 0 and the field rests until the axis reaches 1 or
    // -1. The fourth row is analog and passes -0.25 through unchanged.
    for (Case c : {Case{"AxisFieldProbe.StateBody", true, 1.0f, 1, 0}, {"AxisFieldProbe.StateBody", true, -1.0f, -1, 0},
                   {"AxisFieldProbe.StateBody", true, 0.99f, 0, 0}, {"AxisFieldProbe.StateHand", false, -0.25f, 0, -0.25f},
                   {"AxisFieldProbe.StateHand", true, -1.0f, 0, -1.0f}}) {
        Binding b(c.field, c.digital);
        b.Step(c.axis);
        EXPECT_EQ(b.probe->StateBody, c.body) << c.field << " " << c.axis;
        EXPECT_FLOAT_EQ(b.probe->StateHand, c.hand);
        EXPECT_FLOAT_EQ(b.bind->reading, c.digital ? static_cast<float>(static_cast<int>(c.axis)) : c.axis);
        EXPECT_TRUE(b.engine.log().Lines().empty());
    }
}

TEST(AxisToField, BindingEarlierInSceneOrderIsSeenInTheSameStep) {
    Binding b("AxisFieldProbe.StateBody", true);
    b.Step(1);
    b.Step(-1);
    b.Step(0);
    EXPECT_EQ(b.probe->seen, (std::vector<int>{1, -1, 0}));
}

TEST(AxisToField, WithoutATargetTheOwnObjectIsFed) {
    Engine engine;
    SceneObject& machine = engine.CreateObject("Machine");
    AxisToField* bind = machine.AddComponent<AxisToField>();
    // Added after the binding, so on this one object the binding still writes before the probe
    // records.
    auto* probe = machine.AddComponent<AxisFieldProbe>();
    bind->axis = "ExcvatorHand";
    bind->field = "AxisFieldProbe.StateBody";
    bind->digital = true;
    engine.System<Input>().SetAxis("ExcvatorHand", -1);
    engine.Step(0.02f);
    EXPECT_EQ(probe->seen, std::vector<int>{-1});
}

TEST(AxisToField, BadBindingsAreLoggedOnceAndChangeNothing) {
    struct Case { const char* field; bool digital; const char* line; };
    // Each row gets one stage further than the one before: the form of the text, the type name,
    // the component on the target, the field, and last the value. The last row is analog, so 0.5
    // reaches an int field and is refused instead of being cut to 0.
    for (Case c : {Case{"StateBody", true, "AxisToField Feeder: field 'StateBody' is not Type.field"},
                   {"NoSuchType.StateBody", true, "AxisToField Feeder: unknown component type 'NoSuchType'"},
                   {"AxisToField.axis", true, "AxisToField Feeder: 'Machine' has no AxisToField"},
                   {"AxisFieldProbe.nothing", true, "AxisToField Feeder: AxisFieldProbe has no field 'nothing'"},
                   {"AxisFieldProbe.StateBody", false, "AxisToField Feeder: AxisFieldProbe.StateBody: expected a whole number, not 0.5"}}) {
        Binding b(c.field, c.digital);
        b.Step(0.5f);
        // The second step meets the same problem and must not add a second line.
        b.Step(0.5f);
        EXPECT_EQ(b.engine.log().Lines(), std::vector<std::string>{c.line}) << c.field;
        EXPECT_EQ(b.probe->StateBody, 0);
    }
}

}  // namespace
}  // namespace gw
