// Events: bindings from level data call operations by name (the overload chosen by the binding's
// argument) or set an object's activation; run-time listeners follow them.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/services/scene_manager.h"

namespace gw::test {

namespace {

class TestReceiver : public Component {
public:
    // Operations and run-time listeners both write here, so comparing this one list also checks
    // their order.
    std::vector<std::string> calls;
    void Take() { calls.push_back("none"); }
    void TakeInt(int v) { calls.push_back("int " + std::to_string(v)); }
    void TakeFloat(float v) { calls.push_back("float " + std::to_string(v)); }
    void TakeString(const std::string& v) { calls.push_back("string " + v); }
    void TakeBool(bool v) { calls.push_back(v ? "bool true" : "bool false"); }
    // A null reference is recorded as "object null" instead of being followed.
    void TakeObject(SceneObject* o) { calls.push_back("object " + (o ? o->name : std::string("null"))); }
    void Scale(float v) { calls.push_back("scale " + std::to_string(v)); }
    // The C++ methods have different names, so their addresses are unambiguous, but six of them
    // share the operation name "Take". That leaves the choice among them to the type of the
    // binding's argument.
    static void Register(TypeBuilder<TestReceiver>& t) {
        t.Op("Take", &TestReceiver::Take);
        t.Op("Take", &TestReceiver::TakeInt);
        t.Op("Take", &TestReceiver::TakeFloat);
        t.Op("Take", &TestReceiver::TakeString);
        t.Op("Take", &TestReceiver::TakeBool);
        t.Op("Take", &TestReceiver::TakeObject);
        t.Op("Scale", &TestReceiver::Scale);
    }
};
GW_REGISTER_COMPONENT(TestReceiver)

class TestEmitter : public Component {
public:
    Event onFire;
    // Level data fills the event through this name, so it must match the "onFire" key in the JSON
    // below.
    static void Register(TypeBuilder<TestEmitter>& t) { t.Field("onFire", &TestEmitter::onFire); }
};
GW_REGISTER_COMPONENT(TestEmitter)


struct Binding {
    const char* call;
    const char* arg;  // JSON text; null = no argument
    const char* expected;
};
// Both the level data and the expected calls are built from this table in row order, so a new row
// extends both. The argument 2 must pick the int form although a float form exists, while 2.5 must
// pick the float one.
const Binding kBindings[] = {
    {"TestReceiver.Take", nullptr, "none"},
    {"TestReceiver.Take", "2", "int 2"},
    {"TestReceiver.Take", "2.5", "float 2.500000"},
    {"TestReceiver.Take", "\"two\"", "string two"},
    {"TestReceiver.Take", "true", "bool true"},
    {"TestReceiver.Take", "{\"ref\": \"Emitter\"}", "object Emitter"},
    {"TestReceiver.Scale", "3", "scale 3.000000"},  // a whole number may call the float form
};

// Loads a level whose emitter is bound to a receiver and a lamp, and keeps pointers to all three
// for the tests.
class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string bindings;
        for (const Binding& b : kBindings) {
            // The second row, for example, becomes {"target": {"ref": "Receiver"}, "call":
            // "TestReceiver.Take", "arg": 2}; the first has no "arg" key at all.
            bindings += std::string(bindings.empty() ? "" : ",") + R"({"target": {"ref": "Receiver"}, "call": ")" +
                        b.call + "\"" + (b.arg ? std::string(", \"arg\": ") + b.arg : "") + "}";
        }
        // The call names no component because it acts on the object itself. Being last, it also
        // shows whether the bindings before it let the event carry on.
        bindings += R"(, {"target": {"ref": "Lamp"}, "call": "SetActive", "arg": false})";
        // The emitter comes first and refers to objects listed after it, so references have to
        // work regardless of order in the file.
        std::string file = dir.Write("events.json", R"({"objects": [
            {"name": "Emitter", "components": [{"type": "TestEmitter", "onFire": [)" + bindings + R"(]}]},
            {"name": "Receiver", "components": [{"type": "TestReceiver"}]},
            {"name": "Lamp"}]})");
        // A fatal failure here keeps the test body from running with the pointers below still
        // null.
        ASSERT_TRUE(e.System<SceneManager>().LoadFileAdditive(file).ok()) << e.System<SceneManager>().lastError();
        event = &e.FindObjectOfType<TestEmitter>()->onFire;
        receiver = e.FindObjectOfType<TestReceiver>();
        // Looked up before any Invoke, since the last binding deactivates the lamp and only active
        // objects are searched.
        lamp = e.FindActive("Lamp");
    }
    // The lamp's binding is left out because it changes the object and records no call.
    std::vector<std::string> BoundCalls() const {
        std::vector<std::string> out;
        for (const Binding& b : kBindings) out.push_back(b.expected);
        return out;
    }

    TempDir dir;
    Engine e;
    Event* event = nullptr;
    TestReceiver* receiver = nullptr;
    SceneObject* lamp = nullptr;
};

TEST_F(EventTest, BindingsCallTheOverloadOfTheirArgumentThenListenersRunInOrder) {
    ASSERT_NE(lamp, nullptr);
    int first = event->AddListener([this] { receiver->calls.push_back("listener 1"); });
    event->AddListener([this] { receiver->calls.push_back("listener 2"); });
    event->Invoke();
    auto expected = BoundCalls();
    expected.push_back("listener 1");
    expected.push_back("listener 2");
    EXPECT_EQ(receiver->calls, expected);
    EXPECT_FALSE(lamp->activeSelf());

    receiver->calls.clear();
    // Switched on again so that the next Invoke can be seen to switch it off.
    lamp->SetActive(true);
    event->RemoveListener(first);
    event->Invoke();
    expected = BoundCalls();
    expected.push_back("listener 2");
    EXPECT_EQ(receiver->calls, expected);
    EXPECT_FALSE(lamp->activeSelf());

    receiver->calls.clear();
    event->RemoveAllListeners();
    event->Invoke();
    EXPECT_EQ(receiver->calls, BoundCalls());  // the data bindings stay
    // Only run-time listeners are counted; the bindings that just ran are not.
    EXPECT_EQ(event->listenerCount(), 0);
}

// The first listener empties the list while it is being run, yet the second is still called in
// that Invoke. The next Invoke calls neither, so two entries remain in all.
TEST_F(EventTest, ListenerRemovingListenersDuringInvokeTakesEffectNextTime) {
    // Without the bindings, the list holds only what the listeners record.
    event->bindings.clear();
    event->AddListener([this] {
        receiver->calls.push_back("first");
        event->RemoveAllListeners();
    });
    event->AddListener([this] { receiver->calls.push_back("second"); });
    event->Invoke();
    event->Invoke();
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EventTest, BindingToADestroyedTargetDoesNothing) {
    // The seven table rows all target this object. After the step they must be skipped without
    // stopping the lamp's binding or the listener, and the receiver pointer is not used again.
    e.Destroy(receiver->object());
    e.Step(0.02f);
    int heard = 0;
    event->AddListener([&] { ++heard; });
    event->Invoke();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(lamp->activeSelf());
}

}  // namespace
}  // namespace gw::test
