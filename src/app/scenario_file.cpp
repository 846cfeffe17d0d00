/*
 * Reads a scenario's JSON into a ScenarioFile and stops at the first mistake with a message that
 * says where it is. ReadScenarioFile loads the document and calls ParseScenario, which reads the
 * top-level keys and then the steps; that order matters because the frame rate limits how long a
 * step in seconds may be. The table in Kinds() decides which step names and keys exist, and
 * CheckStepValues tests their values. A parsed step keeps its raw JSON, so the code that runs it
 * relies on these checks.
 */
#include "app/scenario_file.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/scenario_ads.h"
#include "app/scenario_compare.h"
#include "app/scenario_log_check.h"
#include "platform/core/data_limits.h"
#include "platform/core/json_file.h"
#include "platform/core/json_number.h"
#include "platform/core/log_text.h"

namespace gw {

namespace fs = std::filesystem;

namespace {

// One row for each kind of step. A new kind needs a row in Kinds() and a case in CheckStepValues,
// or its values go unchecked.
struct KindInfo {
    StepKind kind;
    // This key both marks the kind and holds its main value, as in {"click": path}. It must differ
    // from the required and optional keys of other kinds, or ParseStep would find two kinds in one
    // step.
    const char* name;
    // CheckStepValues reads these without asking whether they exist, since ParseStep has refused a
    // step that lacks one.
    std::vector<const char*> required;  // keys beside the kind's own
    // Allowed but not demanded, so CheckStepValues has to ask `contains` before reading one.
    std::vector<const char*> optional;
};

const std::vector<KindInfo>& Kinds() {
    // Built on the first call, so the table is ready even for a caller that runs during static
    // initialisation.
    static const std::vector<KindInfo> kinds = {
        {StepKind::Frames, "frames", {}, {}},
        {StepKind::Seconds, "seconds", {}, {}},
        {StepKind::Axis, "axis", {"value"}, {}},
        {StepKind::Key, "key", {}, {}},
        {StepKind::KeyDown, "key_down", {}, {}},
        {StepKind::KeyUp, "key_up", {}, {}},
        {StepKind::Pad, "pad", {"value"}, {}},
        {StepKind::Click, "click", {}, {}},
        {StepKind::Pointer, "pointer", {"at"}, {"id"}},
        {StepKind::Drag, "drag", {"to"}, {}},
        {StepKind::Call, "call", {"method"}, {"arg", "args"}},
        {StepKind::Set, "set", {"field", "value"}, {}},
        {StepKind::Place, "place", {"position"}, {}},
        {StepKind::Print, "print", {}, {}},
        {StepKind::Expect, "expect", {}, {}},
        {StepKind::ExpectLog, "expect_log", {}, {}},
        {StepKind::Ad, "ad", {}, {}},
        {StepKind::Tap, "tap", {}, {}},
    };
    return kinds;
}

// A step runs at most this many frames: longer runs are a mistake in the file, not a test.
constexpr long long kMaxStepFrames = 1000000;

bool IsString(const Json& j) { return j.is_string(); }
// Only the verdict of ReadNumber is wanted; the number read is thrown away.
bool FitsFloat(const Json& j) {
    float f = 0;
    return ReadNumber(j, f).ok();
}
bool IsVec3(const Json& j) {
    if (!j.is_array() || j.size() != 3) return false;
    for (auto& e : j)
        if (!FitsFloat(e)) return false;
    return true;
}

// The type of `out` picks the ReadNumber overload and with it what the value must fit. The callers
// here drop the number and keep only the status, now prefixed with the key.
Status CheckNumber(const char* key, const Json& v, auto& out) {
    if (Status s = ReadNumber(v, out); !s) return Error{std::string("\"") + key + "\": " + s.error()};
    return {};
}

// The shape of one step's values; `kind` has been found and the keys are known ones.
Status CheckStepValues(StepKind kind, const Json& s, double frameRate) {
    // `at` throws on a missing key, but ParseStep has already found this one in the step.
    const Json& v = s.at(StepKindName(kind));
    const std::string most = std::to_string(kMaxStepFrames);
    switch (kind) {
        case StepKind::Frames: {
            long long frames = -1;
            // The integer test is on the JSON type, so 10.0 is refused although it is whole. Both
            // ends of the range are allowed, so a step of 0 frames is valid.
            if (!v.is_number_integer() || !ReadNumber(v, frames) || frames < 0 || frames > kMaxStepFrames)
                return Error{"\"frames\" must be a whole number in [0, " + most + "], not " + Excerpt(v.dump())};
            return {};
        }
        case StepKind::Seconds: {
            double seconds = -1;
            // The limit is in frames, so it depends on the file's rate. At 60 frames per second,
            // 20000 seconds would be 1200000 frames and is refused, while 10000 seconds is 600000
            // and passes.
            if (!ReadNumber(v, seconds) || seconds < 0 || seconds * frameRate > static_cast<double>(kMaxStepFrames))
                return Error{"\"seconds\" must be a number >= 0 of at most " + most + " frames, not " + Excerpt(v.dump())};
            return {};
        }
        case StepKind::Axis: {
            if (!IsString(v)) return Error{"\"axis\" must be an axis name"};
            float value = 0;
            return CheckNumber("value", s["value"], value);
        }
        case StepKind::Key: {
            int key = 0;
            if (!v.is_number_integer()) return Error{"\"key\" must be a key code"};
            return CheckNumber("key", v, key);
        }
        case StepKind::KeyDown:
        case StepKind::KeyUp:
            // Only the type is tested; whether SDL knows the key name comes out when the step
            // runs.
            if (!IsString(v)) return Error{std::string("\"") + StepKindName(kind) + "\" must be a key name"};
            return {};
        case StepKind::Pad: {
            if (!IsString(v)) return Error{"\"pad\" must be a gamepad axis or button name"};
            if (!s["value"].is_number()) return Error{"\"value\" of a pad step must be a number"};
            float value = 0;
            return CheckNumber("value", s["value"], value);
        }
        case StepKind::Click:
            if (!IsString(v)) return Error{"\"click\" must be an object path"};
            return {};
        case StepKind::Tap:
            if (!IsString(v)) return Error{"\"tap\" must be an object path"};
            return {};
        case StepKind::Pointer: {
            // The size is tested before [0] and [1] are read, because indexing a const array past
            // its end is not checked.
            const bool atPoint = s["at"].is_array() && s["at"].size() == 2 && FitsFloat(s["at"][0]) &&
                                 FitsFloat(s["at"][1]);
            // "move" needs a screen point, while "down" and "up" also take an object path.
            // {"pointer":"move","at":[100,200]} passes; the same step with a path in "at" gets
            // this error, not the next one.
            if (v != "down" && v != "up" && !(v == "move" && atPoint))
                return Error{"\"pointer\" must be \"down\" or \"up\" (or \"move\" to a screen point)"};
            if (!IsString(s["at"]) && !atPoint) return Error{"\"at\" must be an object path or a screen point [x, y]"};
            if (s.contains("id") && !s["id"].is_number_integer()) return Error{"\"id\" must be a pointer number"};
            int id = 0;
            // The range is tested only when "id" is given.
            if (s.contains("id")) return CheckNumber("id", s["id"], id);
            return {};
        }
        case StepKind::Drag:
            if (!IsString(v) || !IsString(s["to"])) return Error{"\"drag\" and \"to\" must be object paths"};
            return {};
        case StepKind::Call:
            if (!IsString(v)) return Error{"\"call\" must be an object path"};
            if (!IsString(s["method"])) return Error{"\"method\" must be \"Type.Operation\" or \"SetActive\""};
            {
                auto argOk = [](const Json& a) {
                    // A reference must have "ref" as its only key, so a misspelled extra key
                    // beside it is not lost.
                    bool refArg = a.is_object() && a.size() == 1 && a.contains("ref") && a["ref"].is_string();
                    return a.is_number() || a.is_string() || a.is_boolean() || refArg;
                };
                if (s.contains("arg") && !argOk(s["arg"]))
                    return Error{"\"arg\" must be a number, string, boolean or {\"ref\": path}"};
                // A number must fit the int or float the operation takes.
                auto argFits = [](const Json& a) -> Status {
                    int i = 0;
                    float f = 0;
                    // Integers are tested first because is_number() is true for them as well. A
                    // whole number must therefore fit an int even if the operation takes a float.
                    // Strings, booleans and references have no range and pass.
                    if (a.is_number_integer()) return ReadNumber(a, i);
                    if (a.is_number()) return ReadNumber(a, f);
                    return {};
                };
                if (s.contains("arg"))
                    if (Status st = argFits(s["arg"]); !st) return Error{"\"arg\": " + st.error()};
                if (s.contains("args")) {
                    if (s.contains("arg")) return Error{"give \"arg\" or \"args\", not both"};
                    const Json& a = s["args"];
                    // "args" is only for operations with exactly two arguments; a single one goes
                    // in "arg". The size test also guards the reads of a[0] and a[1].
                    if (!a.is_array() || a.size() != 2 || !argOk(a[0]) || !argOk(a[1]))
                        return Error{"\"args\" must be two arguments, each a number, string, boolean or {\"ref\": path}"};
                    for (const Json& x : a)
                        if (Status st = argFits(x); !st) return Error{"\"args\": " + st.error()};
                }
            }
            // SetActive given with "args" fails here as well, since it then has no "arg".
            if (s["method"] == "SetActive" && !(s.contains("arg") && s["arg"].is_boolean()))
                return Error{"SetActive needs a boolean \"arg\""};
            return {};
        case StepKind::Set:
            if (!IsString(v)) return Error{"\"set\" must be an object path"};
            if (!IsString(s["field"])) return Error{"\"field\" must be \"Type.field\""};
            // The field's type is not known at this point, so any JSON value is accepted and only
            // its depth is limited.
            if (NestedDeeperThan(s["value"], kMaxValueDepth))
                return Error{"\"value\" nested deeper than " + std::to_string(kMaxValueDepth) + " levels"};
            return {};
        case StepKind::Place:
            if (!IsString(v)) return Error{"\"place\" must be an object path"};
            if (!IsVec3(s["position"])) return Error{"\"position\" must be [x, y, z] of floats"};
            return {};
        case StepKind::Print:
            if (v.is_string()) return {};
            if (!v.is_array()) return Error{"\"print\" must be a value path or an array of them"};
            // An empty array passes and prints nothing.
            for (auto& p : v)
                if (!p.is_string()) return Error{"\"print\" must list value paths"};
            return {};
        case StepKind::Expect:
            // An empty object is refused because the step would then check nothing and still pass.
            if (!v.is_object() || v.empty()) return Error{"\"expect\" must map value paths to expected values"};
            // The shapes are checked while parsing because ValueMatches later reads "tol" and
            // match arguments without testing them.
            for (auto it = v.begin(); it != v.end(); ++it)
                if (Status st = CheckExpectedShape(it.value()); !st)
                    return Error{"expected value of '" + it.key() + "': " + st.error()};
            return {};
        case StepKind::ExpectLog:
            return CheckLogExpectationShape(v);
        case StepKind::Ad:
            return CheckAdStep(v);
    }
    return {};
}

// Finds the kind, refuses unknown keys, demands the required ones and only then looks at values.
// `index` is the step's place in the list, counted from zero.
Result<ScenarioStep> ParseStep(const Json& s, int index, double frameRate) {
    if (!s.is_object()) return Error{"a step must be a JSON object"};
    const KindInfo* found = nullptr;
    // The whole table is searched even after a hit, so that a step with both "key" and "click" is
    // reported instead of running as whichever comes first.
    for (auto& k : Kinds()) {
        if (!s.contains(k.name)) continue;
        if (found)
            return Error{std::string("a step has one kind, not both \"") + found->name + "\" and \"" + k.name + "\""};
        found = &k;
    }
    if (!found) {
        // begin() of an empty object has no key to read, so {} is reported as "(none)".
        std::string first = s.empty() ? std::string("(none)") : s.begin().key();
        return Error{"unknown step kind '" + first + "'"};
    }
    for (auto it = s.begin(); it != s.end(); ++it) {
        const std::string& key = it.key();
        if (key == found->name) continue;
        bool known = false;
        // `key` is a std::string, so this compares text, not pointers.
        for (const char* r : found->required) known = known || key == r;
        for (const char* o : found->optional) known = known || key == o;
        if (!known) return Error{"unknown key '" + key + "' in a \"" + found->name + "\" step"};
    }
    // This has to stay ahead of CheckStepValues, which uses [] on a const object and must not be
    // given a missing key.
    for (const char* r : found->required)
        if (!s.contains(r)) return Error{std::string("a \"") + found->name + "\" step needs \"" + r + "\""};
    if (Status st = CheckStepValues(found->kind, s, frameRate); !st) return Error{st.error()};
    return ScenarioStep{found->kind, index, s};
}

// A missing key leaves `out` as it was, so the default set in ScenarioFile stands. Zero is refused
// and 10000 is allowed.
Status ReadRate(const Json& doc, const char* key, double& out) {
    if (!doc.contains(key)) return {};
    const Json& v = doc[key];
    if (!v.is_number() || v.get<double>() <= 0 || v.get<double>() > 10000)
        return Error{std::string("\"") + key + "\" must be a number of frames per second in (0, 10000]"};
    out = v.get<double>();
    return {};
}

// Every mistake gets the same message, which spells out the full shape. `out` may be half written
// on an error; ParseScenario then returns no ScenarioFile at all.
Status ReadBackgroundLoad(const Json& v, BackgroundLoadScript& out) {
    const char* shape = "\"background_load\" must be {\"progress\": [numbers in [0, 0.9]], \"seconds_per_step\": s >= 0}";
    if (!v.is_object()) return Error{shape};
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "progress" && it.key() != "seconds_per_step") return Error{shape};
    if (!v.contains("progress") || !v["progress"].is_array() || v["progress"].empty()) return Error{shape};
    // The script replaces any progress values `out` held before.
    out.progress.clear();
    for (auto& p : v["progress"]) {
        // The range is tested on the double, before the value is narrowed to float.
        if (!p.is_number() || p.get<double>() < 0 || p.get<double>() > 0.9) return Error{shape};
        out.progress.push_back(p.get<float>());
    }
    // Set before the optional key is read, so leaving it out means 0 seconds per step.
    out.secondsPerStep = 0;
    if (v.contains("seconds_per_step")) {
        const Json& s = v["seconds_per_step"];
        if (!s.is_number() || s.get<double>() < 0) return Error{shape};
        out.secondsPerStep = s.get<double>();
    }
    return {};
}

Status ReadTop(const Json& doc, const fs::path& dir, ScenarioFile& f) {
    // This list must also name the keys read elsewhere, such as "ads" and "store" in ReadAdsKeys;
    // a key missing here is refused before its reader runs.
    static const char* known[] = {"build", "settings", "platform", "bundle_id", "development_build", "frame_rate",
                                  "physics_rate", "screen", "seed", "steps", "web", "promo_host", "ads",
                                  "store", "background_load"};
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) return Error{"unknown key '" + it.key() + "'"};
    }
    if (!doc.contains("build") || !doc["build"].is_array() || doc["build"].empty())
        return Error{"\"build\" must list at least one scene file"};
    for (auto& b : doc["build"]) {
        if (!b.is_string() || b.get<std::string>().empty()) return Error{"\"build\" must list scene file paths"};
        fs::path p(b.get<std::string>());
        // Relative paths start at the scenario's folder, not the working directory. For
        // tests/a.json, "../scenes/x.json" becomes "scenes/x.json". The normalising works on the
        // text alone and does not ask whether the file exists.
        f.build.push_back((p.is_absolute() ? p : dir / p).lexically_normal().string());
    }
    if (doc.contains("settings")) {
        const Json& s = doc["settings"];
        if (!s.is_object()) return Error{"\"settings\" must map keys to integers or strings"};
        for (auto it = s.begin(); it != s.end(); ++it) {
            const Json& v = it.value();
            // The range is tested as long long because get<int>() would quietly cut a larger
            // number down. An integer out of range reaches the last branch and is reported.
            if (v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX)
                f.settings.emplace_back(it.key(), v.get<int>());
            else if (v.is_string())
                f.settings.emplace_back(it.key(), v.get<std::string>());
            else
                return Error{"setting '" + it.key() + "' must be an integer or a string"};
        }
    }
    if (doc.contains("platform")) {
        PlatformKind kind;
        // `kind` has no value until PlatformKindFromName succeeds, so it is stored only after this
        // test.
        if (!doc["platform"].is_string() || !PlatformKindFromName(doc["platform"].get<std::string>(), kind))
            return Error{"\"platform\" must be one of android, iphone, desktop, editor"};
        f.platform = kind;
    }
    if (doc.contains("bundle_id")) {
        if (!doc["bundle_id"].is_string()) return Error{"\"bundle_id\" must be a string"};
        f.bundleId = doc["bundle_id"].get<std::string>();
    }
    if (doc.contains("development_build")) {
        if (!doc["development_build"].is_boolean()) return Error{"\"development_build\" must be true or false"};
        f.developmentBuild = doc["development_build"].get<bool>();
    }
    if (doc.contains("seed")) {
        const Json& v = doc["seed"];
        // Tested at 64 bits before the cast: 4294967296 would otherwise become seed 0.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > UINT32_MAX)
            return Error{"\"seed\" must be a whole number in [0, 4294967295]"};
        f.seed = static_cast<uint32_t>(v.get<long long>());
    }
    if (doc.contains("background_load"))
        if (Status s = ReadBackgroundLoad(doc["background_load"], f.backgroundLoad); !s) return s;
    if (Status s = ReadAdsKeys(doc, f); !s) return s;
    if (Status s = ReadScenarioWeb(doc, dir, f.web); !s) return s;
    // The steps are parsed after this, because a "seconds" step is measured against f.frameRate.
    if (Status s = ReadRate(doc, "frame_rate", f.frameRate); !s) return s;
    if (Status s = ReadRate(doc, "physics_rate", f.physicsRate); !s) return s;
    if (doc.contains("screen")) {
        const Json& v = doc["screen"];
        bool ok = v.is_array() && v.size() == 2;
        // `ok` in the loop condition keeps v[i] from being read unless `v` is an array of two, and
        // ends the loop at the first bad entry.
        for (size_t i = 0; ok && i < 2; ++i)
            ok = v[i].is_number_integer() && v[i].get<long long>() > 0 && v[i].get<long long>() <= 16384;
        if (!ok) return Error{"\"screen\" must be [width, height] in pixels"};
        f.screen = {v[0].get<int>(), v[1].get<int>()};
    }
    return {};
}

}  // namespace

