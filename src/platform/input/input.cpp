/*
 * Keeps one share per source for each axis and the clamped sum ready for GetAxis, and passes key
 * presses on to the frame that begins next.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace gw {

float Input::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::SetAxis(std::string_view name, float value) {
    SetAxisSource(name, "", value);
}

void Input::SetAxisSource(std::string_view axis, std::string_view source, float value) {
    auto it = sources_.find(axis);
    if (it == sources_.end()) it = sources_.emplace(std::string(axis), std::map<std::string, float>{}).first;
    // A zero share is removed, so a source at rest leaves no entry behind.
    if (value == 0.0f)
        it->second.erase(std::string(source));
    else
        it->second[std::string(source)] = value;
    Recompute(axis);
}

void Input::Recompute(std::string_view axis) {
    float sum = 0;
    auto it = sources_.find(axis);
    if (it != sources_.end())
        for (auto& [src, v] : it->second) sum += v;
    auto a = axes_.find(axis);
    if (a == axes_.end()) a = axes_.emplace(std::string(axis), 0.0f).first;
    // Shares stay unclamped: two sources at 1 read as 1, and still 1 when one lets go.
    a->second = std::clamp(sum, -1.0f, 1.0f);
}

void Input::PressKey(int key) { pressed_.insert(key); }

void Input::BeginFrame() {
    down_ = std::move(pressed_);
    // A moved-from set has unspecified contents, so it is emptied explicitly.
    pressed_.clear();
}

}  // namespace gw
