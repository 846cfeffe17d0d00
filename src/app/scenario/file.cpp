/*
 * Turns a scenario's JSON into a ScenarioFile, or into one error that names the file.
 * ReadScenarioFile loads the document and ParseScenario reads the top-level keys before the steps,
 * an order to keep because ReadStep is handed the partly filled ScenarioFile. Optional keys that
 * are absent leave the struct's defaults in place. The first failure ends the reading, so a caller
 * gets either a complete struct or none.
 */
#include "app/scenario/file.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/scenario/ads.h"
#include "app/scenario/step_kinds.h"
#include "platform/core/json_file.h"

namespace gw {

namespace fs = std::filesystem;

namespace {

// An absent key leaves `out` at the default it came with. Fractions such as 59.94 are allowed, 0
// is refused and 10000 is still accepted.
Status ReadRate(const Json& doc, const char* key, double& out) {
    if (!doc.contains(key)) return {};
    const Json& v = doc[key];
    if (!v.is_number() || v.get<double>() <= 0 || v.get<double>() > 10000)
        return Error{std::string("\"") + key + "\" must be a number of frames per second in (0, 10000]"};
    out = v.get<double>();
    return {};
}

// Each failure returns the same text, which spells out the whole expected shape. "progress" is
// required and must not be empty, while "seconds_per_step" may be left out and then counts as 0.
Status ReadBackgroundLoad(const Json& v, BackgroundLoadScript& out) {
    const char* shape = "\"background_load\" must be {\"progress\": [numbers in [0, 0.9]], \"seconds_per_step\": s >= 0}";
    if (!v.is_object()) return Error{shape};
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "progress" && it.key() != "seconds_per_step") return Error{shape};
    if (!v.contains("progress") || !v["progress"].is_array() || v["progress"].empty()) return Error{shape};
    // The numbers are appended below, so whatever list the struct starts with has to go first.
    out.progress.clear();
    for (auto& p : v["progress"]) {
        if (!p.is_number() || p.get<double>() < 0 || p.get<double>() > 0.9) return Error{shape};
        out.progress.push_back(p.get<float>());
    }
    out.secondsPerStep = 0;
    if (v.contains("seconds_per_step")) {
        const Json& s = v["seconds_per_step"];
        if (!s.is_number() || s.get<double>() < 0) return Error{shape};
        out.secondsPerStep = s.get<double>();
    }
    return {};
}

Status ReadTop(const Json& doc, const fs::path& dir, ScenarioFile& f) {
    static const char* known[] = {"build", "settings", "platform", "bundle_id", "development_build", "frame_rate",
                                  "physics_rate", "screen", "seed", "steps", "web", "promo_host", "ads",
                                  "store", "background_load"};
    // Unknown keys are refused before anything is read, so a misspelt optional key is an error
    // instead of a silently kept default. A new top-level key has to be added to `known` even when
    // another reader, such as ReadAdsKeys, handles it.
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
        // For a scenario in "runs/menu" the entry "../main.json" becomes "runs/main.json". The
        // normalizing works on the text alone, so the scene file need not exist yet.
        f.build.push_back((p.is_absolute() ? p : dir / p).lexically_normal().string());
    }
    if (doc.contains("settings")) {
        const Json& s = doc["settings"];
        if (!s.is_object()) return Error{"\"settings\" must map keys to integers or strings"};
        for (auto it = s.begin(); it != s.end(); ++it) {
            const Json& v = it.value();
            // The range is tested as long long because get<int> would narrow without an error.
            // 2147483648 therefore fails here, is no string either, and ends in the error below.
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
        // Read as long long so that a negative number is seen as such and 4294967295 still fits
        // before the cast.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > UINT32_MAX)
            return Error{"\"seed\" must be a whole number in [0, 4294967295]"};
        f.seed = static_cast<uint32_t>(v.get<long long>());
    }
    if (doc.contains("background_load"))
        if (Status s = ReadBackgroundLoad(doc["background_load"], f.backgroundLoad); !s) return s;
    // These readers get the whole document and pick out their own keys; the web reader also gets
    // the scenario's folder.
    if (Status s = ReadAdsKeys(doc, f); !s) return s;
    if (Status s = ReadScenarioWeb(doc, dir, f.web); !s) return s;
    if (Status s = ReadRate(doc, "frame_rate", f.frameRate); !s) return s;
    if (Status s = ReadRate(doc, "physics_rate", f.physicsRate); !s) return s;
    if (doc.contains("screen")) {
        const Json& v = doc["screen"];
        bool ok = v.is_array() && v.size() == 2;
        // `ok` in the loop condition keeps v[i] from being read unless `v` is an array of exactly
        // two entries.
        for (size_t i = 0; ok && i < 2; ++i)
            ok = v[i].is_number_integer() && v[i].get<long long>() > 0 && v[i].get<long long>() <= 16384;
        if (!ok) return Error{"\"screen\" must be [width, height] in pixels"};
        f.screen = {v[0].get<int>(), v[1].get<int>()};
    }
    return {};
}

}  // namespace

// Works on a document that is already parsed: `path` serves for the messages, for the struct and
// for the folder that relative scene paths start from.
Result<ScenarioFile> ParseScenario(const Json& doc, const std::string& path) {
    if (!doc.is_object()) return Error{path + ": a scenario must be a JSON object"};
    ScenarioFile f;
    f.path = path;
    fs::path dir = fs::path(path).parent_path();
    if (Status s = ReadTop(doc, dir, f); !s) return Error{path + ": " + s.error()};
    if (doc.contains("steps")) {
        const Json& steps = doc["steps"];
        if (!steps.is_array()) return Error{path + ": \"steps\" must be an array"};
        for (size_t i = 0; i < steps.size(); ++i) {
            // The index counts from 0 here and in the message, so the first step is reported as
            // steps[0]. At this moment `f` holds the top-level values and the steps before this
            // one.
            auto step = ReadStep(steps[i], static_cast<int>(i), f);
            if (!step.ok()) return Error{path + ": steps[" + std::to_string(i) + "]: " + step.error()};
            f.steps.push_back(std::move(*step));
        }
    }
    return f;
}

// A loading error is passed on as it is, without adding the path again. Only the JSON library's
// exceptions become an error result; others go on to the caller.
Result<ScenarioFile> ReadScenarioFile(const std::string& path) {
    auto doc = ReadJsonFile(path);
    if (!doc.ok()) return Error{doc.error()};
    // The checks above test every value before reading it; this catches what they missed.
    try {
        return ParseScenario(*doc, path);
    } catch (const Json::exception& e) {
        return Error{path + ": unreadable scenario: " + e.what()};
    }
}

}  // namespace gw
