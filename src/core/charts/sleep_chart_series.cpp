/*
 * Turns diary records into the points, averages and labels of the charts, and maps them to drawing
 * coordinates. One pass picks the record that counts for a day, its timing is worked out once, and
 * chartTable decides whether a chart takes total sleep, efficiency or a typed answer. A value that
 * is missing, unreadable or outside the chart's scale becomes an empty point, not a zero, so the
 * series stay aligned day by day. SleepChartGeometry::of derives the value range and day count
 * from a finished series, and the position and size methods work from those.
 */
#include "core/charts/sleep_chart_series.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/diary/record_view.h"
#include "core/diary/sleep_timing.h"
#include "core/localization/app_texts.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

// Unlike chartInfo, this checks the index first, so an enum value cast from a bad number throws
// instead of reading past the table.
const ChartInfo& infoOf(Chart chart) {
    return chartTable[SleepChartSeries::checkedIndex(chart)];
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number as typed: optional sign, digits with an optional point (at least one digit
// on either side), optional exponent; surrounding white space ignored. A comma is no separator,
// and words such as "inf" or "nan" do not read. Independent of the process locale.
std::optional<double> parseDecimal(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // The sign is left out of the range given to from_chars, which accepts no leading plus; it is
    // applied at the end.
    const size_t start = at;
    size_t digits = 0;
    while (at < text.size() && isDigit(text[at])) {
        ++at;
        ++digits;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at])) {
            ++at;
            ++digits;
        }
    }
    // Refuses input such as "-" or ".", while "5." and ".5" pass with one digit.
    if (digits == 0) {
        return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        size_t exponentDigits = 0;
        while (at < text.size() && isDigit(text[at])) {
            ++at;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    // The whole text has to be used up: "7,5" stops at the comma and yields nothing, instead of
    // passing as 7.
    if (at != text.size()) {
        return std::nullopt;
    }
    double value = 0;
    auto [end, error] = std::from_chars(text.data() + start, text.data() + at, value);
    // Out of the double range: far too large to be a valid value in any chart anyway.
    if (error != std::errc() || end != text.data() + at) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Drops values outside the scale instead of clamping them: an efficiency of 104 becomes a gap, not
// 100. Fractions are kept, so a rating of 3.5 passes. The finite check comes first because NaN
// would slip through the comparisons.
std::optional<double> validated(const ChartInfo& chart, std::optional<double> value) {
    if (!value || !std::isfinite(*value) || *value < 0) {
        return std::nullopt;
    }
    if (chart.scale == ChartScale::percent && *value > 100) {
        return std::nullopt;
    }
    if (chart.scale == ChartScale::rating && (*value < 1 || *value > 5)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> answerValue(const Json& record, const ChartInfo& chart) {
    auto answer = RecordView::answer(record, chart.answer);
    return answer ? parseDecimal(*answer) : std::nullopt;
}

// The valid value of an object record, with its timing already worked out for the charts of
// a measure.
std::optional<double> recordValue(const Json& record, const ChartInfo& chart,
                                  const SleepTiming& timing) {
    switch (chart.source) {
        case ChartSource::totalSleep:
            if (!timing.totalSleep) {
                return std::nullopt;
            }
            // Minutes to hours in floating point: 450 becomes 7.5.
            return validated(chart, *timing.totalSleep / 60.0);
        case ChartSource::efficiency:
            return validated(chart, timing.efficiency);
        case ChartSource::answer:
            return validated(chart, answerValue(record, chart));
    }
    return std::nullopt;
}

// Strict on the type: a missing field, a number or the text "true" counts as unfinished.
bool isFinished(const Json& record) {
    auto finished = record.find("finished");
    return finished != record.end() && finished->is_boolean() && finished->get<bool>();
}

}  // namespace

size_t SleepChartSeries::checkedIndex(Chart chart) {
    // Compared as a signed number, so a negative value is caught before the cast could turn it
    // into a huge index.
    const int index = chartIndex(chart);
    if (index < 0 || index >= chartCount) {
        throw ArgumentError("Invalid chart index");
    }
    return static_cast<size_t>(index);
}

bool SleepChartSeries::isRatingChart(Chart chart) {
    return infoOf(chart).scale == ChartScale::rating;
}

bool SleepChartSeries::drawsBars(Chart chart) {
    return infoOf(chart).bars;
}

std::string SleepChartSeries::title(Chart chart) {
    return AppTexts::get(infoOf(chart).titleKey);
}

std::string SleepChartSeries::reportTitle(Chart chart) {
    return AppTexts::get(infoOf(chart).reportTitleKey);
}

std::string SleepChartSeries::unit(Chart chart) {
    const ChartInfo& info = infoOf(chart);
    // A chart with neither a key nor a sign, such as awakenings, gets an empty unit.
    return info.unitKey.empty() ? std::string(info.unitSign) : AppTexts::get(info.unitKey);
}

std::optional<double> SleepChartSeries::value(const Json& record, Chart chart) {
    const ChartInfo& info = infoOf(chart);
    if (!record.is_object()) {
        return std::nullopt;
    }
    // The timing is needed for the two worked-out measures alone; for an answer chart an empty one
    // is passed and not read. Whether the record is finished is not checked here, unlike in
    // countingByDay.
    SleepTiming timing =
        info.source == ChartSource::answer ? SleepTiming{} : SleepTiming::fromRecord(record);
    return recordValue(record, info, timing);
}

// Returns one slot per day from `from` to `to`, null where no finished record falls on that day.
// The pointers lead into `records`, so that vector must outlive the result and stay unchanged
// while it is used.
std::vector<const Json*> SleepChartSeries::countingByDay(const std::vector<Json>& records, Day from,
                                                         Day to) {
    if (!from.ok() || !to.ok() || from > to) {
        throw ArgumentError("Invalid date range");
    }
    const std::chrono::sys_days first(from);
    // Both ends belong to the range, hence the 1: from the 1st to the 7th is 7 days, and equal
    // dates give one.
    const auto dayCount = static_cast<size_t>((std::chrono::sys_days(to) - first).count() + 1);
    std::vector<const Json*> byDay(dayCount, nullptr);
    for (const Json& record : records) {
        if (!record.is_object() || !isFinished(record)) {
            continue;
        }
        std::optional<Day> day = SleepDiaryStore::recordDay(record);
        if (!day) {
            continue;
        }
        auto offset = (std::chrono::sys_days(*day) - first).count();
        // The sign is tested before the cast, as a record from before the range has a negative
        // offset.
        if (offset >= 0 && static_cast<size_t>(offset) < dayCount) {
            // A later record in the vector replaces an earlier one of the same day, so the order
            // of `records` decides between duplicates.
            byDay[static_cast<size_t>(offset)] = &record;
        }
    }
    return byDay;
}

std::array<SleepChartSeriesList, SleepChartSeries::chartCount> SleepChartSeries::series(
    const std::vector<Json>& records, Day from, Day to) {
    // The one pass over all records: the record that counts for each day of the range.
    const std::vector<const Json*> byDay = countingByDay(records, from, to);
    const std::chrono::sys_days first(from);
    const size_t dayCount = byDay.size();

    std::array<SleepChartSeriesList, chartCount> result;
    for (auto& points : result) {
        points.reserve(dayCount);
    }
    for (size_t i = 0; i < dayCount; ++i) {
        const Day date{first + std::chrono::days(i)};
        const Json* record = byDay[i];
        // Worked out once per day and shared by the charts in the loop below. countingByDay has
        // already dropped records that are not objects.
        SleepTiming timing = record ? SleepTiming::fromRecord(*record) : SleepTiming{};
        for (const ChartInfo& chart : chartTable) {
            // A point is added even without a value, so index i means the same date in all the
            // series, and each has dayCount points.
            result[static_cast<size_t>(chartIndex(chart.chart))].push_back(
                {date, record ? recordValue(*record, chart, timing) : std::nullopt});
        }
    }
    return result;
}

std::array<SleepChartSeriesList, SleepChartSeries::chartCount> SleepChartSeries::lastDays(
    const std::vector<Json>& records, int days, Day today) {
    if (days < 1) {
        throw ArgumentError("Invalid date range");
    }
    // Today is one of the days: 7 days start 6 days before today.
    return series(records, Day{std::chrono::sys_days(today) - std::chrono::days(days - 1)}, today);
}

SleepChartSeriesList SleepChartSeries::tail(const SleepChartSeriesList& points, int days) {
    // A negative count is raised to 0 before the cast, which would otherwise wrap to a huge size.
    // Asking for more days than there are returns the whole series.
    size_t keep = std::min(points.size(), static_cast<size_t>(std::max(days, 0)));
    return SleepChartSeriesList(points.end() - static_cast<std::ptrdiff_t>(keep), points.end());
}

// Averages over the days that have a value, not over all days: 7, a gap and 8 give 7.5 with 2
// entries. Without any value the average keeps its initial state.
SleepChartSummary SleepChartSeries::summarize(const SleepChartSeriesList& points) {
    SleepChartSummary summary;
    double sum = 0;
    for (const SleepChartPoint& point : points) {
        if (point.value) {
            sum += *point.value;
            ++summary.entries;
        }
    }
    if (summary.entries == 0) {
        return summary;
    }
    if (!std::isfinite(sum)) {
        // Absurd typed answers near the double limit: average by parts instead of overflowing.
        sum = 0;
        for (const SleepChartPoint& point : points) {
            sum += point.value.value_or(0) / summary.entries;
        }
        summary.average = sum;
    } else {
        summary.average = sum / summary.entries;
    }
    return summary;
}

std::string SleepChartSeries::formatFixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        return "—";
    }
    // Rounding happens before to_chars, which would settle exact halves towards the even digit:
    // 2.5 without decimals becomes "3" here, not "2".
    double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    // std::round takes halves away from zero; values this large have no fraction to round.
    double rounded = std::isfinite(scaled) ? std::round(scaled) / scale : value;
    if (rounded == 0) {
        rounded = 0;  // no "-0.0" for a tiny negative
    }
    // to_chars, unlike printf, ignores the process locale (a comma in Russian).
    char buffer[400];
    // The largest double has 309 digits before the point, so the buffer fits any value with a
    // moderate number of decimals; if it does not fit, the dash below is returned.
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    if (error != std::errc()) {
        return "—";
    }
    return std::string(buffer, end);
}

SleepChartGeometry SleepChartGeometry::of(Chart chart, const SleepChartSeriesList& points,
                                          double width, double height) {
    const ChartScale scale = infoOf(chart).scale;
    SleepChartGeometry geometry;
    geometry.width = width;
    geometry.height = height;
    geometry.days = static_cast<int>(points.size());
    if (scale == ChartScale::percent) {
        geometry.valueMax = 100;
    } else if (scale == ChartScale::rating) {
        geometry.valueMin = 1;
        geometry.valueMax = 5;
    } else {
        double largest = 0;
        for (const SleepChartPoint& point : points) {
            largest = std::max(largest, point.value.value_or(0));
        }
        // Leaves 15 % of headroom above the largest value. The minimum of 1 keeps the range from
        // collapsing for a series that is empty or all zero, since y() divides by it.
        double top = largest * 1.15;
        geometry.valueMax = std::max(1.0, std::isfinite(top) ? top : largest);
        if (scale == ChartScale::count) {
            // Counts are whole: the four steps between the grid lines are a whole number each,
            // so every line is a count, no label repeats and 2 lies on the "2" line.
            constexpr double gridSteps = 4;
            // With a largest value of 4 the top is 4.6, the step 2 and the maximum 8, so the lines
            // read 8, 6, 4, 2, 0.
            double step = std::ceil(geometry.valueMax / gridSteps);
            if (std::isfinite(step * gridSteps)) {
                geometry.valueMax = step * gridSteps;
            }
        }
    }
    return geometry;
}

double SleepChartGeometry::x(int day) const {
    if (days <= 0) {
        return plotLeft;
    }
    // The middle of the day's slot: with 7 days, day 0 lies 1/14 of the plot width from the left
    // edge.
    return plotLeft + (day + 0.5) * plotWidth() / days;
}

double SleepChartGeometry::y(double value) const {
    // valueMin falls on the baseline and larger values lie higher, at smaller y. On the rating
    // scale a 3 lies halfway up. Values outside the range are not clamped.
    return baseline() - (value - valueMin) / (valueMax - valueMin) * plotHeight();
}

double SleepChartGeometry::gridY(int line) const {
    // Lines count from the top, 0 to 4; gridLabel has to count the same way for the labels to
    // match.
    return plotTop + plotHeight() * line / 4;
}

std::string SleepChartGeometry::gridLabel(Chart chart, int line) const {
    const int decimals = infoOf(chart).gridDecimals;
    double value = valueMax - line * (valueMax - valueMin) / 4;
    return SleepChartSeries::formatFixed(value, decimals);
}

double SleepChartGeometry::barWidth() const {
    if (days <= 0) {
        return 0;
    }
    double slot = plotWidth() / days;
    // From 90 days on a bar takes a larger share of its narrow slot. The cap works on wide slots:
    // one of 40 would give 27.2 and gets 24.
    return std::min(slot * (days < 90 ? 0.68 : 0.82), 24.0);
}

double SleepChartGeometry::barCornerRadius() const {
    // At most half the width, so the two corners of a narrow bar never overlap: a bar 4 wide gets
    // a radius of 2.
    return std::min(barWidth() / 2, 3.0);
}

double SleepChartGeometry::columnHalfWidth() const {
    // Half of 70 % of a slot, to be laid off on either side of x(): a slot of 10 gives 3.5.
    return days <= 0 ? 0 : plotWidth() / days * 0.7 / 2;
}

double SleepChartGeometry::dotRadius(Chart chart) const {
    const bool large = infoOf(chart).ratingDots;
    if (days < 30) {
        return large ? 5 : 3.5;
    }
    if (days < 90) {
        return large ? 3 : 2.3;
    }
    return large ? 1.7 : 1.1;
}

int SleepChartGeometry::labelStep(int days) {
    if (days <= 9) {
        return 1;
    }
    if (days <= 16) {
        return 2;
    }
    if (days <= 35) {
        return 5;
    }
    if (days <= 100) {
        return 20;
    }
    // Division rounded up, which leaves at most seven regular labels: 365 days give a step of 53.
    // The step is at least 1 in all branches, so hasDateLabel can divide by it.
    return (days + 6) / 7;
}

bool SleepChartGeometry::hasDateLabel(int day) const {
    // The last day is labelled even off the step: 30 days get 0, 5, 10, 15, 20, 25 and 29.
    return day % labelStep(days) == 0 || day == days - 1;
}

std::optional<int> SleepChartGeometry::ratingLevel(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // Halves round up, so 3.5 becomes 4. Clamping before the cast matters, because converting a
    // double beyond the int range is undefined.
    return static_cast<int>(std::clamp(std::round(value), 1.0, 5.0));
}

}  // namespace velmoria
