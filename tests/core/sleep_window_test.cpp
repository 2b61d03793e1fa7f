/*
 * Exercises the sleep window from storage to reminders: dated periods and options go into a
 * key-value store and come back, decoders meet malformed text, and diary nights are measured
 * against the window in force. One rule runs through it all: a night belongs to the evening before
 * its morning, so a period starting on 9 March first judges the morning of the 10th. The period
 * list feeds both the adherence checks and the reminder planner. The planner keeps no state
 * between calls; what was already shown reaches it through a log that the caller updates. Tests
 * that need wall-clock times pin the process to Berlin time and compare against UTC instants.
 */
#include "core/sleep_window/sleep_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/diary/diary_entry.h"
#include "core/sleep_window/night_adherence.h"
#include "core/sleep_window/reminder_schedule.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"
#include "temp_dir.h"

namespace velmoria {
namespace {

using namespace std::chrono;
using testing::TempDir;

// Builds the date without checking it, so an impossible day such as 30 February can be passed on
// to test its rejection.
Day dayOf(int y, unsigned m, unsigned d) {
    return Day{year{y}, month{m}, day{d}};
}

// Gives minutes since midnight, so "23:30" becomes 1410. The result is dereferenced unchecked:
// pass just text that parseClock accepts, since an empty optional here is undefined behaviour.
int clockOf(const char* text) {
    return *SleepTiming::parseClock(text);
}

// Takes the clocks as they come. A rise smaller than the bedtime, such as 360 after 1410, means
// the next morning and is not an error.
SleepWindowPeriod window(Day start, const char* bed, const char* rise) {
    return {start, clockOf(bed), clockOf(rise)};
}

// A record of `day`: in bed at `bed`, awake for good at `wake`, up `riseDelay` minutes later.
Json night(Day day, const char* bed, const char* wake, int riseDelay, bool finished = true,
           int latency = 20, int awake = 10) {
    // Goes through DiaryEntry and toRecord, so the tests read the layout the program itself
    // writes. `day` is the morning's date: a `bed` of "23:30" for 5 March is the evening of the
    // 4th.
    DiaryEntry entry;
    entry.date = DiaryDateTime::startOf(day);
    entry.answers = {{0, bed},  {1, std::to_string(latency)}, {2, "1"},
                     {3, wake}, {4, std::to_string(awake)},   {5, std::to_string(riseDelay)},
                     {6, "3"}};
    // A draft differs in both step and flag, as a diary left partway would.
    entry.step = finished ? 10 : 7;
    entry.finished = finished;
    return entry.toRecord();
}

// Members are destroyed in reverse order, so the store goes before the directory holding its
// database file. Keep `dir` declared first.
class SleepWindowStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { store = std::make_unique<SqliteKeyValueStore>(dir.file("window.db")); }
    TempDir dir;
    std::unique_ptr<SqliteKeyValueStore> store;
};

TEST_F(SleepWindowStoreTest, PeriodsKeepTheirHistoryOutsideTheRecords) {
    EXPECT_TRUE(SleepWindow::periods(*store).empty());
    const auto first = window(dayOf(2026, 3, 2), "00:30", "06:00");
    const auto second = window(dayOf(2026, 3, 9), "00:15", "06:00");
    // The later period is added first, so the comparison below shows that periods come back by
    // start date and not by order of insertion.
    SleepWindow::addPeriod(*store, second);
    SleepWindow::addPeriod(*store, first);
    EXPECT_EQ(SleepWindow::periods(*store), (std::vector{first, second}));

    // A new window on the same start date replaces that period only.
    const auto corrected = window(dayOf(2026, 3, 9), "23:45", "06:00");
    SleepWindow::addPeriod(*store, corrected);
    EXPECT_EQ(SleepWindow::periods(*store), (std::vector{first, corrected}));

    // The window is never read as a diary record.
    EXPECT_TRUE(SleepDiaryStore::load(*store).empty());
    // Compares the stored text exactly: key order, zero-padded dates, clocks as text and no
    // spaces. A change to the encoding shows up here even if it still reads back correctly.
    EXPECT_EQ(*store->read(SleepWindow::periodsKey),
              R"([{"start":"2026-03-02","bed":"00:30","rise":"06:00"},)"
              R"({"start":"2026-03-09","bed":"23:45","rise":"06:00"}])");
}

// Stores one period and one non-default option first, so that the checks at the end can tell
// "unchanged" from "empty" or "reset to defaults".
TEST_F(SleepWindowStoreTest, RefusedWritesAndBadCallsChangeNothing) {
    const auto kept = window(dayOf(2026, 3, 2), "23:00", "06:00");
    SleepWindow::addPeriod(*store, kept);
    SleepWindowOptions options;
    options.morningReminder = true;
    SleepWindow::setOptions(*store, options);

    // One fault per entry: a window of no length, a bedtime below 0, a rise of 1440 when the last
    // minute of a day is 1439, and a date that does not exist.
    for (const SleepWindowPeriod& bad : {SleepWindowPeriod{dayOf(2026, 3, 5), 600, 600},
                                         SleepWindowPeriod{dayOf(2026, 3, 5), -1, 60},
                                         SleepWindowPeriod{dayOf(2026, 3, 5), 60, 1440},
                                         SleepWindowPeriod{dayOf(2026, 2, 30), 60, 400}}) {
        EXPECT_THROW(SleepWindow::addPeriod(*store, bad), ArgumentError);
    }
    SleepWindowOptions badOptions;
    badOptions.eveningLead = SleepWindow::maxReminderOffset + 1;
    EXPECT_THROW(SleepWindow::setOptions(*store, badOptions), ArgumentError);

    // Makes SQLite refuse writes on this connection while reads go on working. The arguments below
    // are valid, so the StateError comes from the failed write and not from the argument checks.
    store->execForTests("PRAGMA query_only=1");
    // Written out instead of using EXPECT_THROW because the message is checked too; the
    // ADD_FAILURE catches the case where nothing is thrown.
    try {
        SleepWindow::addPeriod(*store, window(dayOf(2026, 3, 9), "23:30", "06:00"));
        ADD_FAILURE() << "a refused write was taken";
    } catch (const StateError& error) {
        EXPECT_STREQ(error.what(), "Could not save sleep window");
    }
    EXPECT_THROW(SleepWindow::setOptions(*store, SleepWindowOptions{}), StateError);
    store->execForTests("PRAGMA query_only=0");
    EXPECT_EQ(SleepWindow::periods(*store), std::vector{kept});
    // The refused call passed default options, so a morning reminder that is still on shows the
    // write had no effect.
    EXPECT_EQ(SleepWindow::options(*store), options);
}

TEST(SleepWindowText, StoredGarbageReadsAsNothingOrDefaults) {
    const std::vector<std::string> garbage = {
        "",
        "null",
        "{",
        "[1,2]",
        R"({"start":"2026-03-02"})",
        "[{}]",
        R"([{"start":"2026-3-2","bed":"23:00","rise":"06:00"}])",
        R"([{"start":"2026-02-30","bed":"23:00","rise":"06:00"}])",
        R"([{"start":"2026-03-02","bed":"24:00","rise":"06:00"}])",
        R"([{"start":"2026-03-02","bed":"06:00","rise":"06:00"}])",
        R"([{"start":"2026-03-02","bed":1380,"rise":"06:00"}])",
        "\xff\xfe[",
    };
    // Each text goes through all three decoders, so a text that is well formed for one kind of
    // data is also tried as another. None may throw.
    for (const std::string& text : garbage) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(SleepWindow::decodePeriods(text).empty());
        EXPECT_EQ(SleepWindow::decodeOptions(text), SleepWindowOptions{});
        EXPECT_EQ(ReminderLog::decode(text), ReminderLog{});
    }
    // A bad entry is skipped, the good ones stay.
    auto periods = SleepWindow::decodePeriods(
        R"([{"start":"2026-03-02","bed":"23:00","rise":"06:00"},7,)"
        R"({"start":"2026-03-09","bed":"23:30","rise":"6:00","extra":1}])");
    // The bare 7 is dropped. The last entry stays despite its unknown key and its "6:00": a clock
    // may lack the leading zero, while the date "2026-3-2" above is refused.
    EXPECT_EQ(periods.size(), 2u);
    // Options out of range keep their defaults; the others are read.
    auto options = SleepWindow::decodeOptions(
        R"({"evening":true,"eveningLead":-5,"morning":"yes","morningDelay":45,"tray":true})");
    EXPECT_TRUE(options.eveningReminder);
    // Fields are judged one by one: a lead of -5 falls back to its default and the text "yes" does
    // not count as true, yet the delay of 45 beside them is still taken.
    EXPECT_EQ(options.eveningLead, SleepWindowOptions{}.eveningLead);
    EXPECT_FALSE(options.morningReminder);
    EXPECT_EQ(options.morningDelay, 45);
    EXPECT_TRUE(options.keepInTray);
    EXPECT_EQ(SleepWindow::decodeOptions(SleepWindow::encodeOptions(options)), options);
}

