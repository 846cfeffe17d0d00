// The type registry: level-data fields of every kind read from and written to JSON, the errors of
// bad values, operations by name and argument, and fields and operations found through a base type.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine_test_support.h"
#include "platform/services/scene_manager.h"

namespace gw::test {
// Values run from Off = 0 to Fast = 2, and level data may give either the name or the number.
enum class TestMode { Off, Slow, Fast };
}
// The names follow the order of the values, so reordering one list without the other would read
// "Slow" as a different mode. The macro is used outside the namespaces, which is why they are
// closed and opened again around it. The full spelling given here is also the one the error
// messages show.
GW_ENUM_NAMES(gw::test::TestMode, "Off", "Slow", "Fast");

namespace gw::test {

namespace {

// A plain record, not a component: it has no type name in level data and is reached only through
// the fields that hold it. Errors inside it therefore say "record", and "type" is an unknown field
// like other stray names.
struct TestEntry {
    std::string label;
    int count = 0;
    Ref<SceneObject> target;
    static void Register(TypeBuilder<TestEntry>& t) {
        t.Field("label", &TestEntry::label);
        t.Field("count", &TestEntry::count);
        t.Field("target", &TestEntry::target);
    }
};

// Holds the field kinds under test side by side, with defaults that differ from the loaded values
// so that a field that was never read shows up.
class TestAllFields : public Component {
public:
    int i = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    // Not empty by default, so a JSON null that clears the string can be told from one that was
    // skipped.
    std::string s = "unset";
    glm::vec2 v2{0};
    glm::vec3 v3{0};
    glm::vec4 color{0, 0, 0, 1};
    TestMode mode = TestMode::Off;
    Ref<SceneObject> obj;
    Ref<Node> node;
    Ref<TestAllFields> comp;
    std::vector<int> ints;
    std::vector<TestEntry> entries;
    TestEntry entry;
    Asset sound;
    Event onDone;
    // One value for the whole process: a scene that sets it through one component sets it for the
    // others, and it stays set when the next test starts.
    static inline int shared = 0;
    // Not registered, so level data can't set it and it doesn't appear in written JSON; it only
    // counts operations run.
    int runs = 0;

    void Run() { ++runs; }
    // Counts only after the next frame, so a test can observe the sequence while it is still
    // waiting.
    Sequence RunLater() {
        co_await NextFrame();
        ++runs;
    }
    static void Register(TypeBuilder<TestAllFields>& t) {
        t.Field("i", &TestAllFields::i).Field("f", &TestAllFields::f).Field("d", &TestAllFields::d);
        t.Field("b", &TestAllFields::b).Field("s", &TestAllFields::s);
        t.Field("v2", &TestAllFields::v2).Field("v3", &TestAllFields::v3).Field("color", &TestAllFields::color);
        t.Field("mode", &TestAllFields::mode);
        t.Field("obj", &TestAllFields::obj).Field("node", &TestAllFields::node).Field("comp", &TestAllFields::comp);
        t.Field("ints", &TestAllFields::ints).Field("entries", &TestAllFields::entries);
        t.Field("entry", &TestAllFields::entry).Field("sound", &TestAllFields::sound);
        t.Field("onDone", &TestAllFields::onDone);
        t.StaticField("shared", &TestAllFields::shared);
        // Both kinds are registered the same way, although one returns nothing and the other a
        // sequence that has to be started.
        t.Op("Run", &TestAllFields::Run).Op("RunLater", &TestAllFields::RunLater);
    }
};
GW_REGISTER_COMPONENT(TestAllFields)

class TestBase : public Component {
public:
    float baseValue = 0;
    int hits = 0;
    void Hit() { ++hits; }
    static void Register(TypeBuilder<TestBase>& t) {
        t.Field("baseValue", &TestBase::baseValue);
        t.Op("Hit", &TestBase::Hit);
    }
};
GW_REGISTER_COMPONENT(TestBase)

class TestDerived : public TestBase {
public:
    int own = 0;
    Ref<TestBase> other;
    static void Register(TypeBuilder<TestDerived>& t) {
        // Links the two types in the registry. Through it "baseValue" and "Hit" are found by way
        // of TestDerived, and a TestDerived counts as a TestBase.
        t.Base<TestBase>();
        t.Field("own", &TestDerived::own).Field("other", &TestDerived::other);
    }
};
GW_REGISTER_COMPONENT(TestDerived)

// A component whose Component base is not its first base: fields must still land in the right place.
struct TestMixin {
    // The virtual destructor and the array give this base a size of its own, so the Component part
    // of TestMixed doesn't start at the object's address.
    virtual ~TestMixin() = default;
    // Known values serve as markers: a field written at the wrong offset could overwrite them.
    int mixinData[4] = {1, 2, 3, 4};
};
// Fields are registered relative to TestMixed but reached through a Component pointer, so that
// pointer has to be adjusted before a member offset is applied.
class TestMixed : public TestMixin, public Component {
public:
    int amount = 0;
    static void Register(TypeBuilder<TestMixed>& t) { t.Field("amount", &TestMixed::amount); }
};
GW_REGISTER_COMPONENT(TestMixed)


class ReflectionTest : public ::testing::Test {
protected:
    // Wraps the object list in a scene and loads it from a real file, so the tests go through the
    // normal loading path. ASSERT_TRUE leaves only this helper, not the calling test.
    void Load(const std::string& objects) {
        std::string file = dir.Write("scene.json", R"({"objects": )" + objects + "}");
        ASSERT_TRUE(e.System<SceneManager>().LoadFileAdditive(file).ok()) << e.System<SceneManager>().lastError();
    }
    // Reads fields into a component that already exists. References are looked up by path at once,
    // so the objects they name must already be in the engine.
    Status Read(Component& c, const std::string& json) {
        ImmediateReadContext ctx([this](const std::string& path) { return e.FindPath(path); });
        return c.type().ReadFields(&c, Json::parse(json), ctx);
    }
    // Fields are reached through the Component base, whatever the component's other bases.
    static Json Write(Component& c) {
        PathWriteContext out;
        return c.type().WriteFields(&c, out);
    }

