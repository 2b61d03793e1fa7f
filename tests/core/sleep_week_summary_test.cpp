#include "core/charts/sleep_week_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace velmoria {
namespace {

using namespace std::chrono;

// A Friday: blocks run seven days from the start of the range, not by calendar week.
constexpr Day first = 2024y / March / 1;

Day dayAt(int offset) {
    // year_month_day has no arithmetic in days, so the sum goes through sys_days, which also
    // carries into the next month.
    return Day{sys_days(first) + days(offset)};
}

// A night of 23:00 to 06:30, 20 min to fall asleep, 2 awakenings, 30 awake, up 15 min later:
// 400 min asleep of 465 in bed, quality 4, alertness 3. `changes` replaces answers by key.
Json night(int offset, const Json& changes = Json::object(), int schemaVersion = 3,
           bool finished = true) {
    Json answers = {{"0", "23:00"}, {"1", "20"}, {"2", "2"}, {"3", "06:30"}, {"4", "30"},
                    {"5", "15"},    {"6", "4"},  {"7", ""},  {"8", "3"},     {"9", ""}};
    // An empty {} has no items and leaves the standard night as it is.
    for (const auto& [key, value] : changes.items()) {
        answers[key] = value;
    }
    char date[32];
    Day day = dayAt(offset);
    // The chrono types cannot go through printf-style arguments, so each is cast to the type its
    // format expects. The text takes 23 characters and a terminator, which fits the buffer.
    std::snprintf(date, sizeof date, "%04d-%02u-%02uT00:00:00.000", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return Json{{"date", date},
                {"schemaVersion", schemaVersion},
                {"emotions", Json::object()},
                {"answers", answers},
                {"step", 10},
                {"finished", finished}};
}

// What one block should hold; an unset value must be absent.
struct Expected {
    int diaries = 0;
    // Minutes since midnight, like rise; the spread and the durations are plain minutes.
    std::optional<int> bedtime;
    // Sample standard deviation, dividing by n - 1, so it takes at least two bedtimes.
    std::optional<double> bedtimeSpread;
    std::optional<int> rise;
    std::optional<double> latency;
    std::optional<double> awakenings;
    std::optional<double> awake;
    std::optional<double> timeInBed;
    std::optional<double> totalSleep;
    std::optional<double> efficiency;
    std::optional<double> quality;
};

void expectNear(const char* name, const char* what, std::optional<double> actual,
                std::optional<double> expected) {
    // On a mismatch this leaves only the helper, so the caller still checks the other measures.
    ASSERT_EQ(actual.has_value(), expected.has_value()) << name << ": " << what;
    if (actual) {
        EXPECT_NEAR(*actual, *expected, 1e-6) << name << ": " << what;
    }
}

void expectBlock(const char* name, const SleepSummaryBlock& block, const Expected& expected) {
    EXPECT_EQ(block.diaries, expected.diaries) << name;
    EXPECT_EQ(block.meanBedtime, expected.bedtime) << name << ": bedtime";
    expectNear(name, "bedtime spread", block.bedtimeSpread, expected.bedtimeSpread);
    EXPECT_EQ(block.meanRiseClock, expected.rise) << name << ": out of bed";
    expectNear(name, "latency", block.latency, expected.latency);
    expectNear(name, "awakenings", block.awakenings, expected.awakenings);
    expectNear(name, "awake", block.awake, expected.awake);
    expectNear(name, "time in bed", block.timeInBed, expected.timeInBed);
    expectNear(name, "total sleep", block.totalSleep, expected.totalSleep);
    expectNear(name, "efficiency", block.efficiency, expected.efficiency);
    expectNear(name, "quality", block.quality, expected.quality);
}

// The figures of one plain night, for a block holding only such nights.
Expected plainNights(int count) {
    // Values follow the member order of Expected. Equal bedtimes have a spread of 0, but a single
    // one has none. Getting up is 06:30 plus 15 min.
    return {count,
            23 * 60,
            count > 1 ? std::optional<double>(0) : std::nullopt,
            6 * 60 + 45,
            20,
            2,
            30,
            465,
            400,
            40000.0 / 465,
            4};
}

TEST(SleepWeekSummaryTest, BlocksOfARange) {
    struct Case {
        const char* name;
        std::vector<Json> records;
        int days;  // length of the range from `first`
        size_t block;
        Expected expected;
    };
    // Midnight case: the spans of 420 and 360 min give 435 and 375 in bed, 370 and 310 asleep; the
    // spread is the root of (900 + 900) / 1. In the efficiency case, 23:00 and 01:30 average to
    // 00:15, each 75 min away, and rises at 06:45 and 07:45 to 07:15. With unreadable answers the
    // night still counts as a diary and its awakenings and time awake are used, but a quality of 7
    // is dropped and one bedtime is left, so no spread.
    const std::vector<Case> cases = {
        {"one plain night", {night(0)}, 7, 0, plainNights(1)},
        // 23:30 and 00:30 meet at midnight, not at noon; each lies 30 min from it.
        {"bedtimes across midnight",
         {night(0, {{"0", "23:30"}}), night(1, {{"0", "00:30"}})},
         7,
         0,
         {2, 0, std::sqrt(1800.0), 6 * 60 + 45, 20, 2, 30, (435 + 375) / 2.0, (370 + 310) / 2.0,
          680 * 100.0 / 810, 4}},
        // Efficiency of the block: 610 min asleep of 840 in bed (72.6%), not the mean of 86.0%
        // and 56.0%.
        {"efficiency over the block",
         {night(0), night(1, {{"0", "01:30"}, {"1", "40"}, {"4", "50"}, {"5", "75"}})},
         7,
         0,
         {2, 15, std::sqrt(2 * 75.0 * 75.0), 7 * 60 + 15, 30, 2, 40, (465 + 375) / 2.0,
          (400 + 210) / 2.0, 610 * 100.0 / 840, 4}},
        {"a week without diaries", {night(9)}, 14, 0, Expected{}},
        {"a week with one diary", {night(9)}, 14, 1, plainNights(1)},
        // Unreadable answers leave that day out of the measures they feed, and only those.
        {"unreadable answers",
         {night(0), night(1, {{"0", "late"}, {"1", "soon"}, {"6", "7"}, {"5", "x"}})},
         7,
         0,
         {2, 23 * 60, std::nullopt, 6 * 60 + 45, 20, 2, 30, 465, 400, 40000.0 / 465, 4}},
        // The old layout stores the clock time of getting up: 06:30 to 07:15 is 45 min.
        {"old-layout record",
         {night(0, {{"5", "07:15"}}, 2)},
         7,
         0,
         {1, 23 * 60, std::nullopt, 7 * 60 + 15, 20, 2, 30, 495, 400, 40000.0 / 495, 4}},
        {"a draft does not count", {night(0, {}, 3, false)}, 7, 0, Expected{}},
        {"the later record of a day wins",
         {night(0, {{"6", "1"}}), night(0, {{"6", "5"}})},
         7,
         0,
         [] {
             // Records of the same day are not averaged: the one further on in the list replaces
             // the other, so quality is 5, not 3.
             Expected e = plainNights(1);
             e.quality = 5;
             return e;
         }()},
        {"a record outside the range", {night(7)}, 7, 0, Expected{}},
    };
    for (const Case& c : cases) {
        // Both ends belong to the range, so 7 days end at offset 6.
        SleepWeekSummary summary = SleepWeekSummary::of(c.records, first, dayAt(c.days - 1));
        ASSERT_LT(c.block, summary.weeks.size()) << c.name;
        expectBlock(c.name, summary.weeks[c.block], c.expected);
    }
}

TEST(SleepWeekSummaryTest, WeeksEndOnTheLastDayAndAShortBlockComesFirst) {
    // Ten days: a block of three (days 0-2), then the last seven (days 3-9).
    std::vector<Json> records = {night(0), night(3), night(8), night(9)};
    SleepWeekSummary summary = SleepWeekSummary::of(records, first, dayAt(9));
    ASSERT_EQ(summary.weeks.size(), 2u);
    EXPECT_EQ(summary.weeks[0].first, first);
    EXPECT_EQ(summary.weeks[0].last, dayAt(2));
    EXPECT_EQ(summary.weeks[0].days(), 3);
    EXPECT_FALSE(summary.weeks[0].wholeWeek());
    EXPECT_EQ(summary.weeks[0].diaries, 1);
    EXPECT_EQ(summary.weeks[1].first, dayAt(3));
    EXPECT_EQ(summary.weeks[1].last, dayAt(9));
    EXPECT_TRUE(summary.weeks[1].wholeWeek());
    EXPECT_EQ(summary.weeks[1].diaries, 3);
    expectBlock("whole range", summary.whole, plainNights(4));
    EXPECT_EQ(summary.whole.first, first);
    EXPECT_EQ(summary.whole.last, dayAt(9));

    // Whole weeks only: no short block at all.
    SleepWeekSummary twoWeeks = SleepWeekSummary::of(records, first, dayAt(13));
    ASSERT_EQ(twoWeeks.weeks.size(), 2u);
    EXPECT_TRUE(twoWeeks.weeks[0].wholeWeek());
    EXPECT_EQ(twoWeeks.weeks[1].first, dayAt(7));

    SleepWeekSummary oneDay = SleepWeekSummary::of({}, first, first);
    ASSERT_EQ(oneDay.weeks.size(), 1u);
    EXPECT_EQ(oneDay.weeks[0].last, first);
    EXPECT_EQ(oneDay.weeks[0].days(), 1);
    EXPECT_THROW(SleepWeekSummary::of({}, dayAt(1), first), ArgumentError);
}

}  // namespace
}  // namespace velmoria