TEST(SleepWindowText, ANightIsJudgedByTheWindowOfItsEvening) {
    const std::vector periods = {window(dayOf(2026, 3, 2), "00:30", "06:00"),
                                 window(dayOf(2026, 3, 9), "00:00", "06:00")};
    struct Case {
        Day morning;
        std::optional<Day> start;
    };
    // The morning of 2 March belongs to the evening of the 1st, before any window, so nothing is
    // found. The morning of the 9th belongs to the 8th and still gets the window of 2 March. The
    // last period has no end, so it holds into 2027.
    for (const Case& c : std::vector<Case>{{dayOf(2026, 3, 2), std::nullopt},
                                           {dayOf(2026, 3, 3), dayOf(2026, 3, 2)},
                                           {dayOf(2026, 3, 9), dayOf(2026, 3, 2)},
                                           {dayOf(2026, 3, 10), dayOf(2026, 3, 9)},
                                           {dayOf(2027, 1, 1), dayOf(2026, 3, 9)}}) {
        SCOPED_TRACE(isoDay(c.morning));
        auto found = SleepWindow::forMorning(periods, c.morning);
        ASSERT_EQ(found.has_value(), c.start.has_value());
        if (found) {
            EXPECT_EQ(found->start, *c.start);
        }
    }
    // The length wraps at midnight: 23:30 to 06:00 is 1440 - 1410 + 360 = 390. The longest
    // possible window is 1439, since equal clocks are refused.
    EXPECT_EQ(window(dayOf(2026, 3, 2), "23:30", "06:00").timeInBed(), 390);
    EXPECT_EQ(window(dayOf(2026, 3, 2), "01:00", "06:00").timeInBed(), 300);
    EXPECT_EQ(window(dayOf(2026, 3, 2), "06:00", "05:59").timeInBed(), 1439);
}

