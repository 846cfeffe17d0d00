/*
 * Holds the static table the settings screen is built from and the rule that steps a row's value.
 * The screen lays out a line per entry, passes the stored value through NextValue on a click and
 * shows the result through the row's format function. The settings store is not touched here:
 * values come in and go out as plain integers.
 */
#include "settings/option_rows.h"

#include <algorithm>
#include <optional>

#include "platform/audio/audio_settings.h"
#include "platform/render/render_settings.h"
#include "platform/services/app_services.h"

namespace gw {

namespace {

constexpr int kVolumeStep = 10;
// The player picks among a few scales; other values in the option's range still work from the
// command line.
constexpr int kResolutionSteps[] = {100, 75, 50};

std::string Percent(int value) { return std::to_string(value) + "%"; }

std::string ShadowQualityName(int quality) {
    switch (quality) {
        case 0: return "Off";
        case 1: return "Low";
        default: return "High";
    }
}

std::string FrameRateCapName(int cap) { return cap == 0 ? "Unlimited" : std::to_string(cap); }

constexpr OptionRow kRows[] = {
    {"Sound", "SoundVolume", "Sound volume", &kSoundVolumeOption, RowControl::Stepper, kVolumeStep, {}, Percent},
    {"Sound", "MusicVolume", "Music volume", &kMusicVolumeOption, RowControl::Stepper, kVolumeStep, {}, Percent},
    {"Graphics", "Shadows", "Shadows", &kShadowQualityOption, RowControl::Cycle, 0, {}, ShadowQualityName},
    {"Graphics", "Resolution", "Resolution scale", &kResolutionScaleOption, RowControl::Cycle, 0, kResolutionSteps,
     Percent},
    {"Graphics", "FrameRate", "Frame rate cap", &kFrameRateCapOption, RowControl::Cycle, 0, {}, FrameRateCapName},
};

}  // namespace

std::span<const OptionRow> OptionRows() { return kRows; }

int NextValue(const OptionRow& row, int value, int direction) {
    if (row.control == RowControl::Stepper)
        return std::clamp(value + direction * row.step, row.option->min, row.option->max);
    const std::span<const int> steps = row.steps.empty() ? row.option->choices : row.steps;
    // Without a list the value stays as it is; past this line front() has an element to return.
    if (steps.empty()) return value;
    const auto at = std::find(steps.begin(), steps.end(), value);
    // With steps 100, 75, 50 a click on 75 gives 50, and a click on 50 wraps to 100.
    if (at != steps.end()) return std::next(at) == steps.end() ? steps.front() : *std::next(at);
    // For a value off the list, 80 gives 75, while 40 has nothing below it and gives 100. The scan
    // covers the whole list, so the steps may stand in any order.
    std::optional<int> below;
    for (int step : steps)
        if (step < value && (!below || step > *below)) below = step;
    return below.value_or(steps.front());
}

}  // namespace gw
