/*
 * Carries out scenario steps against a running engine. Run hands a step to RunStep, which picks
 * the handler by kind and afterwards looks for a scene load error, so a handler that succeeded can
 * still end in a bad step. A log sink, attached for the life of the ScenarioRun, collects lines
 * that ExpectLog later reads through two positions, windowStart_ and logMark_. Handlers read the
 * step's JSON directly and rely on its shape having been checked.
 */
#include "app/scenario_steps.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/scenario_ads.h"
#include "app/scenario_compare.h"
#include "app/scenario_log_check.h"
#include "app/scenario_values.h"
#include "platform/core/engine.h"
#include "platform/services/scene_manager.h"
#include "platform/input/input.h"

namespace gw {

namespace {

// Gives messages a prefix such as "steps[3] (expect)", with the index counted from 0.
std::string Where(const ScenarioStep& step) {
    return "steps[" + std::to_string(step.index) + "] (" + StepKindName(step.kind) + ")";
}

glm::vec3 ToVec3(const Json& a) { return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()}; }

}  // namespace

// For steps that cannot be carried out, such as an unknown object path; FailedCheck is for steps
// that ran and found a different result.
StepOutcome BadStep(const ScenarioStep& step, const std::string& message) {
    return {Verdict::BadFile, Where(step) + ": " + message};
}

StepOutcome FailedCheck(const ScenarioStep& step, const std::string& message) {
    return {Verdict::CheckFailed, Where(step) + ": " + message};
}

ScenarioRun::ScenarioRun(Engine& engine, const ScenarioFile& file, std::ostream& out)
    : engine_(engine), file_(file), out_(out), frameDelta_(static_cast<float>(1.0 / file.frameRate)) {
    // The sink captures this, so the object must stay at its address and must not outlive the
    // engine whose log holds the sink. The default rate of 60 gives a frameDelta_ of 1/60 s.
    sink_ = engine_.log().AddSink([this](const std::string& line) {
        lines_.push_back(line);
        // Flushed per line, so the output is complete up to the last line even if the process dies
        // during a step.
        out_ << line << '\n' << std::flush;
    });
}

ScenarioRun::~ScenarioRun() { engine_.log().RemoveSink(sink_); }

StepOutcome ScenarioRun::SceneLoadFailure(const ScenarioStep& step) const {
    const std::string& error = engine_.System<SceneManager>().lastError();
    if (error.empty()) return {};
    return BadStep(step, "a scene failed to load: " + error);
}

StepOutcome ScenarioRun::Run(const ScenarioStep& step) {
    StepOutcome r = RunStep(step);
    // Set only after the step has run, because ExpectLog must still see the kind of the step
    // before it.
    previousKind_ = step.kind;
    return r;
}

StepOutcome ScenarioRun::RunStep(const ScenarioStep& step) {
    StepOutcome r;
    const Json& v = step.value();
    switch (step.kind) {
        case StepKind::Frames: r = RunFrames(step, v.get<long long>()); break;
        // Whole frames of exactly 1/frame_rate: the count is rounded, never accumulated in floats.
        case StepKind::Seconds: r = RunFrames(step, std::llround(v.get<double>() * file_.frameRate)); break;
        case StepKind::Axis: engine_.System<Input>().SetAxis(v.get<std::string>(), step.body["value"].get<float>()); break;
        case StepKind::Key: engine_.System<Input>().PressKey(v.get<int>()); break;
        case StepKind::KeyDown:
        case StepKind::KeyUp:
        case StepKind::Pad: r = RunDeviceStep(engine_, step); break;
        case StepKind::Click:
        case StepKind::Tap:
        case StepKind::Pointer:
        case StepKind::Drag: r = RunPointerStep(engine_, step); break;
        case StepKind::Call: r = Call(step); break;
        case StepKind::Set: r = Set(step); break;
        case StepKind::Place: r = Place(step); break;
        case StepKind::Print: r = Print(step); break;
        case StepKind::Expect: r = Expect(step); break;
        case StepKind::ExpectLog: r = ExpectLog(step); break;
        case StepKind::Ad: r = RunAdStep(engine_, step); break;
    }
    if (!r.passed()) return r;
    // A load asked for by a handler this step runs at the next frame's end; one refused at once
    // (an unknown scene name) shows here.
    return SceneLoadFailure(step);
}

// Looks for a load error after each frame, so the run stops at the frame that caused it. A count
// of 0 runs nothing and passes.
StepOutcome ScenarioRun::RunFrames(const ScenarioStep& step, long long frames) {
    for (long long i = 0; i < frames; ++i) {
        engine_.Step(frameDelta_);
        ++frames_;
        if (StepOutcome r = SceneLoadFailure(step); !r.passed()) return r;
    }
    return {};
}

