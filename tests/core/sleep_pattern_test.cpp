// The sleep pattern's rows, places on the clock axis and pages; the check of answers that add up
// to more than the night; and the note of when each entry was written.
#include "core/charts/sleep_pattern.h"

#include <gtest/gtest.h>

#include "core/diary/night_checks.h"
#include "core/storage/entry_times.h"
#include "core/storage/sqlite_key_value_store.h"
#include "days.h"
#include "sample_records.h"
#include "temp_dir.h"

namespace velmoria {
namespace {

using testing::ymd;

Day march(unsigned day) {
    return ymd(2024, 3, day);
}

// In bed at 23:00, 20 min to fall asleep, 2 awakenings, awake at 06:30, 30 min awake, up 15 min
// later, quality 4; `changes` replaces answers by key.
Json night(Day day, const Json& changes = Json::object(), bool finished = true) {
    Json answers = {{"0", "23:00"}, {"1", "20"}, {"2", "2"}, {"3", "06:30"}, {"4", "30"},
                    {"5", "15"},    {"6", "4"},  {"7", "—"}, {"8", "3"},     {"9", "—"}};
    for (const auto& [key, value] : changes.items()) {
        answers[key] = value;
    }
    return Json{{"date", testing::storedDate(day)},
                {"schemaVersion", 3},
                {"emotions", Json::object()},
                {"answers", answers},
                {"step", 10},
                {"finished", finished}};
}

TEST(SleepPatternTest, RowsHoldEveryDayWithItsNightOnTheClockAxis) {
    const std::vector<Json> records = {night(march(1)), night(march(3), {}, false),
                                       night(march(4), {{"6", "2"}, {"2", "x"}})};
    const SleepPattern pattern =
        SleepPattern::of(records, march(1), march(4), {}, [](Day day) -> std::optional<int> {
            if (day == march(4)) {
                return 2;
            }
            return std::nullopt;
        });
    ASSERT_EQ(pattern.nights.size(), 4u);
    const SleepPatternNight& first = pattern.nights[0];
    EXPECT_EQ(first.day, march(1));
    EXPECT_TRUE(first.recorded);
    // Places count from noon of the evening before: 23:00 is 660, 06:30 the next morning 1110.
    EXPECT_EQ(first.bed, 660);
    EXPECT_EQ(first.asleep, 680);
    EXPECT_EQ(first.wake, 1110);
    EXPECT_EQ(first.rise, 1125);
    EXPECT_EQ(first.awakenings, 2);
    EXPECT_EQ(first.awakeMinutes, 30);
    EXPECT_EQ(first.quality, 4);
    EXPECT_FALSE(first.lateBy);
    // No entry, and a draft, are empty rows with their dates.
    EXPECT_FALSE(pattern.nights[1].recorded);
    EXPECT_EQ(pattern.nights[1].day, march(2));
    EXPECT_FALSE(pattern.nights[2].recorded);
    EXPECT_FALSE(pattern.nights[2].bed);
    // An answer that does not read leaves out only what it gives.
    EXPECT_FALSE(pattern.nights[3].awakenings);
    EXPECT_EQ(pattern.nights[3].quality, 2);
    EXPECT_EQ(pattern.nights[3].lateBy, 2);
    EXPECT_EQ(pattern.recordedNights(), 2);
    EXPECT_EQ(SleepPattern::clockOf(*first.rise), 6 * 60 + 45);
    EXPECT_EQ(pattern.bedtimes().mean, 23 * 60);
    EXPECT_EQ(pattern.riseTimes().mean, 6 * 60 + 45);
    EXPECT_EQ(pattern.riseTimes().spread, 0.0);
    EXPECT_THROW(SleepPattern::of(records, march(4), march(1), {}), ArgumentError);
}

TEST(SleepPatternTest, AxisRunsFromEveningToAfternoonAndWidensForEveryNight) {
    struct Case {
        const char* name;
        Json changes;
        int start;
        int end;
    };
    const std::vector<Case> cases = {
        {"usual night", Json::object(), 6 * 60, 26 * 60},
        {"in bed at 17:10", {{"0", "17:10"}}, 5 * 60, 26 * 60},
        {"up at 14:00 exactly", {{"3", "13:45"}}, 6 * 60, 26 * 60},
        {"up at 15:20", {{"3", "15:00"}, {"5", "20"}}, 6 * 60, 28 * 60},
        // The same clock time for bed and waking is a whole day, as the measures take it.
        {"24 hours", {{"0", "20:00"}, {"3", "20:00"}, {"5", "0"}}, 6 * 60, 32 * 60},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const SleepPattern pattern =
            SleepPattern::of({night(march(2), test.changes)}, march(1), march(2), {});
        EXPECT_EQ(pattern.axisStart, test.start);
        EXPECT_EQ(pattern.axisEnd, test.end);
        EXPECT_EQ(pattern.hours().front(), test.start);
        EXPECT_EQ(pattern.hours().back(), test.end);
    }
}

TEST(SleepPatternTest, TimeToFallAsleepEndsAtTheFinalAwakeningAndWindowsApplyByNight) {
    const std::vector<SleepWindowPeriod> windows = {{march(2), 23 * 60 + 30, 6 * 60}};
    const SleepPattern pattern = SleepPattern::of(
        {night(march(2), {{"1", "600"}}), night(march(3))}, march(2), march(3), windows);
    EXPECT_EQ(pattern.nights[0].asleep, pattern.nights[0].wake);
    EXPECT_TRUE(pattern.nights[0].exceedsNight);
    // The window starts on the evening of the 2nd: the night ending on the 2nd has none.
    EXPECT_FALSE(pattern.nights[0].window);
    ASSERT_TRUE(pattern.nights[1].windowSpan);
    EXPECT_EQ(*pattern.nights[1].windowSpan, (std::pair{690, 1080}));
}

TEST(SleepPatternTest, PagesOfFourteenNightsEndOnTheLastDay) {
    struct Case {
        Day first;
        Day last;
        std::vector<std::pair<Day, Day>> pages;
    };
    const std::vector<Case> cases = {
        {march(5), march(5), {{march(5), march(5)}}},
        {march(1), march(14), {{march(1), march(14)}}},
        {march(1), march(15), {{march(1), march(1)}, {march(2), march(15)}}},
        {march(1),
         march(30),
         {{march(1), march(2)}, {march(3), march(16)}, {march(17), march(30)}}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(SleepPattern::pages(test.first, test.last), test.pages);
    }
    EXPECT_THROW(SleepPattern::pages(march(2), march(1)), ArgumentError);
    // A page cut from the whole has the nights of its days, on an axis of its own.
    const SleepPattern whole = SleepPattern::of(
        {night(march(2), {{"0", "16:30"}}), night(march(20))}, march(1), march(30), {});
    const SleepPattern page = whole.part(march(17), march(30));
    ASSERT_EQ(page.nights.size(), 14u);
    EXPECT_EQ(page.nights[3].day, march(20));
    EXPECT_TRUE(page.nights[3].recorded);
    EXPECT_EQ(whole.axisStart, 4 * 60);
    EXPECT_EQ(page.axisStart, SleepPattern::defaultAxisStart);
    EXPECT_THROW(whole.part(march(17), ymd(2024, 3, 31)), ArgumentError);
    EXPECT_EQ(SleepPattern::lastNights({}, march(20), {}).nights.front().day, march(7));
}

TEST(NightChecksTest, AnswersExceedTheNightOnlyWhenTheirSumIsLonger) {
    struct Case {
        const char* bed;
        const char* latency;
        const char* wake;
        const char* awake;
        bool exceeds;
    };
    const std::vector<Case> cases = {
        {"23:00", "20", "06:30", "30", false},
        {"23:00", "300", "06:30", "150", false},  // exactly the night: no sleep, but possible
        {"23:00", "300", "06:30", "151", true},
        {"23:00", "451", "06:30", "0", true},
        {"22:00", "1000", "22:00", "440", false},  // the same clock time is a whole day
        {"22:00", "1000", "22:00", "441", true},
        {"23:00", "99999999999999999999", "06:30", "0", false},  // does not read
        {"23:00", "-5", "06:30", "900", false},
        {"23:00", "20", "", "900", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.latency) + " + " + test.awake);
        const std::map<int, std::string> answers = {
            {0, test.bed}, {1, test.latency}, {3, test.wake}, {4, test.awake}};
        EXPECT_EQ(answersExceedNight(answers), test.exceeds);
    }
    // A night without sleep rated well is no contradiction.
    EXPECT_FALSE(answersExceedNight(night(march(1), {{"1", "450"}, {"4", "0"}, {"6", "5"}})));
    EXPECT_TRUE(answersExceedNight(night(march(1), {{"4", "440"}})));
    EXPECT_FALSE(answersExceedNight(Json("not a record")));
}

class EntryTimesTest : public ::testing::Test {
  protected:
    static Clock::TimePoint at(Day day, int hour) { return Clock::localMoment(day, hour * 60); }