TEST(NightAdherenceTest, BedtimeAndRisingAgainstTheWindow) {
    // Both differences are signed: positive means early to bed or late out of it, and only more
    // than 15 min in that direction breaks the window. Rising is waking plus the delay, so 07:00
    // and 45 give 07:45, 105 min late. Bedtimes compare the short way round the clock: 00:40
    // against 23:30 is -70, not 1370.
    const std::vector periods = {window(dayOf(2026, 3, 1), "23:30", "06:00")};
    struct Case {
        const char* bed;
        const char* wake;
        int riseDelay;
        int bedEarly;
        int riseLate;
        bool within;
    };
    const std::vector<Case> cases = {
        {"23:30", "06:00", 0, 0, 0, true},        // exactly on the window
        {"22:50", "05:50", 10, 40, 0, false},     // 40 min early to bed
        {"23:15", "06:00", 15, 15, 15, true},     // both at the tolerance
        {"23:14", "06:00", 16, 16, 16, false},    // one minute past it on both
        {"00:40", "05:30", 0, -70, -30, true},    // late to bed, up early: still within
        {"23:30", "07:00", 45, 0, 105, false},    // up 1 h 45 min late
        {"21:00", "04:00", 0, 150, -120, false},  // across the midnight of the clock face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bed) + " " + c.wake);
        auto adherence =
            NightAdherence::of(night(dayOf(2026, 3, 5), c.bed, c.wake, c.riseDelay), periods);
        // Must be an ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(adherence);
        EXPECT_EQ(adherence->bedEarly, c.bedEarly);
        EXPECT_EQ(adherence->riseLate, c.riseLate);
        EXPECT_EQ(adherence->within(), c.within);
    }
    // Nothing to judge: a draft, a night before the first window, no window at all.
    EXPECT_FALSE(NightAdherence::of(night(dayOf(2026, 3, 5), "23:30", "06:00", 0, false), periods));
    // The window starts on 1 March, but this morning's evening is 28 February.
    EXPECT_FALSE(NightAdherence::of(night(dayOf(2026, 3, 1), "23:30", "06:00", 0), periods));
    EXPECT_FALSE(NightAdherence::of(night(dayOf(2026, 3, 5), "23:30", "06:00", 0), {}));
}

