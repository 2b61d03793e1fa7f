#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/charts/charts.h"
#include "core/errors.h"
#include "core/json.h"

namespace velmoria {

// One day of a chart series; days without a valid value keep their place.
struct SleepChartPoint {
    Day date;
    std::optional<double> value;

    friend bool operator==(const SleepChartPoint&, const SleepChartPoint&) = default;
};

using SleepChartSeriesList = std::vector<SleepChartPoint>;

// The average of a series' valid values and how many there are.
struct SleepChartSummary {
    std::optional<double> average;
    int entries = 0;
};

// The seven measures charted per day, shared by the charts screen and the PDF report. A chart is
// given by name; the series are counted by chartIndex(Chart::...), 0..6 in the order of the chart
// table. The colours still take that index.
struct SleepChartSeries {
    static constexpr int chartCount = velmoria::chartCount;
    static constexpr std::array<int, 3> periods = {7, 30, 90};

    // Every operation taking a chart throws ArgumentError for one outside the table.

    // The chart's place in the table, 0..6, for arrays kept in its order.
    static size_t checkedIndex(Chart chart);
    // Quality and alertness: values 1..5.
    static bool isRatingChart(Chart chart);
    // Duration, time to fall asleep and awakenings are bars; the others a line with dots.
    static bool drawsBars(Chart chart);
    // The chart's title in the current language.
    static std::string title(Chart chart);
    // Its title in the report, with the unit: "Sleep duration (h)".
    static std::string reportTitle(Chart chart);
    // What follows an average, in the current language: " h", "%", " /5", " min" or nothing.
    static std::string unit(Chart chart);

    // The record's valid value for a chart, or nothing (whether or not the record counts).
    static std::optional<double> value(const Json& record, Chart chart);

    // The record that counts for each day of [from, to], oldest first (null for none), from one
    // pass over the records: finished records with a readable day; of several for one day the
    // later in the list wins. ArgumentError "Invalid date range" when from is after to.
    static std::vector<const Json*> countingByDay(const std::vector<Json>& records, Day from,
                                                  Day to);
    // All seven series over the days [from, to], oldest first, from one pass over the records.
    // Only finished records with a readable day count; of several for one day the later in the
    // list wins. ArgumentError "Invalid date range" when from is after to.
    static std::array<SleepChartSeriesList, chartCount> series(const std::vector<Json>& records,
                                                               Day from, Day to);
    // The period of `days` days ending `today` (today is the last point).
    static std::array<SleepChartSeriesList, chartCount> lastDays(const std::vector<Json>& records,
                                                                 int days, Day today);
    // The last `days` points of a series (all of it when it is shorter).
    static SleepChartSeriesList tail(const SleepChartSeriesList& points, int days);

    static SleepChartSummary summarize(const SleepChartSeriesList& points);

    // Fixed-point text of `value`, rounded half away from zero; never "-0".
    static std::string formatFixed(double value, int decimals);
};

// The numbers of the chart picture, apart from any drawing surface. Lengths are logical units
// of a paint area `width` by `height`, origin top left, y downward.
struct SleepChartGeometry {
    double width = 0;
    double height = 0;
    int days = 0;  // number of points
    double valueMin = 0;
    double valueMax = 1;

    // The value range of a chart's series: fixed for efficiency and ratings, otherwise 0 up to
    // 1.15 times the largest value but at least 1.
    static SleepChartGeometry of(Chart chart, const SleepChartSeriesList& points, double width,
                                 double height);

    static constexpr double plotLeft = 35;
    static constexpr double plotTop = 12;
    double plotRight() const { return width - 10; }
    double baseline() const { return height - 29; }
    double plotWidth() const { return width - 45; }
    double plotHeight() const { return height - 41; }
    // Centre of day i's slot.
    double x(int day) const;
    // Height of a value: valueMin on the baseline, valueMax on the top edge.
    double y(double value) const;

    // The five grid lines from the top (j = 0) down: their y and label.
    double gridY(int line) const;
    std::string gridLabel(Chart chart, int line) const;

    // Width of a bar on the bar charts.
    double barWidth() const;
    double barCornerRadius() const;
    // Half width of the columns under the line of a chart that draws them.
    double columnHalfWidth() const;
    double dotRadius(Chart chart) const;
    // Which days get a date label: every step-th day and always the last.
    static int labelStep(int days);
    bool hasDateLabel(int day) const;

    // The rating a value stands for: rounded half away from zero, limited to 1..5; nothing when
    // it is not finite.
    static std::optional<int> ratingLevel(double value);
};

}  // namespace velmoria
