#include "core/charts/sleep_chart_series.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/diary/record_fields.h"
#include "core/diary/sleep_timing.h"
#include "core/localization/app_language.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

void checkChart(int chart) {
    if (chart < 0 || chart >= SleepChartSeries::chartCount) {
        throw ArgumentError("Invalid chart index");
    }
}

// The answer each answer-based chart reads; charts 0 and 1 come from the sleep timing.
const char* answerKey(int chart) {
    static constexpr const char* keys[SleepChartSeries::chartCount] = {nullptr, nullptr, "6", "1",
                                                                       "2",     "4",     "8"};
    return keys[chart];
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

std::optional<double> validated(int chart, std::optional<double> value) {
    if (!value || !std::isfinite(*value) || *value < 0) {
        return std::nullopt;
    }
    if (chart == 1 && *value > 100) {
        return std::nullopt;
    }
    if (SleepChartSeries::isRatingChart(chart) && (*value < 1 || *value > 5)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> answerValue(const Json& record, int chart) {
    auto answers = record.find("answers");
    if (answers == record.end() || !answers->is_object()) {
        return std::nullopt;
    }
    auto answer = answers->find(answerKey(chart));
    if (answer == answers->end()) {
        return std::nullopt;
    }
    return parseDecimal(jsonText(*answer));
}

// The valid value of an object record, with its timing already worked out for charts 0 and 1.
std::optional<double> recordValue(const Json& record, int chart, const SleepTiming& timing) {
    switch (chart) {
        case 0:
            if (!timing.totalSleep) {
                return std::nullopt;
            }
            return validated(chart, *timing.totalSleep / 60.0);
        case 1:
            return validated(chart, timing.efficiency);
        default:
            return validated(chart, answerValue(record, chart));
    }
}

bool isFinished(const Json& record) {
    auto finished = record.find("finished");
    return finished != record.end() && finished->is_boolean() && finished->get<bool>();
}

}  // namespace

std::uint32_t SleepChartSeries::chartColor(int chart) {
    checkChart(chart);
    static constexpr std::uint32_t colors[chartCount] = {
        0xFF36A78F, 0xFF2676D5, 0xFFE5A13A, 0xFF9673D6, 0xFF4E91D5, 0xFF7961CE, 0xFF58B443};
    return colors[chart];
}

bool SleepChartSeries::isRatingChart(int chart) {
    checkChart(chart);
    return chart == 2 || chart == 6;
}

bool SleepChartSeries::drawsBars(int chart) {
    checkChart(chart);
    return chart == 0 || chart == 3 || chart == 4;
}

std::string SleepChartSeries::title(int chart) {
    checkChart(chart);
    switch (chart) {
        case 0:
            return t("Продолжительность сна", "Sleep duration", "משך השינה");
        case 1:
            return t("Эффективность сна", "Sleep efficiency", "יעילות השינה");
        case 2:
            return t("Качество сна", "Sleep quality", "איכות השינה");
        case 3:
            return t("Время засыпания", "Time to fall asleep", "זמן ההירדמות");
        case 4:
            return t("Ночные пробуждения", "Night awakenings", "התעוררויות בלילה");
        case 5:
            return t("Бодрствование ночью", "Awake during the night", "ערות במהלך הלילה");
        default:
            return t("Бодрость днём", "Daytime alertness", "ערנות במהלך היום");
    }
}

std::string SleepChartSeries::unit(int chart) {
    checkChart(chart);
    switch (chart) {
        case 0:
            return t(" ч", " h", " שעות");
        case 1:
            return "%";
        case 2:
        case 6:
            return " /5";
        case 3:
        case 5:
            return t(" мин", " min", " דקות");
        default:
            return "";
    }
}

std::optional<double> SleepChartSeries::value(const Json& record, int chart) {
    checkChart(chart);
    if (!record.is_object()) {
        return std::nullopt;
    }
    SleepTiming timing = chart <= 1 ? SleepTiming::fromRecord(record) : SleepTiming{};
    return recordValue(record, chart, timing);
}

std::vector<const Json*> SleepChartSeries::countingByDay(const std::vector<Json>& records, Day from,
                                                         Day to) {
    if (!from.ok() || !to.ok() || from > to) {
        throw ArgumentError("Invalid date range");
    }
    const std::chrono::sys_days first(from);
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
        if (offset >= 0 && static_cast<size_t>(offset) < dayCount) {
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
        SleepTiming timing = record ? SleepTiming::fromRecord(*record) : SleepTiming{};
        for (int chart = 0; chart < chartCount; ++chart) {
            result[static_cast<size_t>(chart)].push_back(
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
    return series(records, Day{std::chrono::sys_days(today) - std::chrono::days(days - 1)}, today);
}

SleepChartSeriesList SleepChartSeries::tail(const SleepChartSeriesList& points, int days) {
    size_t keep = std::min(points.size(), static_cast<size_t>(std::max(days, 0)));
    return SleepChartSeriesList(points.end() - static_cast<std::ptrdiff_t>(keep), points.end());
}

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

std::string SleepChartSeries::formatAverage(int chart, double average) {
    int decimals = chart <= 1 ? 1 : 0;
    std::string text = formatFixed(average, decimals) + unit(chart);
    if (isRatingChart(chart) && AppLanguageManager::isHebrew()) {
        // "4 /5" is one number; in a right-to-left line it would come apart as "5/ 4". The
        // isolate keeps it whole wherever it is written (charts screen, report).
        return "\u2066" + text + "\u2069";
    }
    return text;
}

std::string SleepChartSeries::formatFixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        return "—";
    }
    double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    // std::round takes halves away from zero; values this large have no fraction to round.
    double rounded = std::isfinite(scaled) ? std::round(scaled) / scale : value;
    if (rounded == 0) {
        rounded = 0;  // no "-0.0" for a tiny negative
    }
    // to_chars, unlike printf, ignores the process locale (a comma in Russian).
    char buffer[400];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    if (error != std::errc()) {
        return "—";
    }
    return std::string(buffer, end);
}

SleepChartGeometry SleepChartGeometry::of(int chart, const SleepChartSeriesList& points,
                                          double width, double height) {
    checkChart(chart);
    SleepChartGeometry geometry;
    geometry.width = width;
    geometry.height = height;
    geometry.days = static_cast<int>(points.size());
    if (chart == 1) {
        geometry.valueMax = 100;
    } else if (SleepChartSeries::isRatingChart(chart)) {
        geometry.valueMin = 1;
        geometry.valueMax = 5;
    } else {
        double largest = 0;
        for (const SleepChartPoint& point : points) {
            largest = std::max(largest, point.value.value_or(0));
        }
        double top = largest * 1.15;
        geometry.valueMax = std::max(1.0, std::isfinite(top) ? top : largest);
    }
    return geometry;
}

double SleepChartGeometry::x(int day) const {
    if (days <= 0) {
        return plotLeft;
    }
    return plotLeft + (day + 0.5) * plotWidth() / days;
}

double SleepChartGeometry::y(double value) const {
    return baseline() - (value - valueMin) / (valueMax - valueMin) * plotHeight();
}

double SleepChartGeometry::gridY(int line) const {
    return plotTop + plotHeight() * line / 4;
}

std::string SleepChartGeometry::gridLabel(int chart, int line) const {
    checkChart(chart);
    double value = valueMax - line * (valueMax - valueMin) / 4;
    return SleepChartSeries::formatFixed(value, chart == 0 ? 1 : 0);
}

double SleepChartGeometry::barWidth() const {
    if (days <= 0) {
        return 0;
    }
    double slot = plotWidth() / days;
    return std::min(slot * (days < 90 ? 0.68 : 0.82), 24.0);
}

double SleepChartGeometry::barCornerRadius() const {
    return std::min(barWidth() / 2, 3.0);
}

double SleepChartGeometry::columnHalfWidth() const {
    return days <= 0 ? 0 : plotWidth() / days * 0.7 / 2;
}

double SleepChartGeometry::dotRadius(int chart) const {
    checkChart(chart);
    bool quality = chart == 2;
    if (days < 30) {
        return quality ? 5 : 3.5;
    }
    if (days < 90) {
        return quality ? 3 : 2.3;
    }
    return quality ? 1.7 : 1.1;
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
    return (days + 6) / 7;
}

bool SleepChartGeometry::hasDateLabel(int day) const {
    return day % labelStep(days) == 0 || day == days - 1;
}

std::string SleepChartGeometry::dateLabel(Day day) {
    return std::to_string(static_cast<unsigned>(day.day())) + "/" +
           std::to_string(static_cast<unsigned>(day.month()));
}

std::optional<int> SleepChartGeometry::ratingLevel(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return static_cast<int>(std::clamp(std::round(value), 1.0, 5.0));
}

std::uint32_t SleepChartGeometry::ratingColor(double value) {
    std::optional<int> level = ratingLevel(value);
    if (!level) {
        return SleepChartSeries::missingRatingColor;
    }
    return SleepChartSeries::ratingColors[static_cast<size_t>(*level) - 1];
}

std::uint32_t SleepChartGeometry::dotColor(int chart, double value) {
    checkChart(chart);
    if (chart == 2) {
        return ratingColor(value);
    }
    if (chart == 6) {
        return 0xFF87A5C0;
    }
    return SleepChartSeries::chartColor(chart);
}

}  // namespace velmoria
