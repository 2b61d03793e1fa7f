// How a chart's average is written on its card and in the report, in each language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/measure_text.h"
#include "app/ui/style.h"
#include "core/charts/sleep_chart_series.h"
#include "core/localization/app_language.h"

namespace velmoria {
namespace {

using namespace std::chrono;

// Feeds short lists of values through SleepChartSeries::summarize and compares the text
// ui::chartAverageText makes of the average with the wording expected in that language. The
// language is process-wide state in AppLanguageManager: each row sets it before asking for the
// text, and the fixture puts English back afterwards so that later tests in the same process start
// from it.
class ChartTextsTest : public ::testing::Test {
  protected:
    void TearDown() override { AppLanguageManager::setLanguage(AppLanguage::eng); }
};

TEST_F(ChartTextsTest, AveragesAreRoundedHalfAwayFromZeroWithTheirUnit) {
    struct Case {
        AppLanguage language;
        Chart chart;
        std::vector<double> values;
        std::string expected;
    };
    // Several rows sit exactly on a half. 7.25 has an exact binary form, so it is a true tie and
    // must give 7.3; 2 and 3 average 2.5 and must give 3, where rounding half to even would give
    // 7.2 and 2.
    const std::vector<Case> cases = {
        {AppLanguage::eng, Chart::duration, {7, 8}, "7.5 h"},
        {AppLanguage::eng, Chart::duration, {7.25}, "7.3 h"},
        {AppLanguage::rus, Chart::duration, {7, 8}, "7,5 ч"},
        {AppLanguage::heb, Chart::duration, {7, 8}, "7.5 שעות"},
        {AppLanguage::eng, Chart::efficiency, {87.5}, "87.5%"},
        {AppLanguage::eng, Chart::efficiency, {100}, "100.0%"},
        {AppLanguage::eng, Chart::quality, {4, 5}, "5 /5"},
        {AppLanguage::eng, Chart::quality, {1, 2, 2}, "2 /5"},
        {AppLanguage::rus, Chart::alertness, {3}, "3 /5"},
        {AppLanguage::eng, Chart::latency, {20, 30}, "25 min"},
        {AppLanguage::rus, Chart::latency, {25}, "25 мин"},
        {AppLanguage::heb, Chart::wakefulness, {25}, "25 דקות"},
        {AppLanguage::eng, Chart::awakenings, {2, 3}, "3"},
        {AppLanguage::eng, Chart::awakenings, {0, 0}, "0"},
        {AppLanguage::eng, Chart::wakefulness, {0.5}, "1 min"},
        // A rating average is one left-to-right piece inside a right-to-left line.
        {AppLanguage::heb, Chart::alertness, {3}, "\u20663 /5\u2069"},
    };
    // Every value goes on this one day, since the rows differ only in their values.
    const Day today = 2024y / March / 10;
    for (const Case& c : cases) {
        AppLanguageManager::setLanguage(c.language);
        SleepChartSeriesList points;
        for (double value : c.values) {
            points.push_back({today, value});
        }
        auto summary = SleepChartSeries::summarize(points);
        ASSERT_TRUE(summary.average.has_value());
        EXPECT_EQ(ui::chartAverageText(c.chart, *summary.average), ui::qstr(c.expected))
            << chartIndex(c.chart);
    }
}

}  // namespace
}  // namespace velmoria
