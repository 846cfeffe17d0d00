/*
 * Checks the table of option rows against the options they point to, then the value a click leads
 * to and the text shown for a value. The later tests find their row through RowOf, so they depend
 * on the table holding one for each option they use.
 */
#include "settings/option_rows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/audio/audio_settings.h"
#include "platform/input/control_bindings.h"
#include "platform/render/render_settings.h"
#include "platform/services/app_services.h"

namespace gw {
namespace {

// Matches by address, not by key, so a copy of an option finds nothing. A missing row throws,
// which fails the calling test with the key named.
const OptionRow& RowOf(const IntOption& option) {
    for (const OptionRow& row : OptionRows())
        if (row.option == &option) return row;
    throw std::runtime_error(std::string("no row for ") + option.key);
}

TEST(OptionRowsTest, EveryOptionHasOneRowAndEveryRowStaysWithinItsOption) {
    const IntOption* declared[] = {&kSoundVolumeOption, &kMusicVolumeOption, &kShadowQualityOption,
                                   &kResolutionScaleOption, &kFrameRateCapOption};
    std::map<std::string, int> rowsPerKey;
    for (const OptionRow& row : OptionRows()) {
        const IntOption& o = *row.option;
        rowsPerKey[o.key]++;
        EXPECT_TRUE(o.Allows(o.defaultValue)) << o.key;
        for (int choice : o.choices) EXPECT_TRUE(o.min <= choice && choice <= o.max) << o.key << " " << choice;
        for (int step : row.steps) EXPECT_TRUE(o.Allows(step)) << o.key << " steps to " << step;
        ASSERT_NE(row.format, nullptr) << o.key;
        // A cycling row needs a list to move through, its own steps or the option's choices. Other
        // rows add a step, and zero would leave a click without effect.
        if (row.control == RowControl::Cycle) EXPECT_FALSE(row.steps.empty() && o.choices.empty()) << o.key;
        else EXPECT_GT(row.step, 0) << o.key;
    }
    for (const auto& [key, rows] : rowsPerKey) EXPECT_EQ(rows, 1) << key;
    // Uses count because indexing the map would insert the missing key.
    for (const IntOption* o : declared) EXPECT_EQ(rowsPerKey.count(o->key), 1u) << o->key;
    EXPECT_TRUE(kLeverPatternOption.Allows(kLeverPatternOption.defaultValue));
}

TEST(OptionRowsTest, ClicksStepThroughTheValuesTheScreenOffers) {
    struct Case {
        const IntOption* option;
        int from, direction, to;
    };
    // Volumes move by 10 and stop at the ends: 95 goes up to 100, 5 down to 0. Cycling rows wrap,
    // so shadow quality 2 returns to 0. A resolution scale between the offered values moves to the
    // next lower one: 80 to 75, 60 to 50.
    const Case cases[] = {
        {&kSoundVolumeOption, 100, 1, 100},  {&kSoundVolumeOption, 100, -1, 90},
        {&kMusicVolumeOption, 5, -1, 0},     {&kMusicVolumeOption, 95, 1, 100},
        {&kShadowQualityOption, 0, 1, 1},    {&kShadowQualityOption, 2, 1, 0},
        {&kFrameRateCapOption, 30, 1, 60},   {&kFrameRateCapOption, 60, 1, 0},
        {&kFrameRateCapOption, 0, 1, 30},    {&kResolutionScaleOption, 100, 1, 75},
        {&kResolutionScaleOption, 50, 1, 100}, {&kResolutionScaleOption, 60, 1, 50},  // set on the command line
        {&kResolutionScaleOption, 80, 1, 75},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextValue(RowOf(*c.option), c.from, c.direction), c.to) << c.option->key << " from " << c.from;
}

// A cap of 0 must read as a word, since a bare 0 would look like no frames at all.
TEST(OptionRowsTest, ShownValuesNameTheChoice) {
    EXPECT_EQ(RowOf(kShadowQualityOption).format(0), "Off");
    EXPECT_EQ(RowOf(kShadowQualityOption).format(1), "Low");
    EXPECT_EQ(RowOf(kShadowQualityOption).format(2), "High");
    EXPECT_EQ(RowOf(kFrameRateCapOption).format(0), "Unlimited");
    EXPECT_EQ(RowOf(kFrameRateCapOption).format(30), "30");
    EXPECT_EQ(RowOf(kResolutionScaleOption).format(75), "75%");
}

}  // namespace
}  // namespace gw
