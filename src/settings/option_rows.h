#pragma once
// The rows of the settings screen's option tabs, one per option, in the order they are shown.
// A row names the option it edits, so its key, default and range are the declaration's own
// (setting_option.h); the screen only lays the rows out and steps their values.
#include <span>
#include <string>

#include "platform/services/setting_option.h"

namespace gw {

enum class RowControl {
    Stepper,  // "-", the value, "+": moves by `step`, held within the option's range
    Cycle,    // one button showing the value: each click moves to the next of `steps`
};

struct OptionRow {
    const char* tab;    // the page: "Sound" or "Graphics"
    const char* name;   // the row's element under its page
    const char* label;
    const IntOption* option;
    RowControl control;
    int step = 0;                    // Stepper
    std::span<const int> steps = {};  // Cycle; the option's choices when empty
    std::string (*format)(int value) = nullptr;
};

std::span<const OptionRow> OptionRows();

// The value after `value` when the row is clicked (`direction` -1 or +1 for a stepper's buttons).
// A cycle moves from a value between its steps (set by hand or on the command line) to the
// largest step below it, or to the first step when none is below.
int NextValue(const OptionRow& row, int value, int direction = 1);

}  // namespace gw