    // Declared before the engine, so the folder outlives it: members are destroyed in reverse
    // order.
    TempDir dir;
    Engine e;
};

TEST_F(ReflectionTest, ReadsEveryKindOfField) {
    // A refers to B and B/Child, which come later in the file, so references can be resolved only
    // once the objects exist. B uses the looser spellings: a number for an enum, 2.0 for an int, 0
    // for a bool and null for a string.
    Load(R"([
        {"name": "A", "components": [{"type": "TestAllFields",
            "i": -3, "f": 1.5, "d": 2.25, "b": true, "s": "text", "v2": [1, 2], "v3": [1, 2, 3],
            "color": [0.5, 0.25, 1], "mode": "Fast", "obj": {"ref": "B/Child"}, "node": {"ref": "B/Child"},
            "comp": {"ref": "B"}, "ints": [3, 1, 2],
            "entries": [{"label": "one", "count": 1, "target": {"ref": "B"}}, {"label": "two"}],
            "entry": {"count": 9}, "sound": {"asset": "sounds/click.wav"},
            "onDone": [{"target": {"ref": "B"}, "call": "TestAllFields.Run"}], "shared": 12}]},
        {"name": "B", "components": [{"type": "TestAllFields", "mode": 1, "i": 2.0, "b": 0, "s": null}],
         "children": [{"name": "Child"}]}])");
    auto* a = e.FindActive("A")->GetComponent<TestAllFields>();
    SceneObject* bObj = e.FindActive("B");
    auto* b = bObj->GetComponent<TestAllFields>();
    SceneObject* child = e.FindActive("B/Child");
    ASSERT_TRUE(a && b && child);

    EXPECT_EQ(a->i, -3);
    EXPECT_EQ(a->f, 1.5f);
    EXPECT_EQ(a->d, 2.25);
    EXPECT_TRUE(a->b);
    EXPECT_EQ(a->s, "text");
    EXPECT_EQ(a->v2, glm::vec2(1, 2));
    EXPECT_EQ(a->v3, glm::vec3(1, 2, 3));
    EXPECT_EQ(a->color, glm::vec4(0.5f, 0.25f, 1, 1));  // a colour may leave out its alpha
    EXPECT_EQ(a->mode, TestMode::Fast);
    EXPECT_EQ(a->obj.get(), child);
    // The same path "B/Child" gives the object for a SceneObject reference and its node for a Node
    // reference; the field's type decides. For "comp" it picks the component on B.
    EXPECT_EQ(a->node.get(), &child->node());
    EXPECT_EQ(a->comp.get(), b);
    EXPECT_EQ(a->ints, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(a->entries.size(), 2u);
    EXPECT_EQ(a->entries[0].label, "one");
    EXPECT_EQ(a->entries[0].count, 1);
    EXPECT_EQ(a->entries[0].target.get(), bObj);
    EXPECT_EQ(a->entries[1].label, "two");
    // The second entry names no target, and a reference left out of the data stays empty.
    EXPECT_FALSE(a->entries[1].target);
    EXPECT_EQ(a->entry.count, 9);
    EXPECT_EQ(a->sound.path, "sounds/click.wav");
    EXPECT_EQ(TestAllFields::shared, 12);
    a->onDone.Invoke();
    // The binding must run on the component of the object it names, so B's counter moves although
    // A owns the event.
    EXPECT_EQ(b->runs, 1);

    EXPECT_EQ(b->mode, TestMode::Slow);
    // 2.0 is accepted because it is whole; 1.5 is refused in the error table further down.
    EXPECT_EQ(b->i, 2);
    EXPECT_FALSE(b->b);
    EXPECT_EQ(b->s, "");
}

TEST_F(ReflectionTest, WrittenFieldsReadBackTheSame) {
    Load(R"([
        {"name": "A", "components": [{"type": "TestAllFields", "i": 4, "f": 0.5, "s": "x", "v3": [1, 2, 3],
            "mode": "Slow", "obj": {"ref": "A/Child"}, "node": {"ref": "A/Child"}, "comp": {"ref": "A"},
            "ints": [7], "entries": [{"label": "e", "target": {"ref": "A/Child"}}], "sound": "sounds/a.wav",
            "onDone": [{"target": {"ref": "A"}, "call": "TestAllFields.Run"},
                       {"target": {"ref": "A/Child"}, "call": "SetActive", "arg": false}]}],
         "children": [{"name": "Child"}]},
        {"name": "Copy"}])");
    auto* a = e.FindActive("A")->GetComponent<TestAllFields>();
    Json written = Write(*a);
    EXPECT_FALSE(written.contains("shared"));  // statics are not per-object data
    EXPECT_EQ(written["obj"], Json::parse(R"({"ref": "A/Child"})"));