TEST(WeekAdherenceTest, CountsTheNightsWithinEachNightsOwnWindow) {
    const std::vector periods = {window(dayOf(2026, 3, 1), "23:30", "06:00"),
                                 window(dayOf(2026, 3, 4), "23:00", "06:00")};
    const std::vector<Json> week = {
        night(dayOf(2026, 3, 2), "23:30", "06:00", 0),
        night(dayOf(2026, 3, 3), "22:30", "06:00", 0),         // an hour early to bed
        night(dayOf(2026, 3, 4), "23:30", "06:00", 0, false),  // draft: left out
        night(dayOf(2026, 3, 5), "23:00", "06:00", 0),         // the new window, kept
        night(dayOf(2026, 2, 28), "23:30", "06:00", 0),        // before any window
    };
    // Counted are the mornings of 2, 3 and 5 March. The first two fall under the first window and
    // the last under the second; the night of 3 March, 60 min early to bed, is the one not within.
    WeekAdherence summary = WeekAdherence::of(week, periods);
    EXPECT_EQ(summary.nights, 3);
    EXPECT_EQ(summary.within, 2);
    ASSERT_TRUE(summary.period);
    EXPECT_EQ(summary.period->start, dayOf(2026, 3, 4));
    // Both windows applied during the week, each to its own nights, the earlier first.
    EXPECT_EQ(summary.windows,
              (std::vector<WeekAdherence::Applied>{{periods[0], 2}, {periods[1], 1}}));
    // The rule weighs a whole week of the summary against the latest window (7 hours).
    SleepSummaryBlock block;
    // The block is filled by hand and need not match the three nights above: the advice takes its
    // diary count and efficiency from the block, and from the summary the window.
    block.first = dayOf(2026, 3, 1);
    block.last = dayOf(2026, 3, 7);
    block.diaries = 5;
    block.efficiency = 80.0;
    EXPECT_EQ(summary.advice(block, {})->advice, TitrationAdvice::narrow);
    // The latest window, 23:00 to 06:00, is 420 min; narrowing takes off 15 and leaves 405.
    EXPECT_EQ(summary.advice(block, {})->timeInBed, 7 * 60 - 15);
    EXPECT_FALSE(WeekAdherence::of(week, {}).advice(block, {}));
    // The steps from here show which condition wins. Five diaries without an efficiency give no
    // advice; four give "too few nights" although the efficiency is still missing; a block of six
    // days gives nothing, even with too few diaries.
    block.efficiency.reset();
    EXPECT_FALSE(summary.advice(block, {}));
    block.diaries = 4;
    EXPECT_EQ(summary.advice(block, {})->advice, TitrationAdvice::tooFewNights);
    block.last = dayOf(2026, 3, 6);
    EXPECT_FALSE(summary.advice(block, {}));
}

// Reminder times on the wall clock of a zone with daylight-saving changes.
class ReminderScheduleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // Copied into a string because the setenv below may invalidate the pointer from getenv. An
        // empty optional records that TZ was not set at all.
        savedZone = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "Europe/Berlin", 1);
        // Makes the C library take up the changed TZ; needed again after the restore.
        tzset();
    }
    void TearDown() override {
        if (savedZone) {
            setenv("TZ", savedZone->c_str(), 1);
        } else {
            // TZ belongs to the whole process, so it must go back for later tests. Unset and empty
            // are different settings, hence unsetenv.
            unsetenv("TZ");
        }
        tzset();
    }
    // Builds the instant straight from UTC fields, so expected values do not pass through the
    // time-zone conversion under test.
    static Clock::TimePoint utc(Day day, int hour, int minute) {
        return sys_days(day) + hours(hour) + minutes(minute);
    }
    std::optional<std::string> savedZone;
};

