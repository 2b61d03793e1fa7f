/*
 * Tests how stored diary records become sleep charts. SleepChartSeries::value reads one chart's
 * number from one record, lastDays turns a list of records into one series per chart with a point
 * for each calendar day, summarize counts and averages the points, and SleepChartGeometry places
 * them in a paint area. The helpers build a complete record and vary a single answer or field, and
 * tables of named cases hold the expected results. Dates are counted back from a fixed day, so no
 * result depends on the clock. Index 2 in the lists that lastDays returns is the quality chart.
 */
#include "core/charts/sleep_chart_series.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/localization/app_language.h"

namespace velmoria {
namespace {

using namespace std::chrono;

constexpr Day today = 2024y / March / 10;

// Goes through sys_days because a year_month_day has no arithmetic in days. Month ends and leap
// days then come out right: 10 days before 10 March 2024 is 29 February.
Day daysBefore(int days) {
    return Day{sys_days(today) - std::chrono::days(days)};
}

// Pads month and day to two digits, so 3 March 2024 becomes "2024-03-03T00:00:00.000". That is 23
// characters and the terminator, which fits the buffer.
std::string isoDate(Day day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT00:00:00.000", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

// A complete night: 23:00 to 06:30, 20 min to fall asleep, 30 awake, up 15 min later
// (400 minutes asleep, 465 in bed), quality 4, alertness 3.
Json answers() {
    return Json{{"0", "23:00"}, {"1", "20"}, {"2", "1"}, {"3", "06:30"}, {"4", "30"},
                {"5", "15"},    {"6", "4"},  {"7", "—"}, {"8", "3"},     {"9", "—"}};
}

// `finished` is a Json and not a bool so that a test can also store the text "true" or the number
// 1 there.
Json record(Day day, Json answerMap = answers(), Json finished = true) {
    return Json{{"date", isoDate(day)}, {"schemaVersion", 3}, {"emotions", Json::object()},
                {"answers", answerMap}, {"step", 10},         {"finished", finished}};
}

// Changes one answer of the complete night and leaves the others alone, so a case that fails
// points at that answer.
Json withAnswer(const std::string& key, Json value) {
    Json map = answers();
    // A null value removes the key instead of storing a null, which makes the answer truly absent
    // from the record.
    if (value.is_null()) {
        map.erase(key);
    } else {
        map[key] = value;
    }
    return map;
}

class SleepChartSeriesTest : public ::testing::Test {
  protected:
    // The language is set through a static call and outlives a test object, so it is put back to
    // English after each test.
    void TearDown() override { AppLanguageManager::setLanguage(AppLanguage::eng); }
};

TEST_F(SleepChartSeriesTest, ValueOfARecordPerChart) {
    struct Case {
        const char* name;
        Chart chart;
        Json answers;
        std::optional<double> expected;
    };
    const Json missing;  // null: the answer is left out
    // The complete night gives 400 / 60 hours of sleep and an efficiency of 400 / 465 * 100, about
    // 86 percent. Ratings count from 1 to 5, fractions included, while minutes and awakenings may
    // be 0. "7,5" would fail on its range alone, so "4,5" is there to show that the comma itself
    // is refused. "1e999" is too large for a double and must give no value rather than infinity.
    const std::vector<Case> cases = {
        {"sleep in hours", Chart::duration, answers(), 400 / 60.0},
        {"no wake-up time, no sleep", Chart::duration, withAnswer("3", missing), std::nullopt},
        {"efficiency", Chart::efficiency, answers(), 40000.0 / 465},
        // 22:00 to 22:00 with nothing subtracted is a whole day asleep.
        {"efficiency of exactly 100", Chart::efficiency,
         Json{{"0", "22:00"}, {"1", "0"}, {"3", "22:00"}, {"4", "0"}, {"5", "0"}}, 100.0},
        {"quality", Chart::quality, answers(), 4.0},
        {"quality 4.5", Chart::quality, withAnswer("6", "4.5"), 4.5},
        {"quality 1", Chart::quality, withAnswer("6", "1"), 1.0},
        {"quality 5 with spaces", Chart::quality, withAnswer("6", " 5 "), 5.0},
        {"quality 0", Chart::quality, withAnswer("6", "0"), std::nullopt},
        {"quality 6", Chart::quality, withAnswer("6", "6"), std::nullopt},
        {"quality with a decimal comma", Chart::quality, withAnswer("6", "7,5"), std::nullopt},
        {"quality 4,5", Chart::quality, withAnswer("6", "4,5"), std::nullopt},
        {"quality as a word", Chart::quality, withAnswer("6", "good"), std::nullopt},
        {"quality empty", Chart::quality, withAnswer("6", ""), std::nullopt},
        {"quality missing", Chart::quality, withAnswer("6", missing), std::nullopt},
        {"quality nan", Chart::quality, withAnswer("6", "nan"), std::nullopt},
        {"quality stored as a number", Chart::quality, withAnswer("6", 3), 3.0},
        {"quality stored as true", Chart::quality, withAnswer("6", true), std::nullopt},
        {"zero minutes to fall asleep", Chart::latency, withAnswer("1", "0"), 0.0},
        {"minutes with an exponent", Chart::latency, withAnswer("1", "1.5e1"), 15.0},
        {"minutes with a sign", Chart::latency, withAnswer("1", "+12"), 12.0},
        {"negative minutes", Chart::latency, withAnswer("1", "-5"), std::nullopt},
        {"infinite minutes", Chart::latency, withAnswer("1", "1e999"), std::nullopt},
        {"a dot alone", Chart::latency, withAnswer("1", "."), std::nullopt},
        {"an exponent without digits", Chart::latency, withAnswer("1", "2e"), std::nullopt},
        {"zero awakenings", Chart::awakenings, withAnswer("2", "0"), 0.0},
        {"awake minutes", Chart::wakefulness, answers(), 30.0},
        {"alertness", Chart::alertness, answers(), 3.0},
        {"alertness 0", Chart::alertness, withAnswer("8", "0"), std::nullopt},
    };
    for (const Case& c : cases) {
        auto value = SleepChartSeries::value(record(today, c.answers), c.chart);
        // Stops the test on a mismatch, because the comparison below dereferences both optionals
        // and needs them to agree on having a value.
        ASSERT_EQ(value.has_value(), c.expected.has_value()) << c.name;
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.expected) << c.name;
        }
    }
    // Keys are read as numbers, as the conversation, the card and the measures read them: "06"
    // is question 6 on the chart too, and a key that is no number is nobody's answer.
    EXPECT_EQ(SleepChartSeries::value(record(today, Json{{"06", "4"}}), Chart::quality), 4.0);
    EXPECT_EQ(SleepChartSeries::value(record(today, Json{{"six", "4"}}), Chart::quality),
              std::nullopt);
    // Something that is not a record at all gives no value and does not throw.
    EXPECT_EQ(SleepChartSeries::value(Json::array(), Chart::quality), std::nullopt);
}

TEST_F(SleepChartSeriesTest, OnlyFinishedRecordsWithADayCount) {
    struct Case {
        const char* name;
        Json record;
        bool counts;
    };
    Json noDate = record(today);
    noDate.erase("date");
    Json wordDate = record(today);
    wordDate["date"] = "yesterday";
    Json noFinished = record(today);
    noFinished.erase("finished");
    // Only the boolean true marks a record as finished. The date may come with or without a time
    // of day, but it has to read as a date.
    const std::vector<Case> cases = {
        {"finished", record(today), true},
        {"plain date", Json{{"date", "2024-03-10"}, {"answers", answers()}, {"finished", true}},
         true},
        {"draft", record(today, answers(), false), false},
        {"finished missing", noFinished, false},
        {"finished as text", record(today, answers(), "true"), false},
        {"finished as 1", record(today, answers(), 1), false},
        {"no date", noDate, false},
        {"date is a word", wordDate, false},
        {"not an object", Json::array({1, 2}), false},
    };
    for (const Case& c : cases) {
        auto series = SleepChartSeries::lastDays({c.record}, 7, today);
        // The last point is today, the day of each dated record here, and the default quality is
        // 4. A value there therefore means that the record was taken, and its absence that it was
        // left out.
        EXPECT_EQ(series[2].back().value.has_value(), c.counts) << c.name;
    }
}

TEST_F(SleepChartSeriesTest, PeriodsEndTodayAndLaterRecordsWinTheirDay) {
    // The order of this list matters, since of two records for one day the later one counts. The
    // replacement holds even when the later record has no readable value: the day six days ago
    // ends up empty and does not fall back to 3.
    std::vector<Json> records = {
        record(today, withAnswer("6", "2")),
        record(daysBefore(6), withAnswer("6", "3")),
        record(daysBefore(7), withAnswer("6", "5")),
        record(Day{sys_days(today) + days(1)}, withAnswer("6", "1")),  // the future
        record(today, withAnswer("6", "4")),                           // replaces the first
        record(daysBefore(6), withAnswer("6", "zero")),                // replaces, and has no value
    };
    for (int period : SleepChartSeries::periods) {
        SCOPED_TRACE(period);
        auto quality = SleepChartSeries::lastDays(records, period, today)[2];
        // Must hold before front() and back() are called, which are undefined on an empty series.
        ASSERT_EQ(quality.size(), static_cast<size_t>(period));
        EXPECT_EQ(quality.front().date, daysBefore(period - 1));
        EXPECT_EQ(quality.back().date, today);
        EXPECT_EQ(quality.back().value, 4.0);
        // Days without a record still get a point, so neighbouring points are one day apart
        // throughout.
        for (size_t i = 1; i < quality.size(); ++i) {
            EXPECT_EQ(sys_days(quality[i].date) - sys_days(quality[i - 1].date), days(1));
        }
        // Seven days hold only today's 4, because the 5 lies seven days back, one day before the
        // first point. The longer periods reach it and count 2. The future record and the
        // unreadable "zero" add nothing.
        EXPECT_EQ(SleepChartSeries::summarize(quality).entries, period == 7 ? 1 : 2);
    }
    auto week = SleepChartSeries::lastDays(records, 7, today)[2];
    EXPECT_EQ(week.front().date, daysBefore(6));
    EXPECT_EQ(week.front().value, std::nullopt);
    auto month = SleepChartSeries::lastDays(records, 30, today)[2];
    // Today is index 29 of 30 points, so seven days earlier is 29 - 7 = 22.
    EXPECT_EQ(month[22].date, daysBefore(7));
    EXPECT_EQ(month[22].value, 5.0);
    // A card's shorter period is the end of the longest one.
    auto quarter = SleepChartSeries::lastDays(records, 90, today);
    EXPECT_EQ(SleepChartSeries::tail(quarter[2], 30), month);

    // Across a leap day the days stay consecutive calendar days.
    auto leap = SleepChartSeries::lastDays({}, 7, 2024y / March / 2)[0];
    // Seven days ending on 2 March start on 25 February, which puts 29 February at index 4 and 1
    // March at index 5.
    EXPECT_EQ(leap[4].date, 2024y / February / 29);
    EXPECT_FALSE(leap[4].value.has_value());

    // A first day after the last day is an error, as is a period of no days; neither gives an
    // empty series.
    EXPECT_THROW(SleepChartSeries::series(records, today, daysBefore(1)), ArgumentError);
    EXPECT_THROW(SleepChartSeries::lastDays(records, 0, today), ArgumentError);
}

TEST_F(SleepChartSeriesTest, EveryChartIsEmptyWithoutFinishedRecords) {
    auto all = SleepChartSeries::lastDays({record(today, answers(), false)}, 90, today);
    for (int chart = 0; chart < SleepChartSeries::chartCount; ++chart) {
        auto summary = SleepChartSeries::summarize(all[static_cast<size_t>(chart)]);
        EXPECT_EQ(summary.entries, 0) << chart;
        // Without entries the average is absent, not 0, which would look like a measured value.
        EXPECT_EQ(summary.average, std::nullopt) << chart;
    }
}

TEST_F(SleepChartSeriesTest, AveragesLeaveOutMissingDaysAndHoldHugeValues) {
    // The average divides by the points that have a value: (7 + 8.5) / 2 = 7.75. Counting the gap
    // as a zero would give about 5.17. The points share one date because the summary is checked on
    // values alone.
    const SleepChartSeriesList points = {{today, 7}, {today, std::nullopt}, {today, 8.5}};
    auto summary = SleepChartSeries::summarize(points);
    EXPECT_EQ(summary.entries, 2);
    EXPECT_EQ(summary.average, 7.75);
    // Absurd typed answers near the limit of a double average without overflowing.
    auto huge = SleepChartSeries::summarize({{today, 1.7e308}, {today, 1.7e308}});
    // Adding the two values first would give 3.4e308, beyond the largest double of about 1.8e308,
    // and the average would become infinite.
    EXPECT_EQ(huge.average, 1.7e308);
}

TEST_F(SleepChartSeriesTest, ValueRangeAndGridLabels) {
    struct Case {
        Chart chart;
        std::vector<double> values;
        std::vector<std::string> labels;
    };
    // Labels run from the top line down. Hours and minutes leave room above the largest value: 8
    // gives 9.2 and 40 gives 46, both 1.15 times as much, while 0.5 hours still gets a top of 1.0.
    // Halves round up, so 34.5 reads "35" and 0.25 reads "0.3". Efficiency keeps 0 to 100 and the
    // ratings 1 to 5 whatever the data. Awakenings take a multiple of four as their top, so that
    // the four steps between the lines are whole numbers: 5 gives 8 and 11 gives 16.
    const std::vector<Case> cases = {
        {Chart::duration, {8, 6}, {"9.2", "6.9", "4.6", "2.3", "0.0"}},
        {Chart::duration, {0.5}, {"1.0", "0.8", "0.5", "0.3", "0.0"}},
        {Chart::latency, {40}, {"46", "35", "23", "12", "0"}},
        {Chart::efficiency, {50}, {"100", "75", "50", "25", "0"}},
        {Chart::quality, {3}, {"5", "4", "3", "2", "1"}},
        {Chart::alertness, {1}, {"5", "4", "3", "2", "1"}},
        // Awakenings are counts: whole grid lines, none repeated.
        {Chart::awakenings, {3, 2}, {"4", "3", "2", "1", "0"}},
        {Chart::awakenings, {0}, {"4", "3", "2", "1", "0"}},
        {Chart::awakenings, {5}, {"8", "6", "4", "2", "0"}},
        {Chart::awakenings, {11}, {"16", "12", "8", "4", "0"}},
    };
    for (const Case& c : cases) {
        // Each series starts with a day without a value, which must not affect the range.
        SleepChartSeriesList points = {{today, std::nullopt}};
        for (double value : c.values) {
            points.push_back({today, value});
        }
        auto geometry = SleepChartGeometry::of(c.chart, points, 480, 185);
        std::vector<std::string> labels;
        for (int line = 0; line < 5; ++line) {
            labels.push_back(geometry.gridLabel(c.chart, line));
        }
        EXPECT_EQ(labels, c.labels) << chartIndex(c.chart);
        EXPECT_DOUBLE_EQ(geometry.y(geometry.valueMin), 185 - 29) << chartIndex(c.chart);
        EXPECT_DOUBLE_EQ(geometry.y(geometry.valueMax), 12) << chartIndex(c.chart);
        EXPECT_DOUBLE_EQ(geometry.gridY(4), 185 - 29) << chartIndex(c.chart);
        // Only the counts can be compared this way, since their labels are exact. A rounded label
        // such as "12" for 11.5 minutes names a value slightly off its line.
        if (c.chart == Chart::awakenings) {
            // Each line stands at its count: a night with 2 awakenings reaches the "2" line.
            for (int line = 0; line < 5; ++line) {
                EXPECT_DOUBLE_EQ(geometry.y(std::stod(labels[static_cast<size_t>(line)])),
                                 geometry.gridY(line));
            }
        }
    }
}

TEST_F(SleepChartSeriesTest, DateLabelsFollowTheLabelStep) {
    struct Case {
        int days;
        int step;
        std::vector<int> labelled;
    };
    // The cases sit on both sides of each change of step: 9 and 10, 16 and 17, 35 and 36, 100 and
    // 101 days. Above 100 days the expected steps equal a seventh of the days rounded up: 101 / 7
    // is 14.4 and gives 15, 120 / 7 is 17.1 and gives 18. The last day is labelled even when it is
    // no multiple of the step, as day 15 of 16 is, right beside day 14.
    const std::vector<Case> cases = {
        {7, 1, {0, 1, 2, 3, 4, 5, 6}},
        {9, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {10, 2, {0, 2, 4, 6, 8, 9}},
        {16, 2, {0, 2, 4, 6, 8, 10, 12, 14, 15}},
        {17, 5, {0, 5, 10, 15, 16}},
        {30, 5, {0, 5, 10, 15, 20, 25, 29}},
        {35, 5, {0, 5, 10, 15, 20, 25, 30, 34}},
        {36, 20, {0, 20, 35}},
        {90, 20, {0, 20, 40, 60, 80, 89}},
        {100, 20, {0, 20, 40, 60, 80, 99}},
        {101, 15, {0, 15, 30, 45, 60, 75, 90, 100}},
        {120, 18, {0, 18, 36, 54, 72, 90, 108, 119}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SleepChartGeometry::labelStep(c.days), c.step) << c.days;
        SleepChartGeometry geometry;
        // Setting the day count is enough here, as the labels do not depend on the paint area's
        // size.
        geometry.days = c.days;
        std::vector<int> labelled;
        for (int day = 0; day < c.days; ++day) {
            if (geometry.hasDateLabel(day)) {
                labelled.push_back(day);
            }
        }
        EXPECT_EQ(labelled, c.labelled) << c.days;
    }
}

TEST_F(SleepChartSeriesTest, BarsDotsAndColours) {
    // A bar takes 0.68 of its day's column but is at most 24 wide: with 7 days the column is about
    // 68.6, and 0.68 of it would be 46.6. From 90 days on the share is 0.82. The corner radius is
    // 3 until half the bar is less than that, as with 89 days, where the bar is about 3.67 wide
    // and the radius 1.83. Dots shrink at 30 and again at 90 days.
    struct Case {
        int days;
        double barWidth;
        double cornerRadius;
        double qualityDot;
        double otherDot;
    };
    // A paint area 525 wide has a plot 480 wide.
    const std::vector<Case> cases = {
        {7, 24, 3, 5, 3.5},
        {29, 480.0 / 29 * 0.68, 3, 5, 3.5},
        {30, 480.0 / 30 * 0.68, 3, 3, 2.3},
        {89, 480.0 / 89 * 0.68, 480.0 / 89 * 0.68 / 2, 3, 2.3},
        {90, 480.0 / 90 * 0.82, 480.0 / 90 * 0.82 / 2, 1.7, 1.1},
    };
    for (const Case& c : cases) {
        SleepChartGeometry geometry;
        geometry.width = 525;
        geometry.height = 185;
        geometry.days = c.days;
        EXPECT_DOUBLE_EQ(geometry.barWidth(), c.barWidth) << c.days;
        EXPECT_DOUBLE_EQ(geometry.barCornerRadius(), c.cornerRadius) << c.days;
        EXPECT_DOUBLE_EQ(geometry.dotRadius(Chart::quality), c.qualityDot) << c.days;
        for (Chart chart : {Chart::efficiency, Chart::wakefulness, Chart::alertness}) {
            EXPECT_DOUBLE_EQ(geometry.dotRadius(chart), c.otherDot) << c.days;
        }
        // The plot starts 35 from the left and a day stands in the middle of its column. With 30
        // days a column is 16 wide, so the first day is at 43 and the half width below is 16 * 0.7
        // / 2 = 5.6.
        EXPECT_DOUBLE_EQ(geometry.x(0), 35 + 0.5 * 480 / c.days);
        EXPECT_DOUBLE_EQ(geometry.columnHalfWidth(), 480.0 / c.days * 0.7 / 2);
    }

    // A chart outside the enumeration is a caller's mistake and throws, unlike an unreadable
    // answer, which only gives no value.
    EXPECT_THROW(SleepChartSeries::value(record(today), static_cast<Chart>(-1)), ArgumentError);
}

}  // namespace
}  // namespace velmoria
