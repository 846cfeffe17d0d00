#include "platform/input/bindings.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

#include "platform/core/json_file.h"
#include "platform/core/json_number.h"
#include "platform/core/log_text.h"
#include "platform/input/input.h"

namespace gw {

namespace {

Result<std::string> AxisOf(const Json& entry, const std::string& where) {
    if (!entry.contains("axis") || !entry["axis"].is_string() || entry["axis"].get<std::string>().empty())
        return Error{where + ": needs an \"axis\" name"};
    return entry["axis"].get<std::string>();
}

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

template <class Entry, class Resolve>
Status ReadList(const Json& root, const char* listName, const char* nameKey, const char* numberKey, float fallback,
                Resolve resolve, std::vector<Entry>& out) {
    if (!root.contains(listName)) return {};
    if (!root[listName].is_array()) return Error{std::string(listName) + " must be an array"};
    int i = 0;
    for (const Json& entry : root[listName]) {
        const std::string where = std::string(listName) + "[" + std::to_string(i++) + "]";
        if (!entry.is_object()) return Error{where + ": must be an object"};
        auto name = NameOf(entry, nameKey, where);
        if (!name.ok()) return Error{name.error()};
        auto code = resolve(*name);
        if (code < 0) return Error{where + ": unknown " + nameKey + " " + Quoted(*name)};
        auto axis = AxisOf(entry, where);
        if (!axis.ok()) return Error{axis.error()};
        auto number = NumberOr(entry, numberKey, fallback, where);
        if (!number.ok()) return Error{number.error()};
        out.push_back(Entry{code, *axis, *number});
    }
    return {};
}

Result<InputBindingTable> FromJson(const Json& root) {
    if (!root.is_object()) return Error{"not a JSON object"};
    InputBindingTable t;
    auto dz = NumberOr(root, "deadZone", t.deadZone, "deadZone");
    if (!dz.ok()) return Error{dz.error()};
    if (*dz < 0 || *dz >= 1) return Error{"deadZone must be in [0, 1)"};
    t.deadZone = *dz;
    auto key = [](const std::string& n) {
        SDL_Keycode k = SDL_GetKeyFromName(n.c_str());
        return k == SDLK_UNKNOWN ? -1 : static_cast<int>(k);
    };
    auto control = [](const std::string& n) {
        return static_cast<int>(SDL_GameControllerGetAxisFromString(n.c_str()));
    };
    auto button = [](const std::string& n) {
        return static_cast<int>(SDL_GameControllerGetButtonFromString(n.c_str()));
    };
    if (Status s = ReadList(root, "keys", "key", "value", 1.0f, key, t.keys); !s) return Error{s.error()};
    if (Status s = ReadList(root, "gamepadAxes", "control", "scale", 1.0f, control, t.padAxes); !s)
        return Error{s.error()};
    if (Status s = ReadList(root, "gamepadButtons", "button", "value", 1.0f, button, t.padButtons); !s)
        return Error{s.error()};
    return t;
}

}  // namespace

Result<InputBindingTable> ParseInputBindings(const std::string& jsonText) {
    auto root = ParseJsonText(jsonText, "input bindings");
    if (!root.ok()) return Error{root.error()};
    return FromJson(*root);
}

Result<InputBindingTable> LoadInputBindings(const std::string& path) {
    auto root = ReadJsonFile(path);
    if (!root.ok()) return Error{root.error()};
    auto table = FromJson(*root);
    if (!table.ok()) return Error{path + ": " + table.error()};
    return table;
}

float InputBindings::Shape(float raw, float deadZone) {
    const float magnitude = std::abs(raw);
    if (!(magnitude > deadZone)) return 0;
    float v = std::min((magnitude - deadZone) / (1 - deadZone), 1.0f);
    if (v >= 0.95f) v = 1;
    return raw < 0 ? -v : v;
}

void InputBindings::Hold(const std::string& source, const std::string& axis, float value) {
    input_.SetAxisSource(axis, source, value);
    if (value != 0) held_.insert({source, axis});
    else held_.erase({source, axis});
}

void InputBindings::KeyDown(int keycode, bool repeat) {
    if (repeat) return;
    input_.PressKey(keycode);
    const std::string source = "key:" + std::to_string(keycode);
    for (const auto& k : table_.keys)
        if (k.keycode == keycode) Hold(source, k.axis, k.value);
}

void InputBindings::KeyUp(int keycode) {
    const std::string source = "key:" + std::to_string(keycode);
    for (const auto& k : table_.keys)
        if (k.keycode == keycode) Hold(source, k.axis, 0);
}

void InputBindings::PadAxis(int pad, int control, float value) {
    const std::string source = "pad" + std::to_string(pad) + ":axis" + std::to_string(control);
    const float shaped = Shape(value, table_.deadZone);
    for (const auto& a : table_.padAxes)
        if (a.control == control) Hold(source, a.axis, shaped * a.scale);
}

void InputBindings::PadButton(int pad, int button, bool down) {
    const std::string source = "pad" + std::to_string(pad) + ":button" + std::to_string(button);
    for (const auto& b : table_.padButtons)
        if (b.button == button) Hold(source, b.axis, down ? b.value : 0);
}

void InputBindings::PadRemoved(int pad) {
    const std::string prefix = "pad" + std::to_string(pad) + ":";
    auto held = held_;
    for (const Held& h : held)
        if (h.source.rfind(prefix, 0) == 0) Hold(h.source, h.axis, 0);
}

void InputBindings::ReleaseAll() {
    auto held = held_;
    for (const Held& h : held) Hold(h.source, h.axis, 0);
}

}  // namespace gw