    auto* copy = e.FindActive("Copy")->AddComponent<TestAllFields>();
    // Goes through text, so the written JSON must survive being printed and parsed, not just being
    // handed over in memory.
    Status s = Read(*copy, written.dump());
    ASSERT_TRUE(s.ok()) << s.error();
    // Comparing the whole JSON also covers fields that the scene left at their defaults.
    EXPECT_EQ(Write(*copy), written);
    // Paths count from the top of the scene, so the copy points at A's child and not at one of its
    // own.
    EXPECT_EQ(copy->obj.get(), e.FindActive("A/Child"));
    EXPECT_EQ(copy->mode, TestMode::Slow);
}

TEST_F(ReflectionTest, BadValuesAreRefusedWithTheFieldAndTheBadName) {
    Load(R"([{"name": "A", "components": [{"type": "TestAllFields"}]}, {"name": "Plain"}])");
    auto* a = e.FindActive("A")->GetComponent<TestAllFields>();
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is only a part of the expected error, so a case can check the reason without
    // the "field ... of ..." prefix. Elements and bindings count from 0: in [1, 2.5] the refused
    // value is element 1.
    const Case cases[] = {
        {R"({"nope": 1})", "unknown field 'nope' of TestAllFields"},
        {R"({"mode": "Turbo"})", "field 'mode' of TestAllFields: unknown value 'Turbo' of gw::test::TestMode"},
        {R"({"mode": 7})", "unknown value 7 of gw::test::TestMode"},
        {R"({"mode": true})", "expected a value of gw::test::TestMode"},
        {R"({"i": "x"})", "field 'i' of TestAllFields: expected a number"},
        {R"({"i": 1.5})", "expected a whole number"},
        {R"({"b": "yes"})", "expected true or false"},
        {R"({"s": 3})", "expected a string"},
        {R"({"v3": [1, 2]})", "expected an array of 3 numbers"},
        {R"({"v2": [1, "y"]})", "expected numbers in the array"},
        {R"({"ints": 3})", "expected an array"},
        {R"({"ints": [1, 2.5]})", "element 1: expected a whole number"},
        {R"({"obj": {"ref": "Missing"}})", "unknown object path 'Missing'"},
        {R"({"obj": "A"})", ""},  // a bare path string is accepted by run-time writes
        {R"({"comp": {"ref": "Plain"}})", "object 'Plain' has no TestAllFields"},
        {R"({"sound": {"asset": "../secret.wav"}})", "must stay inside the data folder"},
        {R"({"sound": "/etc/passwd"})", "must stay inside the data folder"},
        {R"({"entries": [{"label": "a", "bogus": 1}]})", "element 0: unknown field 'bogus' of record"},
        {R"({"entry": {"type": 1}})", "unknown field 'type' of record"},
        {R"({"onDone": [{"target": {"ref": "A"}, "call": "TestAllFields.Nope"}]})",
         "binding 0: unknown operation 'Nope' of TestAllFields"},
        {R"({"onDone": [{"target": {"ref": "A"}, "call": "Nope.Run"}]})", "unknown component type 'Nope'"},
        {R"({"onDone": [{"target": {"ref": "A"}, "call": "TestAllFields.Run", "arg": 1}]})",
         "operation 'TestAllFields.Run' takes no int argument"},
        {R"({"onDone": [{"target": {"ref": "A"}, "call": "SetActive"}]})", "SetActive needs a boolean \"arg\""},
        {R"({"onDone": [{"call": "TestAllFields.Run"}]})", "missing \"target\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Status s = Read(*a, c.json);
        // An empty message marks a value that must be accepted. It is handled first because
        // find("") matches any text and would prove nothing.
        if (*c.message == '\0') {
            EXPECT_TRUE(s.ok()) << s.error();
            continue;
        }
        ASSERT_FALSE(s.ok());
        EXPECT_NE(s.error().find(c.message), std::string::npos) << s.error();
    }
}

TEST_F(ReflectionTest, OperationsAreFoundByNameAndArgument) {
    Load(R"([{"name": "A", "components": [{"type": "TestAllFields"}]}])");
    auto* a = e.FindActive("A")->GetComponent<TestAllFields>();
    const TypeInfo& t = a->type();
    // Compares addresses: the registry and the component must share a single TypeInfo, so that
    // types can be told apart by identity.
    EXPECT_EQ(&t, TypeRegistry::Global().Find("TestAllFields"));
    EXPECT_TRUE(t.HasOperation("Run"));
    EXPECT_FALSE(t.HasOperation("Walk"));
    ASSERT_NE(t.FindOperation("Run", ArgKind::None), nullptr);
    // Lookup needs both the name and the kind of argument to fit; Run exists, but not with a
    // string.
    EXPECT_EQ(t.FindOperation("Run", ArgKind::String), nullptr);
    t.FindOperation("Run", ArgKind::None)->call(*a, Arg{});
    EXPECT_EQ(a->runs, 1);
    // An operation returning a sequence is started as one of the component's sequences.
    t.FindOperation("RunLater", ArgKind::None)->call(*a, Arg{});
    // The sequence has reached its wait for the next frame, so it is listed as running and the
    // counter still stands at 1.
    EXPECT_EQ(a->runningSequences(), 1);
    // One step carries the sequence past its wait: it adds the second run, ends, and must drop off
    // the component's list.
    e.Step(0.02f);
    EXPECT_EQ(a->runs, 2);
    EXPECT_EQ(a->runningSequences(), 0);
}

TEST_F(ReflectionTest, BaseTypeFieldsAndOperationsAreFoundThroughTheDerivedType) {
    Load(R"([
        {"name": "D", "components": [{"type": "TestDerived", "baseValue": 2.5, "own": 3, "other": {"ref": "E"}}]},
        {"name": "E", "components": [{"type": "TestDerived"}]},
        {"name": "Caller", "components": [{"type": "TestAllFields",
            "onDone": [{"target": {"ref": "D"}, "call": "TestBase.Hit"}, {"target": {"ref": "D"}, "call": "TestDerived.Hit"}]}]}])");
    SceneObject* d = e.FindActive("D");
    auto* derived = d->GetComponent<TestDerived>();
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->baseValue, 2.5f);
    EXPECT_EQ(derived->own, 3);
    // A reference to the base type accepts a derived component.
    EXPECT_EQ(derived->other.get(), e.FindActive("E")->GetComponent<TestDerived>());

