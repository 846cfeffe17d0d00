/*
 * Turns the JSON bindings table into an InputBindingTable and shapes raw gamepad values. Parsing
 * from text and loading from a file both end in FromJson, which runs one reader per section over
 * the same root. The readers fill a local table in place, and the first error ends the run, so a
 * caller gets a finished table or a message, not a half-filled one. Labels have to be read before
 * machines, because a machine's own wording starts from the shared label. ShapeAxis stands apart
 * from the parsing and relies on the dead zone range that FromJson enforces.
 */
#include "platform/input/bindings.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

#include "platform/core/json_file.h"
#include "platform/core/json_number.h"
#include "platform/core/log_text.h"

namespace gw {

namespace {

// The type is tested before get, since get<std::string> throws on a value of another type. An
// empty name is refused like a missing one.
Result<std::string> AxisOf(const Json& entry, const std::string& where) {
    if (!entry.contains("axis") || !entry["axis"].is_string() || entry["axis"].get<std::string>().empty())
        return Error{where + ": needs an \"axis\" name"};
    return entry["axis"].get<std::string>();
}

// The fallback covers a missing key only. A key that is present but holds a string or null is an
// error, so a mistyped value does not quietly become the default.
Result<float> NumberOr(const Json& entry, const char* key, float fallback, const std::string& where) {
    if (!entry.contains(key)) return fallback;
    if (!entry[key].is_number()) return Error{where + ": \"" + key + "\" must be a number"};
    float value = 0;
    if (Status s = ReadNumber(entry[key], value); !s) return Error{where + ": \"" + key + "\": " + s.error()};
    return value;
}

Result<std::string> NameOf(const Json& entry, const char* key, const std::string& where) {
    if (!entry.contains(key) || !entry[key].is_string()) return Error{where + ": needs \"" + key + "\""};
    return entry[key].get<std::string>();
}

// One row of any of the three input lists. `code` is a keycode, a controller axis or a controller
// button, depending on the list it was read from, so rows of different lists must not be mixed.
struct Entry {
    int code;
    std::string axis;
    float number;
};

// The shared reader for the three input lists. `resolve` turns a name into its SDL number and must
// return a negative value for an unknown name. A missing list is fine and leaves `out` empty.
template <class Resolve>
Status ReadList(const Json& root, const char* listName, const char* nameKey, const char* numberKey, Resolve resolve,
                std::vector<Entry>& out) {
    if (!root.contains(listName)) return {};
    if (!root[listName].is_array()) return Error{std::string(listName) + " must be an array"};
    int i = 0;
    for (const Json& entry : root[listName]) {
        // The index counts from 0 and moves on before the checks, so the third entry is reported
        // as keys[2] whichever check fails.
        const std::string where = std::string(listName) + "[" + std::to_string(i++) + "]";
        if (!entry.is_object()) return Error{where + ": must be an object"};
        auto name = NameOf(entry, nameKey, where);
        if (!name.ok()) return Error{name.error()};
        const int code = resolve(*name);
        if (code < 0) return Error{where + ": unknown " + nameKey + " " + Quoted(*name)};
        auto axis = AxisOf(entry, where);
        if (!axis.ok()) return Error{axis.error()};
        auto number = NumberOr(entry, numberKey, 1.0f, where);
        if (!number.ok()) return Error{number.error()};
        out.push_back(Entry{code, *axis, *number});
    }
    return {};
}

// {"name": ..., "minus": ..., "plus": ...} over `l`; `where` names the entry in errors.
Status ReadLabel(const Json& v, const std::string& where, AxisLabel& l) {
    // Keys that are absent leave the text already in `l`, so the caller decides the defaults by
    // filling the label first.
    for (auto [key, text] : {std::pair<const char*, std::string*>{"name", &l.name}, {"minus", &l.minus}, {"plus", &l.plus}}) {
        if (!v.contains(key)) continue;
        if (!v[key].is_string()) return Error{where + "." + key + ": must be a string"};
        *text = v[key].get<std::string>();
    }
    return {};
}

Status ReadLabels(const Json& root, InputBindingTable& t) {
    if (!root.contains("axes")) return {};
    if (!root["axes"].is_object()) return Error{"axes must be an object"};
    for (auto& [axis, v] : root["axes"].items()) {
        if (!v.is_object()) return Error{"axes." + axis + ": must be an object"};
        // An axis with only "name": "Boom" ends as Boom, "-", "+"; an empty object keeps the axis
        // name itself as the label.
        AxisLabel l{axis, "-", "+"};
        if (Status s = ReadLabel(v, "axes." + axis, l); !s) return s;
        t.labels[axis] = l;
    }
    return {};
}

Status ReadMachines(const Json& root, InputBindingTable& t) {
    if (!root.contains("machines")) return {};
    if (!root["machines"].is_object()) return Error{"machines must be an object"};
    for (auto& [machine, v] : root["machines"].items()) {
        const std::string where = "machines." + machine;
        if (!v.is_array()) return Error{where + ": must be a list of axes"};
        // Indexing creates the machine's entry at once, so a machine with an empty list still
        // appears in the table.
        std::vector<std::string>& axes = t.machines[machine];
        for (const Json& entry : v) {
            if (entry.is_string()) {
                axes.push_back(entry.get<std::string>());
                continue;
            }
            if (!entry.is_object()) return Error{where + ": an axis is a name or an object with \"axis\""};
            auto axis = AxisOf(entry, where);
            if (!axis.ok()) return Error{axis.error()};
            auto base = t.labels.find(*axis);
            // The machine's words are laid over a copy of the shared label. {"axis": "Vertical",
            // "name": "Hook"} changes just the name and keeps the shared minus and plus words, or
            // "-" and "+" if the axis has no label.
            AxisLabel l = base != t.labels.end() ? base->second : AxisLabel{*axis, "-", "+"};
            if (Status s = ReadLabel(entry, where + "." + *axis, l); !s) return s;
            axes.push_back(*axis);
            t.machineLabels[machine][*axis] = l;
        }
    }
    return {};
}

Status ReadMenus(const Json& root, InputBindingTable& t) {
    if (!root.contains("menus")) return {};
    const Json& menus = root["menus"];
    if (!menus.is_array()) return Error{"menus must be a list of axis names"};
    for (const Json& axis : menus) {
        if (!axis.is_string()) return Error{"menus must be a list of axis names"};
        t.menus.push_back(axis.get<std::string>());
    }
    return {};
}

// Triggers rest at zero and report positive values only, so they have no minus half to bind.
bool IsTrigger(int control) {
    return control == SDL_CONTROLLER_AXIS_TRIGGERLEFT || control == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

Result<InputBindingTable> FromJson(const Json& root) {
    if (!root.is_object()) return Error{"not a JSON object"};
    InputBindingTable t;
    auto dz = NumberOr(root, "deadZone", t.deadZone, "deadZone");
    if (!dz.ok()) return Error{dz.error()};
    // 1 itself is excluded because ShapeAxis divides by 1 - deadZone.
    if (*dz < 0 || *dz >= 1) return Error{"deadZone must be in [0, 1)"};
    t.deadZone = *dz;
    // SDL_GetKeyFromName reports failure as SDLK_UNKNOWN, which is 0, so it is mapped to the
    // negative value ReadList tests for. The two controller lookups below already return -1 for an
    // unknown name.
    auto key = [](const std::string& n) {
        SDL_Keycode k = SDL_GetKeyFromName(n.c_str());
        return k == SDLK_UNKNOWN ? -1 : static_cast<int>(k);
    };
    auto control = [](const std::string& n) { return static_cast<int>(SDL_GameControllerGetAxisFromString(n.c_str())); };
    auto button = [](const std::string& n) { return static_cast<int>(SDL_GameControllerGetButtonFromString(n.c_str())); };
    std::vector<Entry> keys, axes, buttons;
    if (Status s = ReadList(root, "keys", "key", "value", key, keys); !s) return Error{s.error()};
    if (Status s = ReadList(root, "gamepadAxes", "control", "scale", control, axes); !s) return Error{s.error()};
    if (Status s = ReadList(root, "gamepadButtons", "button", "value", button, buttons); !s) return Error{s.error()};
    for (const Entry& e : keys) t.bindings.push_back({InputCode::Key(e.code), e.axis, e.number});
    for (const Entry& e : axes) {
        // Each half is later multiplied by a deflection of 0 or more, so the minus half carries
        // the negated scale. With scale 2 the halves hold -2 and 2, and a deflection of 0.5 to the
        // minus side gives -1.
        if (!IsTrigger(e.code)) t.bindings.push_back({InputCode::AxisHalf(e.code, false), e.axis, -e.number});
        t.bindings.push_back({InputCode::AxisHalf(e.code, true), e.axis, e.number});
    }
    for (const Entry& e : buttons) t.bindings.push_back({InputCode::Button(e.code), e.axis, e.number});
    if (Status s = ReadLabels(root, t); !s) return Error{s.error()};
    if (Status s = ReadMachines(root, t); !s) return Error{s.error()};
    if (Status s = ReadMenus(root, t); !s) return Error{s.error()};
    // Without this key the pair stays empty, which LeverPatternHelp takes as having no levers to
    // describe.
    if (root.contains("leverSwap")) {
        const Json& swap = root["leverSwap"];
        if (!swap.is_array() || swap.size() != 2 || !swap[0].is_string() || !swap[1].is_string())
            return Error{"leverSwap must be two axis names"};
        t.leverSwap = {swap[0].get<std::string>(), swap[1].get<std::string>()};
    }
    return t;
}

}  // namespace

Result<InputBindingTable> ParseInputBindings(const std::string& jsonText) {
    auto root = ParseJsonText(jsonText, "input bindings");
    if (!root.ok()) return Error{root.error()};
    return FromJson(*root);
}

// The path is put in front of table errors here, as FromJson does not know where its root came
// from.
Result<InputBindingTable> LoadInputBindings(const std::string& path) {
    auto root = ReadJsonFile(path);
    if (!root.ok()) return Error{root.error()};
    auto table = FromJson(*root);
    if (!table.ok()) return Error{path + ": " + table.error()};
    return table;
}

float ShapeAxis(float raw, float deadZone) {
    const float magnitude = std::abs(raw);
    // Written as a negated comparison so that NaN also reads as 0. A value exactly at the dead
    // zone counts as rest.
    if (!(magnitude > deadZone)) return 0;
    // With a dead zone of 0.2, a raw 0.6 gives 0.4 / 0.8 = 0.5, so motion starts from 0 at the
    // edge instead of jumping to 0.2. The min holds raw values beyond 1 at full deflection.
    float v = std::min((magnitude - deadZone) / (1 - deadZone), 1.0f);
    // The test is on the rescaled value: with a dead zone of 0.2, a raw 0.97 becomes about 0.96
    // and is raised to 1.
    if (v >= 0.95f) v = 1;
    return raw < 0 ? -v : v;
}

}  // namespace gw