    testing::TempDir dir;
    SqliteKeyValueStore store{dir.file("velmoria.db")};
};

TEST_F(EntryTimesTest, FirstAnswerAndFinishingAreNotedOnceOutsideTheRecords) {
    const Day day = march(5);
    EXPECT_EQ(EntryTimes::keyForDay(day), "velmoria_entry_times_2024-3-5");
    EXPECT_FALSE(EntryTimes::read(store, day));
    // The first answer on the 8th, more answers and the finish on the 9th, an edit on the 20th.
    EXPECT_TRUE(EntryTimes::note(store, day, {.started = true}, at(march(8), 7)));
    EXPECT_TRUE(EntryTimes::note(store, day, {}, at(march(9), 7)));
    EXPECT_TRUE(EntryTimes::note(store, day, {.finished = true}, at(march(9), 21)));
    EXPECT_TRUE(EntryTimes::note(store, day, {.finished = true}, at(march(20), 9)));
    auto times = EntryTimes::read(store, day);
    ASSERT_TRUE(times);
    EXPECT_EQ(times->firstWritten->calendarDay(), march(8));
    EXPECT_EQ(times->firstWritten->hour, 7);
    EXPECT_EQ(times->finished->calendarDay(), march(9));
    EXPECT_EQ(times->daysLater(day), 3);
    EXPECT_EQ(times->lateBy(day), 3);
    // Nothing of it is a diary record.
    EXPECT_TRUE(store.entriesInRange("velmoria_sleep_", "velmoria_sleep`").empty());

    // A new record of the day starts afresh; the same day or ahead is not late.
    EXPECT_TRUE(EntryTimes::note(store, day, {.started = true}, at(day, 8)));
    times = EntryTimes::read(store, day);
    EXPECT_EQ(times->daysLater(day), 0);
    EXPECT_FALSE(times->lateBy(day));
    EXPECT_FALSE(times->finished);
    EXPECT_EQ(EntryTimes{}.daysLater(day), std::nullopt);
    EXPECT_TRUE(EntryTimes::note(store, march(6), {.started = true}, at(march(7), 0)));
    EXPECT_EQ(EntryTimes::read(store, march(6))->lateBy(march(6)), 1);

    EXPECT_TRUE(EntryTimes::forget(store, day));
    EXPECT_FALSE(EntryTimes::read(store, day));
}

TEST_F(EntryTimesTest, AnUnreadableNoteIsNoNote) {
    for (const char* text : {"", "[]", "{\"first\":5}", "{\"first\":\"yesterday\"}", "nul"}) {
        EXPECT_FALSE(EntryTimes::decode(text)) << text;
    }
    store.write(EntryTimes::keyForDay(march(5)), "{\"first\":");
    EXPECT_FALSE(EntryTimes::read(store, march(5)));
    // A finish noted later still takes its time; the first stays unknown.
    EXPECT_TRUE(EntryTimes::note(store, march(5), {.finished = true}, at(march(5), 9)));
    auto times = EntryTimes::read(store, march(5));
    ASSERT_TRUE(times);
    EXPECT_FALSE(times->firstWritten);
    EXPECT_FALSE(times->lateBy(march(5)));
}

}  // namespace
}  // namespace velmoria
