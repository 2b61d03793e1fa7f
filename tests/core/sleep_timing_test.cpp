/*
 * Checks how the typed answers of one night become minutes and a sleep efficiency. The first tests
 * cover the text helpers for clocks and whole numbers. The later ones cover fromAnswers, which
 * combines the answers by number, and fromRecord, which takes them from a JSON record and picks
 * the layout by its schemaVersion. Bad input shows up as an empty optional, and a result goes
 * missing only when an answer it depends on is unusable.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/diary/sleep_timing.h"

namespace velmoria {
namespace {

using Answers = std::map<int, std::string>;

TEST(SleepTiming, ParseClockAcceptsOnlyHourColonTwoDigitMinute) {
    struct Case {
        const char* text;
        std::optional<int> minutes;
    };
    // A clock becomes minutes since midnight: 7:05 is 7 * 60 + 5 = 425. The hour may have one or
    // two digits, the minute needs exactly two. Spaces, signs, seconds and non-ASCII bytes are
    // refused, not trimmed or skipped.
    const Case cases[] = {
        {"7:05", 425}, {"07:05", 425},      {"23:59", 1439}, {"0:00", 0},    {"00:00", 0},
        {"24:00", {}}, {"7:60", {}},        {"7:5", {}},     {"007:00", {}}, {" 7:05", {}},
        {"7:05 ", {}}, {"+7:05", {}},       {"7:05:00", {}}, {"", {}},       {":", {}},
        {"7-05", {}},  {"\xd9\xa7:05", {}}, {"ab:cd", {}},   {"12:3a", {}},  {"1:234", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SleepTiming::parseClock(c.text), c.minutes) << '"' << c.text << '"';
    }
}

TEST(SleepTiming, FormatClockWrapsAnyMinuteCount) {
    struct Case {
        long long minutes;
        const char* text;
    };
    // The count is reduced to 0 to 1439, also from below: -30 becomes 1410, which is 23:30.
    // LLONG_MIN leaves a remainder of -1088, and adding a day gives 352, or 05:52. It has no
    // positive counterpart in long long, so negating it first would overflow.
    const Case cases[] = {
        {65, "01:05"},        {1439, "23:59"},      {0, "00:00"},
        {-30, "23:30"},       {1500, "01:00"},      {1440, "00:00"},
        {-1440 * 3, "00:00"}, {LLONG_MAX, "18:07"}, {LLONG_MIN, "05:52"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SleepTiming::formatClock(c.minutes), c.text) << c.minutes;
    }
}

TEST(SleepTiming, ParseWholeReadsSignedDigitsOnly) {
    struct Case {
        const char* text;
        std::optional<long long> value;
    };
    // Unlike a clock, a number may have whitespace around it, and one sign. Both limits of long
    // long still fit. One step beyond them gives no value instead of a clamped one.
    const Case cases[] = {
        {"20", 20},
        {" 20 ", 20},
        {"\t-5\n", -5},
        {"+7", 7},
        {"007", 7},
        {"-0", 0},
        {"9223372036854775807", LLONG_MAX},
        {"-9223372036854775808", LLONG_MIN},
        {"9223372036854775808", {}},
        {"-9223372036854775809", {}},
        {"99999999999999999999999999", {}},
        {"", {}},
        {"   ", {}},
        {"-", {}},
        {"+-1", {}},
        {"12.5", {}},
        {"1e3", {}},
        {"1 2", {}},
        {"abc", {}},
        {"0x10", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SleepTiming::parseWhole(c.text), c.value) << '"' << c.text << '"';
    }
}

struct TimingCase {
    const char* name;
    Answers answers;
    // Chooses how answer 5 is read: as the clock time of getting up if true, as minutes after
    // waking if false.
    bool legacy;
    // All in minutes; riseClock counts from midnight and stays below 1440, while timeInBed can
    // exceed a day.
    std::optional<int> riseDelay, riseClock, timeInBed, totalSleep;
    // Percent of the time in bed spent asleep.
    std::optional<double> efficiency;
};

TEST(SleepTiming, FromAnswersFollowsTheNightAcrossMidnight) {
    // In the worked example, 23:00 to 06:30 spans 450 min. Taking off 20 and 30 leaves 400 asleep;
    // adding 15 gives 465 in bed and a rise at 390 + 15 = 405. Equal clocks span 1440, not 0.
    // Sleep stops at 0: 450 - 300 - 300 gives 0, and the huge numbers must get there without
    // overflow. A rise delay of 1440 still counts, 1441 does not, yet total sleep survives as it
    // needs no answer 5. A legacy rise at 06:00 after waking at 06:30 falls on the next day: 1410
    // min.
    const TimingCase cases[] = {
        {"worked example",
         {{0, "23:00"}, {1, "20"}, {3, "06:30"}, {4, "30"}, {5, "15"}},
         false,
         15,
         405,
         465,
         400,
         40000.0 / 465},
        {"same clock means 24 hours",
         {{0, "22:00"}, {1, "0"}, {3, "22:00"}, {4, "0"}, {5, "0"}},
         false,
         0,
         1320,
         1440,
         1440,
         100.0},
        {"bed after midnight",
         {{0, "00:30"}, {1, "0"}, {3, "07:00"}, {4, "0"}, {5, "0"}},
         false,
         0,
         420,
         390,
         390,
         100.0},
        {"wake before bed clock",
         {{0, "22:00"}, {1, "0"}, {3, "21:00"}, {4, "0"}, {5, "0"}},
         false,
         0,
         1260,
         1380,
         1380,
         100.0},
        {"lying awake beyond the span",
         {{0, "23:00"}, {1, "300"}, {3, "06:30"}, {4, "300"}, {5, "0"}},
         false,
         0,
         390,
         450,
         0,
         0.0},
        {"negative latency",
         {{0, "23:00"}, {1, "-5"}, {3, "06:30"}, {4, "0"}, {5, "0"}},
         false,
         0,
         390,
         450,
         {},
         {}},
        {"rise delay over a day",
         {{0, "23:00"}, {1, "0"}, {3, "06:30"}, {4, "0"}, {5, "1441"}},
         false,
         {},
         {},
         {},
         450,
         {}},
        {"rise delay not a number",
         {{0, "23:00"}, {1, "0"}, {3, "06:30"}, {4, "0"}, {5, "abc"}},
         false,
         {},
         {},
         {},
         450,
         {}},
        {"rise delay of a whole day",
         {{0, "23:00"}, {1, "0"}, {3, "06:30"}, {4, "0"}, {5, "1440"}},
         false,
         1440,
         390,
         1890,
         450,
         45000.0 / 1890},
        {"huge typed numbers",
         {{0, "23:00"},
          {1, "9223372036854775807"},
          {3, "06:30"},
          {4, "9223372036854775807"},
          {5, "0"}},
         false,
         0,
         390,
         450,
         0,
         0.0},
        {"legacy rise clock",
         {{0, "23:00"}, {1, "0"}, {3, "06:30"}, {4, "0"}, {5, "07:15"}},
         true,
         45,
         435,
         495,
         450,
         45000.0 / 495},
        {"legacy rise before wake",
         {{0, "23:00"}, {1, "0"}, {3, "06:30"}, {4, "0"}, {5, "06:00"}},
         true,
         1410,
         360,
         1860,
         450,
         45000.0 / 1860},
        {"legacy reads no minutes",
         {{0, "23:00"}, {1, "0"}, {3, "06:30"}, {4, "0"}, {5, "15"}},
         true,
         {},
         {},
         {},
         450,
         {}},
        {"missing wake", {{0, "23:00"}, {1, "0"}, {4, "0"}, {5, "15"}}, false, 15, {}, {}, {}, {}},
        {"missing wake, legacy",
         {{0, "23:00"}, {1, "0"}, {4, "0"}, {5, "07:15"}},
         true,
         {},
         {},
         {},
         {},
         {}},
        {"missing latency",
         {{0, "23:00"}, {3, "06:30"}, {4, "0"}, {5, "0"}},
         false,
         0,
         390,
         450,
         {},
         {}},
        {"nothing answered", {}, false, {}, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto timing = SleepTiming::fromAnswers(c.answers, c.legacy);
        EXPECT_EQ(timing.riseDelay, c.riseDelay);
        EXPECT_EQ(timing.riseClock, c.riseClock);
        EXPECT_EQ(timing.timeInBed, c.timeInBed);
        EXPECT_EQ(timing.totalSleep, c.totalSleep);
        // Must stop here on a mismatch, since the comparison below dereferences both values.
        ASSERT_EQ(timing.efficiency.has_value(), c.efficiency.has_value());
        if (c.efficiency) {
            EXPECT_DOUBLE_EQ(*timing.efficiency, *c.efficiency);
        }
    }
}

TEST(SleepTiming, FromRecordReadsAnswerFiveByVersion) {
    // Answer 5 is 07:15 or 15: a clock only reads in the legacy layout, minutes only in the new.
    struct Case {
        const char* record;
        std::optional<int> riseDelay;
    };
    // The new layout starts at version 3: 3.9 counts as new and 2.9 as legacy, as do a missing
    // version and one given as text. With waking at 06:30, a legacy 07:15 is 435 - 390 = 45 min.
    // Answers may be JSON numbers, and the key "05" means 5, but an array in place of the answers
    // object gives none.
    const Case cases[] = {
        {R"({"schemaVersion":2,"answers":{"3":"06:30","5":"07:15"}})", 45},
        {R"({"schemaVersion":3,"answers":{"3":"06:30","5":"07:15"}})", {}},
        {R"({"schemaVersion":3,"answers":{"3":"06:30","5":"15"}})", 15},
        {R"({"schemaVersion":4,"answers":{"3":"06:30","5":"15"}})", 15},
        {R"({"schemaVersion":3.9,"answers":{"3":"06:30","5":"15"}})", 15},
        {R"({"schemaVersion":2.9,"answers":{"3":"06:30","5":"07:15"}})", 45},
        {R"({"answers":{"3":"06:30","5":"07:15"}})", 45},
        {R"({"schemaVersion":"3","answers":{"3":"06:30","5":"07:15"}})", 45},
        {R"({"schemaVersion":3,"answers":{"3":"06:30","5":15}})", 15},
        {R"({"schemaVersion":3,"answers":{"3":"06:30","05":"15"}})", 15},
        {R"({"schemaVersion":3,"answers":["06:30","15"]})", {}},
        {R"({"schemaVersion":3})", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SleepTiming::fromRecord(Json::parse(c.record)).riseDelay, c.riseDelay)
            << c.record;
    }
}

TEST(SleepTiming, FromRecordIgnoresAnswerKeysThatAreNotNumbers) {
    // The three odd keys must change nothing; the last is too large for a 32-bit int. The rest
    // give 450 + 15 = 465 in bed and 450 - 20 - 30 = 400 asleep.
    auto record = Json::parse(R"({"schemaVersion":3,"answers":{"0":"23:00","1":20,"3":"06:30",
        "4":"30","5":"15","x":"99","":"1","9999999999999":"5"}})");
    auto timing = SleepTiming::fromRecord(record);
    EXPECT_EQ(timing.timeInBed, 465);
    EXPECT_EQ(timing.totalSleep, 400);
    // Anything that is not an object has no answers at all.
    for (const char* text : {"null", "[]", "\"text\"", "12"}) {
        auto none = SleepTiming::fromRecord(Json::parse(text));
        // This tests for presence, so even a result of 0 would fail.
        EXPECT_FALSE(none.riseDelay || none.timeInBed || none.totalSleep) << text;
    }
}

}  // namespace
}  // namespace velmoria