// Finds the object, then the component by type name, then an operation that fits both the name and
// the kinds of the arguments. Kinds take part in the lookup, so the JSON must be converted to Arg
// values first.
StepOutcome ScenarioRun::Call(const ScenarioStep& step) {
    auto object = FindScenarioObject(engine_, step.value().get<std::string>());
    if (!object.ok()) return BadStep(step, object.error());
    SceneObject& o = **object;
    const std::string method = step.body["method"].get<std::string>();
    const bool hasArg = step.body.contains("arg");
    // The key is looked up only when present, since operator[] on a const Json must not be given a
    // missing key. Otherwise a null Json stands in, kept alive by the reference.
    const Json& a = hasArg ? step.body["arg"] : Json();
    // Acts on the object itself rather than a component, so it is handled before the name is split
    // at the dot.
    if (method == "SetActive") {
        o.SetActive(a.get<bool>());
        return {};
    }
    auto dot = method.find('.');
    if (dot == std::string::npos)
        return BadStep(step, "\"method\" must be Type.Operation or SetActive, not '" + method + "'");
    // Splits at the first dot: "Door.Open" gives the type "Door" and the operation "Open".
    std::string typeName = method.substr(0, dot), opName = method.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (!type || !type->isComponent) return BadStep(step, "unknown component type '" + typeName + "'");
    Component* c = o.GetComponent(*type);
    if (!c) return BadStep(step, "object '" + o.path() + "' has no " + typeName);
    auto toArg = [this](const Json& j, Arg& out) -> Status {
        // The order matters: is_number is also true for integers, so the integer test comes first.
        // 3 is passed as an int and 3.0 as a float, which can select a different operation.
        if (j.is_boolean()) out.value = j.get<bool>();
        else if (j.is_number_integer()) out.value = j.get<int>();
        else if (j.is_number()) out.value = j.get<float>();
        else if (j.is_string()) out.value = j.get<std::string>();
        else {
            // What is left is an object such as {"ref": "path"}, which is passed as a reference to
            // the scene object found there.
            auto target = FindScenarioObject(engine_, j["ref"].get<std::string>());
            if (!target.ok()) return Error{target.error()};
            out.value = (*target)->ref();
        }
        return {};
    };
    // Without "arg" it stays as constructed, and its kind then looks up the operation that takes
    // no argument.
    Arg arg;
    if (hasArg)
        if (Status st = toArg(a, arg); !st) return BadStep(step, "\"arg\": " + st.error());
    // Handles the two-argument form. It returns from inside the block, so the lookup below serves
    // only calls with one argument or none.
    if (step.body.contains("args")) {
        Arg second;
        if (Status st = toArg(step.body["args"][0], arg); !st) return BadStep(step, "\"args\": " + st.error());
        if (Status st = toArg(step.body["args"][1], second); !st) return BadStep(step, "\"args\": " + st.error());
        const OperationInfo* op2 = c->type().FindOperation(opName, arg.kind(), second.kind());
        if (!op2)
            return BadStep(step, "operation '" + method + "' takes no " + ArgKindName(arg.kind()) + " and " +
                                     ArgKindName(second.kind()) + " arguments");
        op2->call2(*c, arg, second);
        return {};
    }
    const OperationInfo* op = c->type().FindOperation(opName, arg.kind());
    if (!op) {
        // Separates a known operation given the wrong argument from a name the type does not have,
        // so the message points at the right mistake.
        if (c->type().HasOperation(opName))
            return BadStep(step, "operation '" + method + "' " +
                                     (hasArg ? std::string("takes no ") + ArgKindName(arg.kind()) + " argument"
                                             : std::string("needs an \"arg\"")));
        return BadStep(step, "unknown operation '" + opName + "' of " + typeName);
    }
    op->call(*c, arg);
    return {};
}

StepOutcome ScenarioRun::Set(const ScenarioStep& step) {
    auto object = FindScenarioObject(engine_, step.value().get<std::string>());
    if (!object.ok()) return BadStep(step, object.error());
    Status s = WriteComponentValue(engine_, **object, step.body["field"].get<std::string>(), step.body["value"]);
    if (!s) return BadStep(step, s.error());
    return {};
}

StepOutcome ScenarioRun::Place(const ScenarioStep& step) {
    auto object = FindScenarioObject(engine_, step.value().get<std::string>());
    if (!object.ok()) return BadStep(step, object.error());
    (*object)->node().SetPosition(ToVec3(step.body["position"]));
    return {};
}

// Takes one path or an array of them. Values are written as they are read, so those before an
// unreadable path have already been printed when the step fails.
StepOutcome ScenarioRun::Print(const ScenarioStep& step) {
    const Json& v = step.value();
    std::vector<std::string> paths;
    if (v.is_string()) paths.push_back(v.get<std::string>());
    else
        for (auto& p : v) paths.push_back(p.get<std::string>());
    for (auto& path : paths) {
        auto value = ReadValuePath(engine_, path);
        if (!value.ok()) return BadStep(step, value.error());
        out_ << "= " << path << " " << FormatValue(*value) << '\n';
    }
    out_ << std::flush;
    return {};
}

// A path that cannot be read makes the step bad, while a readable value that differs is a failed
// check; the two lead to different exit codes. The first mismatch ends the step.
StepOutcome ScenarioRun::Expect(const ScenarioStep& step) {
    const Json& checks = step.value();
    for (auto it = checks.begin(); it != checks.end(); ++it) {
        auto actual = ReadValuePath(engine_, it.key());
        if (!actual.ok()) return BadStep(step, actual.error());
        if (!ValueMatches(it.value(), *actual))
            return FailedCheck(step, it.key() + ": expected " + DescribeExpected(it.value()) + ", actual " +
                                         FormatValue(*actual));
    }
    return {};
}

StepOutcome ScenarioRun::ExpectLog(const ScenarioStep& step) {
    // No line can be written between two expect_log steps, so the second one would only ever see
    // nothing; instead consecutive ones check the same lines, as one step with an array would.
    if (previousKind_ != StepKind::ExpectLog) windowStart_ = logMark_;
    std::vector<std::string> since(lines_.begin() + static_cast<std::ptrdiff_t>(windowStart_), lines_.end());
    logMark_ = lines_.size();
    if (Status s = CheckLog(step.value(), since); !s) return FailedCheck(step, s.error());
    return {};
}

}  // namespace gw
