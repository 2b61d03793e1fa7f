#pragma once

// The seven charts by name, and what each one draws: where its value comes from, its texts in
// the catalogue, its scale, and how it is drawn.
//
//   SleepChartSeries::value(record, Chart::latency)
//   chartInfo(Chart::quality).scale == ChartScale::rating
//
// The order is the order of the charts screen and of the report.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/diary/questions.h"

namespace velmoria {

enum class Chart {
    duration,     // total sleep in hours
    efficiency,   // sleep efficiency in percent
    quality,      // sleep quality, 1..5
    latency,      // minutes to fall asleep
    awakenings,   // night awakenings
    wakefulness,  // minutes awake during the night
    alertness,    // daytime alertness, 1..5
};

constexpr int chartCount = 7;

// Where a chart's value comes from: a measure worked out from the answers, or one answer.
enum class ChartSource { totalSleep, efficiency, answer };

// The values a chart accepts and its vertical scale: from 0 up to what the values need, a
// percentage (0..100), a rating (1..5), or a count (from 0, on whole-number grid lines).
enum class ChartScale { open, percent, rating, count };

struct ChartInfo {
    Chart chart;
    ChartSource source = ChartSource::answer;
    Question answer = Question::bedtime;   // the answer read, for ChartSource::answer
    std::string_view titleKey = {};        // the title on the charts screen
    std::string_view reportTitleKey = {};  // the title in the report, with its unit
    std::string_view unitKey = {};         // the unit after an average, from the catalogue...
    std::string_view unitSign = {};        // ...or a sign written alike in every language
    ChartScale scale = ChartScale::open;
    bool bars = false;        // bars; otherwise a line with dots
    bool columns = false;     // pale columns under the line, up to each value
    bool ratingDots = false;  // larger dots in the colour of their rating
    int averageDecimals = 0;
    int gridDecimals = 0;
};

inline constexpr std::array<ChartInfo, chartCount> chartTable = {{
    {.chart = Chart::duration,
     .source = ChartSource::totalSleep,
     .titleKey = "CHART_SLEEP_DURATION",
     .reportTitleKey = "REPORT_CHART_DURATION",
     .unitKey = "CHART_UNIT_HOURS",
     .bars = true,
     .averageDecimals = 1,
     .gridDecimals = 1},
    {.chart = Chart::efficiency,
     .source = ChartSource::efficiency,
     .titleKey = "SLEEP_EFFICIENCY",
     .reportTitleKey = "REPORT_CHART_EFFICIENCY",
     .unitSign = "%",
     .scale = ChartScale::percent,
     .averageDecimals = 1},
    {.chart = Chart::quality,
     .answer = Question::quality,
     .titleKey = "CHART_SLEEP_QUALITY",
     .reportTitleKey = "REPORT_QUALITY",
     .unitSign = " /5",
     .scale = ChartScale::rating,
     .ratingDots = true},
    {.chart = Chart::latency,
     .answer = Question::latency,
     .titleKey = "CHART_LATENCY",
     .reportTitleKey = "REPORT_CHART_LATENCY",
     .unitKey = "CHART_UNIT_MINUTES",
     .bars = true},
    {.chart = Chart::awakenings,
     .answer = Question::awakenings,
     .titleKey = "NIGHT_AWAKENINGS",
     .reportTitleKey = "NIGHT_AWAKENINGS",
     .scale = ChartScale::count,
     .bars = true},
    {.chart = Chart::wakefulness,
     .answer = Question::awakeMinutes,
     .titleKey = "CHART_WAKEFULNESS",
     .reportTitleKey = "REPORT_CHART_WAKEFULNESS",
     .unitKey = "CHART_UNIT_MINUTES",
     .columns = true},
    {
        .chart = Chart::alertness,
        .answer = Question::alertness,
        .titleKey = "CHART_ALERTNESS",
        .reportTitleKey = "REPORT_ALERTNESS",
        .unitSign = " /5",
        .scale = ChartScale::rating,
    },
}};

constexpr bool chartTableInOrder() {
    for (size_t at = 0; at < chartTable.size(); ++at) {
        if (static_cast<size_t>(chartTable[at].chart) != at) {
            return false;
        }
    }
    return true;
}
static_assert(chartTableInOrder());

// The index of a chart, 0..6, as the chart series count them.
constexpr int chartIndex(Chart chart) {
    return static_cast<int>(chart);
}

constexpr const ChartInfo& chartInfo(Chart chart) {
    return chartTable[static_cast<size_t>(chartIndex(chart))];
}

// The chart at `index`, 0..6, for going through the series in the table's order;
// std::out_of_range for another index.
constexpr Chart chartAt(int index) {
    return chartTable.at(static_cast<size_t>(index)).chart;
}

}  // namespace velmoria