TEST_F(ReminderScheduleTest, WallClockMomentsAcrossDaylightSavingChanges) {
    struct Case {
        const char* what;
        SleepWindowPeriod period;
        Day evening;
        Clock::TimePoint bed;
        Clock::TimePoint rise;
    };
    // Berlin is UTC+1 in winter and UTC+2 in summer. On 29 March the clock jumps from 02:00 to
    // 03:00, so a 02:30 bedtime does not exist and is expected at 01:30 UTC, which reads 03:30. A
    // bedtime after midnight falls on the day after `evening`.
    const std::vector<Case> cases = {
        {"winter", window(dayOf(2026, 1, 1), "23:30", "06:00"), dayOf(2026, 1, 10),
         utc(dayOf(2026, 1, 10), 22, 30), utc(dayOf(2026, 1, 11), 5, 0)},
        {"spring forward in the night", window(dayOf(2026, 1, 1), "23:30", "06:00"),
         dayOf(2026, 3, 28), utc(dayOf(2026, 3, 28), 22, 30), utc(dayOf(2026, 3, 29), 4, 0)},
        {"bedtime in the skipped hour", window(dayOf(2026, 1, 1), "02:30", "07:00"),
         dayOf(2026, 3, 28), utc(dayOf(2026, 3, 29), 1, 30), utc(dayOf(2026, 3, 29), 5, 0)},
        {"fall back in the night", window(dayOf(2026, 1, 1), "23:30", "06:00"), dayOf(2026, 10, 24),
         utc(dayOf(2026, 10, 24), 21, 30), utc(dayOf(2026, 10, 25), 5, 0)},
        {"bedtime after midnight", window(dayOf(2026, 1, 1), "00:30", "06:30"), dayOf(2026, 1, 10),
         utc(dayOf(2026, 1, 10), 23, 30), utc(dayOf(2026, 1, 11), 5, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReminderSchedule::bedtimeOf(c.period, c.evening), c.bed);
        // The rise is converted from its own clock time, not by adding the window's length to the
        // bedtime: the 390 min window lasts 330 real minutes in the March night and 450 in the
        // October one.
        EXPECT_EQ(ReminderSchedule::riseOf(c.period, c.evening), c.rise);
    }
}

// The evening reminder is open from 21:30 UTC until bedtime at 22:30 UTC. The morning one opens at
// 05:30 UTC and can still be due late that evening, but has lapsed by the next morning.
TEST_F(ReminderScheduleTest, EachReminderComesOnceInItsOpeningAndNotForAFilledDay) {
    const std::vector periods = {window(dayOf(2026, 3, 1), "23:30", "06:00")};
    SleepWindowOptions options;
    options.eveningReminder = true;
    options.eveningLead = 60;  // 22:30 local
    options.morningReminder = true;
    options.morningDelay = 30;  // 06:30 local
    const Day tenth = dayOf(2026, 3, 10);
    const Day ninth = dayOf(2026, 3, 9);
    const Day eleventh = dayOf(2026, 3, 11);
    // Berlin is UTC+1 in early March.
    struct Case {
        const char* what;
        Clock::TimePoint now;
        // The evening last reminded of, first for the evening kind, then for the morning kind.
        // Both are named by the night's evening, so the reminder shown on the morning of the 11th
        // is logged as the 10th.
        ReminderLog log;
        // The diary day that already has an entry, named by its morning: the 11th silences the
        // morning reminder of the evening of the 10th.
        std::optional<Day> filled;
        std::vector<Reminder> due;
        std::optional<Clock::TimePoint> next;
    };
    const std::vector<Case> cases = {
        {"afternoon: wait for the evening",
         utc(tenth, 14, 0),
         {ninth, ninth},
         {},
         {},
         utc(tenth, 21, 30)},
        {"evening reminder due",
         utc(tenth, 21, 30),
         {ninth, ninth},
         {},
         {{ReminderKind::evening, tenth}},
         utc(eleventh, 5, 30)},
        {"already shown tonight", utc(tenth, 21, 45), {tenth, ninth}, {}, {}, utc(eleventh, 5, 30)},
        {"woke from sleep before bedtime",
         utc(tenth, 22, 20),
         {ninth, ninth},
         {},
         {{ReminderKind::evening, tenth}},
         utc(eleventh, 5, 30)},
        {"woke from sleep after bedtime: too late",
         utc(tenth, 22, 31),
         {ninth, ninth},
         {},
         {},
         utc(eleventh, 5, 30)},
        {"morning reminder due",
         utc(eleventh, 5, 30),
         {tenth, ninth},
         {},
         {{ReminderKind::morning, tenth}},
         utc(eleventh, 21, 30)},
        {"woke from sleep at noon: morning still due",
         utc(eleventh, 11, 0),
         {tenth, ninth},
         {},
         {{ReminderKind::morning, tenth}},
         utc(eleventh, 21, 30)},
        {"the next morning: yesterday's has lapsed",
         utc(dayOf(2026, 3, 12), 4, 0),
         {eleventh, ninth},
         {},
         {},
         utc(dayOf(2026, 3, 12), 5, 30)},
        {"diary day filled in",
         utc(eleventh, 5, 30),
         {tenth, ninth},
         eleventh,
         {},
         utc(eleventh, 21, 30)},
        {"both lapsed and due after a long sleep",
         utc(eleventh, 21, 35),
         {ninth, ninth},
         {},
         {{ReminderKind::morning, tenth}, {ReminderKind::evening, eleventh}},
         utc(dayOf(2026, 3, 12), 5, 30)},
        {"clock set back: no second reminder",
         utc(tenth, 21, 30),
         {eleventh, eleventh},
         {},
         {},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An unset `filled` equals no day, so the callback then answers false throughout.
        ReminderPlan plan = ReminderSchedule::plan(periods, options, c.log, c.now,
                                                   [&](Day day) { return c.filled == day; });
        auto due = plan.due;
        auto expected = c.due;
        auto byKind = [](const Reminder& a, const Reminder& b) { return a.kind < b.kind; };
        // The order within `due` is left open, so both sides are sorted. No case expects two
        // reminders of one kind, which makes the kind a sufficient key.
        std::sort(due.begin(), due.end(), byKind);
        std::sort(expected.begin(), expected.end(), byKind);
        EXPECT_EQ(due, expected);
        EXPECT_EQ(plan.nextAt, c.next);
    }
}

TEST_F(ReminderScheduleTest, FollowsTheLocalClockThroughADaylightSavingNight) {
    // Stepping a minute at a time through the night of the spring change and the one of the
    // autumn change: each reminder comes exactly once, at its wall-clock time.
    const std::vector periods = {window(dayOf(2026, 1, 1), "23:30", "06:00")};
    SleepWindowOptions options;
    options.eveningReminder = true;
    options.eveningLead = 30;
    options.morningReminder = true;
    options.morningDelay = 15;
    for (Day evening : {dayOf(2026, 3, 28), dayOf(2026, 10, 24)}) {
        SCOPED_TRACE(isoDay(evening));
        ReminderLog log;
        std::vector<std::pair<Reminder, int>> shown;
        // Steps through UTC instants, so no minute is skipped or run twice when the local clock
        // changes.
        for (auto now = utc(evening, 12, 0); now < utc(evening, 12, 0) + hours(24);
             now += minutes(1)) {
            auto plan =
                ReminderSchedule::plan(periods, options, log, now, [](Day) { return false; });
            for (const Reminder& reminder : plan.due) {
                // Has to happen before the next step: the plan depends on the log, and without
                // this entry the same reminder would be due again a minute later.
                log.record(reminder);
                // The log starts empty, so at noon the morning reminder of the previous evening is
                // still due. It is logged but not counted.
                if (reminder.evening == evening) {
                    shown.emplace_back(reminder, Clock::localMinuteOfDay(now));
                }
            }
        }
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].first.kind, ReminderKind::evening);
        // Local minutes: 23:30 less 30 is 1380, and 06:00 plus 15 is 375, whichever side of the
        // clock change they fall on.
        EXPECT_EQ(shown[0].second, 23 * 60);
        EXPECT_EQ(shown[1].first.kind, ReminderKind::morning);
        EXPECT_EQ(shown[1].second, 6 * 60 + 15);
    }
    // The log survives a restart.
    ReminderLog log{dayOf(2026, 3, 28), std::nullopt};
    EXPECT_EQ(ReminderLog::decode(log.encode()), log);
}

TEST(ReminderScheduleOff, NothingWithoutAWindowOrWithRemindersOff) {
    SleepWindowOptions on;
    on.eveningReminder = true;
    on.morningReminder = true;
    // Uses the real time, so the last check asks just for a next moment: what is due would depend
    // on the hour of the run. The period from 2020 has no end and so covers today.
    const auto now = Clock::now();
    auto never = [](Day) { return false; };
    EXPECT_TRUE(ReminderSchedule::plan({}, on, {}, now, never).due.empty());
    EXPECT_FALSE(ReminderSchedule::plan({}, on, {}, now, never).nextAt);
    const std::vector periods = {SleepWindowPeriod{dayOf(2020, 1, 1), 0, 360}};
    EXPECT_FALSE(ReminderSchedule::plan(periods, SleepWindowOptions{}, {}, now, never).nextAt);
    EXPECT_TRUE(ReminderSchedule::plan(periods, on, {}, now, never).nextAt);
}

}  // namespace
}  // namespace velmoria
