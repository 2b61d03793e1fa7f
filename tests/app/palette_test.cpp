/*
 * Checks which colour the palette picks for a chart value, a rating or an emotion id. The tests
 * are plain table lookups that need no application object. Chart and emotion rows compare the
 * light value only, while ratings are compared as whole colours.
 */
#include "app/ui/palette.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/diary/diary_catalog.h"

namespace velmoria {
namespace {

using namespace ui::palette;

TEST(PaletteTest, DotColoursOfTheLineCharts) {
    struct Case {
        Chart chart;
        double value;
        quint32 color;
    };
    // Quality rounds to the nearest rating, halves upwards, and rating n sits at index n - 1: 2.5
    // becomes 3, index 2. A value of 0.2 would round to 0 but is held at the lowest rating.
    const std::vector<Case> cases = {
        {Chart::quality, 4.5, ratingScale[4].light},
        {Chart::quality, 1.4, ratingScale[0].light},
        {Chart::quality, 2.5, ratingScale[2].light},
        {Chart::quality, 0.2, ratingScale[0].light},
        {Chart::quality, 5, green.light},
        {Chart::alertness, 4, 0xFF87A5C0},
        {Chart::efficiency, 80, 0xFF2676D5},
        {Chart::wakefulness, 30, 0xFF7961CE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chartDotColor(c.chart, c.value).light, c.color)
            << chartIndex(c.chart) << " " << c.value;
    }
    EXPECT_EQ(ratingColor(std::nullopt), missingRating);
    // Unlike the chart dots, a rating outside 1 to 5 is not pulled to the nearest end but counts
    // as missing.
    EXPECT_EQ(ratingColor(0), missingRating);
    EXPECT_EQ(ratingColor(6), missingRating);
}

TEST(PaletteTest, EmotionColoursByFamily) {
    struct Case {
        std::string id;
        quint32 color;
    };
    const std::vector<Case> cases = {
        {"optimism", 0xFFF2D86B},   {"trust", 0xFFB6D49B},    {"disappointment", 0xFF77BDD0},
        {"caution", 0xFFE9BC92},    {"panic", 0xFF969696},    {"anger", 0xFFD65A78},
        {"sorrow", 0xFFB89AC5},     {"jealousy", 0xFF86A4E5}, {"other", 0xFF969696},
        {"custom:Joy", 0xFF969696}, {"calm", 0xFF969696},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(emotionColor(c.id).light, c.color) << c.id;
    }
}

}  // namespace
}  // namespace velmoria