    const TypeInfo* base = TypeRegistry::Global().Find("TestBase");
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(derived->type().IsA(*base));
    // IsA goes one way, from derived to base. Field lookup below follows the same rule: the
    // derived type finds "baseValue", but the base doesn't find "own".
    EXPECT_FALSE(base->IsA(derived->type()));
    // Asking an object for the base type must return the derived component attached to it.
    EXPECT_EQ(d->GetComponent(*base), derived);
    EXPECT_NE(derived->type().FindField("baseValue"), nullptr);
    EXPECT_EQ(base->FindField("own"), nullptr);

    e.FindActive("Caller")->GetComponent<TestAllFields>()->onDone.Invoke();
    // One binding names the operation through TestBase and the other through TestDerived; both
    // must reach the same method on the same object, giving 2 hits.
    EXPECT_EQ(derived->hits, 2);

    Json written = Write(*derived);
    EXPECT_EQ(written.begin().key(), "baseValue");  // bases first
    EXPECT_EQ(written["own"], 3);
}

TEST_F(ReflectionTest, FieldsOfAComponentWithAnotherFirstBaseLandInPlace) {
    Load(R"([{"name": "M", "components": [{"type": "TestMixed", "amount": 5}]}])");
    auto* m = e.FindActive("M")->GetComponent<TestMixed>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->amount, 5);
    // The first and last markers are intact, so reading "amount" did not spill into the other
    // base.
    EXPECT_EQ(m->mixinData[0], 1);
    EXPECT_EQ(m->mixinData[3], 4);
    // Writing makes the same pointer adjustment as reading, so it is checked as well.
    EXPECT_EQ(Write(*m)["amount"], 5);
}

}  // namespace
}  // namespace gw::test