// "?" comes back only for a kind without a row in Kinds(). CheckStepValues would then look up a
// key named "?" and throw.
const char* StepKindName(StepKind kind) {
    for (auto& k : Kinds())
        if (k.kind == kind) return k.name;
    return "?";
}

// May still throw Json::exception on a value the checks let through; ReadScenarioFile catches
// that, any other caller has to do so itself.
Result<ScenarioFile> ParseScenario(const Json& doc, const std::string& path) {
    if (!doc.is_object()) return Error{path + ": a scenario must be a JSON object"};
    ScenarioFile f;
    f.path = path;
    fs::path dir = fs::path(path).parent_path();
    // The path is put in front here, so the readers below leave it out of their own messages.
    if (Status s = ReadTop(doc, dir, f); !s) return Error{path + ": " + s.error()};
    // A scenario without "steps" is valid and has an empty list.
    if (doc.contains("steps")) {
        const Json& steps = doc["steps"];
        if (!steps.is_array()) return Error{path + ": \"steps\" must be an array"};
        for (size_t i = 0; i < steps.size(); ++i) {
            auto step = ParseStep(steps[i], static_cast<int>(i), f.frameRate);
            // The number counts from zero: a mistake in the third step reads "steps[2]".
            if (!step.ok()) return Error{path + ": steps[" + std::to_string(i) + "]: " + step.error()};
            f.steps.push_back(std::move(*step));
        }
    }
    return f;
}

// Missing files, bad JSON and bad scenarios reach the caller the same way, as an Error.
Result<ScenarioFile> ReadScenarioFile(const std::string& path) {
    auto doc = ReadJsonFile(path);
    if (!doc.ok()) return Error{doc.error()};
    // The checks above test every value before reading it; this catches what they missed.
    try {
        return ParseScenario(*doc, path);
    } catch (const Json::exception& e) {
        // Only the JSON library's own exceptions become an Error; others, such as running out of
        // memory, pass through.
        return Error{path + ": unreadable scenario: " + e.what()};
    }
}

}  // namespace gw
