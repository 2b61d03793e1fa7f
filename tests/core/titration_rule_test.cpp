// The therapist's titration rule: its advice at the edges of its thresholds, too few nights,
// compression toward the week's sleep and never below it or the floor; the history of rules as
// stored; and the first window suggested from the last 14 nights.
#include "core/sleep_window/titration_rule.h"

#include <gtest/gtest.h>

#include "core/storage/sqlite_key_value_store.h"
#include "days.h"
#include "sample_records.h"
#include "temp_dir.h"

namespace velmoria {
namespace {

using testing::ymd;

// Differs from the default rule in its mode alone. The day it was set stays empty, so a test has
// to fill in setOn before addRule will take it.
TitrationRule compression() {
    TitrationRule rule;
    rule.mode = TitrationMode::compression;
    return rule;
}

// The values are matched to the fields by position, and several neighbours are plain numbers:
// swapping 85 and 80 would still compile but put the narrowing threshold above the widening one.
TitrationRule custom() {
    // A stricter clinic: widen at 85, narrow below 80, half-hour steps, 4.5 h, every night.
    return TitrationRule{ymd(2024, 3, 1), 85, 80, 30, 270, 7, TitrationMode::restriction};
}

TEST(TitrationRuleTest, AdviceAtTheEdgesOfEachRule) {
    struct Case {
        const char* name;
        TitrationRule rule;
        double efficiency;
        int timeInBed;
        int nights;
        // Empty when no night was recorded, as there is then no sleep to average.
        std::optional<double> meanSleep;
        TitrationAdvice advice;
        int after;  // the window's time in bed afterwards
    };
    const TitrationRule standard;
    // A step is cut short where it would pass a limit: from 310 minutes a step of 15 would give
    // 295, so the window stops at the floor of 300. Compression also stops at the mean sleep,
    // rounded up to a whole minute: 410 less 15 is 395, but 400.4 minutes of sleep hold it at 401.
    // Too few nights outweigh the efficiency, so even 95% over 4 nights changes nothing.
    const std::vector<Case> cases = {
        // Compared unrounded: 89.9 is not yet 90, 84.9 is below 85.
        {"widen at 90", standard, 90.0, 360, 5, 300, TitrationAdvice::widen, 375},
        {"89.9 keeps", standard, 89.9, 360, 7, 300, TitrationAdvice::keep, 360},
        {"85 keeps", standard, 85.0, 360, 5, 300, TitrationAdvice::keep, 360},
        {"84.9 narrows", standard, 84.9, 360, 5, 300, TitrationAdvice::narrow, 345},
        {"narrows to the floor", standard, 60.0, 310, 5, 250, TitrationAdvice::narrow, 300},
        {"at the floor", standard, 60.0, 300, 5, 250, TitrationAdvice::atMinimum, 300},
        {"widens from the floor", standard, 92.0, 300, 5, 280, TitrationAdvice::widen, 315},
        {"4 of 7 nights", standard, 95.0, 360, 4, 300, TitrationAdvice::tooFewNights, 360},
        {"no nights", standard, 50.0, 360, 0, std::nullopt, TitrationAdvice::tooFewNights, 360},
        {"custom widens at 85", custom(), 85.0, 360, 7, 300, TitrationAdvice::widen, 390},
        {"custom keeps at 80", custom(), 80.0, 360, 7, 300, TitrationAdvice::keep, 360},
        {"custom narrows by 30", custom(), 79.9, 360, 7, 300, TitrationAdvice::narrow, 330},
        {"custom floor 4.5 h", custom(), 50.0, 290, 7, 200, TitrationAdvice::narrow, 270},
        {"custom needs every night", custom(), 50.0, 360, 6, 300, TitrationAdvice::tooFewNights,
         360},
        // Compression narrows toward the week's sleep, never below it or the floor.
        {"compression steps", compression(), 70.0, 480, 5, 400, TitrationAdvice::narrow, 465},
        {"compression stops at the sleep", compression(), 70.0, 410, 5, 400.4,
         TitrationAdvice::narrow, 401},
        {"compression at the sleep", compression(), 70.0, 401, 5, 400.4, TitrationAdvice::atMinimum,
         401},
        {"compression at the floor", compression(), 40.0, 300, 5, 200, TitrationAdvice::atMinimum,
         300},
        {"compression near the floor", compression(), 40.0, 310, 5, 200, TitrationAdvice::narrow,
         300},
        {"compression widens", compression(), 93.0, 420, 5, 400, TitrationAdvice::widen, 435},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TitrationStep step = c.rule.advise(c.efficiency, c.timeInBed, c.nights, c.meanSleep);
        EXPECT_EQ(step.advice, c.advice);
        EXPECT_EQ(step.timeInBed, c.after);
        // The change is signed and is what was really applied, not the nominal step: 310 to 300
        // counts as -10.
        EXPECT_EQ(step.change, c.after - c.timeInBed);
    }
}

TEST(TitrationRuleTest, OnlyRulesWithinTheLimitsAreValid) {
    EXPECT_TRUE(TitrationRule{}.valid());
    EXPECT_TRUE(custom().valid());
    // Starts from the default rule, which is valid, and alters one field, so a refusal can only
    // come from that field.
    auto with = [](auto change) {
        TitrationRule rule;
        change(rule);
        return rule.valid();
    };
    EXPECT_FALSE(with([](TitrationRule& r) { r.narrowBelow = 91; }));
    // The thresholds may meet but not cross. At 90 and 90 no efficiency is left that keeps the
    // window as it is.
    EXPECT_TRUE(with([](TitrationRule& r) { r.narrowBelow = 90; }));
    EXPECT_FALSE(with([](TitrationRule& r) { r.widenAt = 100.5; }));
    EXPECT_FALSE(with([](TitrationRule& r) { r.narrowBelow = 69; }));
    EXPECT_FALSE(with([](TitrationRule& r) { r.step = 4; }));
    EXPECT_FALSE(with([](TitrationRule& r) { r.step = 61; }));
    EXPECT_FALSE(with([](TitrationRule& r) { r.floor = 179; }));
    EXPECT_FALSE(with([](TitrationRule& r) { r.nightsNeeded = 0; }));
    EXPECT_FALSE(with([](TitrationRule& r) { r.nightsNeeded = 8; }));
    // Every ordered comparison with NaN is false, so a check that only looks for values outside
    // the range would let it through.
    EXPECT_FALSE(with([](TitrationRule& r) { r.widenAt = std::nan(""); }));
}

class TitrationRulesTest : public ::testing::Test {
  protected:
    // Declared before the store, which needs its path; members are destroyed in reverse, so the
    // database is closed before the directory object goes.
    testing::TempDir dir;
    SqliteKeyValueStore store{dir.file("velmoria.db")};
};

TEST_F(TitrationRulesTest, RulesKeepTheirHistoryByTheDayTheyWereSet) {
    EXPECT_TRUE(TitrationRules::history(store).empty());
    EXPECT_EQ(TitrationRules::latest({}), TitrationRule{});
    EXPECT_EQ(TitrationRules::forDay({}, ymd(2024, 3, 1)), TitrationRule{});

    // The later rule is added first on purpose: the history must come back ordered by day, not by
    // the order of the calls.
    TitrationRule later = compression();
    later.setOn = ymd(2024, 3, 20);
    TitrationRules::addRule(store, later);
    TitrationRules::addRule(store, custom());
    // A second rule of the same day replaces the first.
    TitrationRule again = custom();
    // The changed step tells the replacement apart from the rule it replaces, since both carry 1
    // March.
    again.step = 20;
    const std::vector<TitrationRule> history = TitrationRules::addRule(store, again);
    EXPECT_EQ(history, (std::vector<TitrationRule>{again, later}));
    EXPECT_EQ(TitrationRules::history(store), history);
    EXPECT_TRUE(store.read(TitrationRules::key)->find("\"mode\":\"compression\"") !=
                std::string::npos);

    EXPECT_EQ(TitrationRules::forDay(history, ymd(2024, 3, 1)), again);
    // A rule holds from its own day until the next one is set: 19 March still falls under the rule
    // of 1 March, and 20 March already under the later one.
    EXPECT_EQ(TitrationRules::forDay(history, ymd(2024, 3, 19)), again);
    EXPECT_EQ(TitrationRules::forDay(history, ymd(2024, 3, 20)), later);
    // A week before the first rule is weighed by it, not by the default.
    EXPECT_EQ(TitrationRules::forDay(history, ymd(2024, 2, 1)), again);
    EXPECT_EQ(TitrationRules::latest(history), later);
    // sameRule leaves the day out of the comparison: one rule is dated 20 March, the other has no
    // date.
    EXPECT_TRUE(later.sameRule(compression()));
    EXPECT_FALSE(later.sameRule(TitrationRule{}));

    // Its figures are the valid defaults, so the missing day alone causes the refusal.
    TitrationRule undated;
    EXPECT_THROW(TitrationRules::addRule(store, undated), ArgumentError);
    TitrationRule invalid = custom();
    invalid.floor = 60;
    EXPECT_THROW(TitrationRules::addRule(store, invalid), ArgumentError);
    // Neither refused rule may leave a trace in the store.
    EXPECT_EQ(TitrationRules::history(store), history);
}

TEST_F(TitrationRulesTest, StoredTextThatDoesNotReadGivesNoRules) {
    // One bad entry empties the whole result. The texts cover a wrong outer type, an element that
    // is no object, missing fields, a date without leading zeros, a fractional step and an unknown
    // mode.
    for (const char* text :
         {"", "{}", "[1]", R"([{"set":"2024-03-01"}])",
          R"([{"set":"2024-3-1","widenAt":90,"narrowBelow":85,"step":15,"floor":300,"nights":5,)"
          R"("mode":"restriction"}])",
          R"([{"set":"2024-03-01","widenAt":90,"narrowBelow":85,"step":15.5,"floor":300,)"
          R"("nights":5,"mode":"restriction"}])",
          R"([{"set":"2024-03-01","widenAt":90,"narrowBelow":85,"step":15,"floor":300,"nights":5,)"
          R"("mode":"gentle"}])"}) {
        EXPECT_TRUE(TitrationRules::decode(text).empty()) << text;
    }
    const std::string good = TitrationRules::encode({custom()});
    EXPECT_EQ(TitrationRules::decode(good), (std::vector<TitrationRule>{custom()}));
    // Text cut off in the middle must read as an empty history and not throw.
    store.write(TitrationRules::key, "[{\"set\":");
    EXPECT_TRUE(TitrationRules::history(store).empty());
}

// Builds a stored record in which even the minutes are text. Answers 0 and 3 are the clock times
// of going to bed and of the final awakening, 1 the minutes to fall asleep and 5 the minutes from
// waking to getting up.
Json night(Day day, const char* bed, const char* wake, int latency, int riseDelay,
           bool finished = true) {
    return Json{{"date", testing::storedDate(day)},
                {"schemaVersion", 3},
                {"emotions", Json::object()},
                {"answers",
                 {{"0", bed},
                  {"1", std::to_string(latency)},
                  {"2", "0"},
                  {"3", wake},
                  {"4", "0"},
                  {"5", std::to_string(riseDelay)},
                  {"6", "3"}}},
                {"step", 10},
                {"finished", finished}};
}

TEST(FirstWindowSuggestionTest, FromTheUsualRisingAndTheMeanSleepOfTheLastFourteenNights) {
    const Day last = ymd(2024, 3, 20);
    // 23:00 to 06:30 with 30 min to fall asleep: 7 h asleep, up at 06:40; and 6 h, up at 07:00.
    std::vector<Json> records = {night(ymd(2024, 3, 20), "23:00", "06:30", 30, 10),
                                 night(ymd(2024, 3, 19), "01:00", "07:00", 0, 0),
                                 night(ymd(2024, 3, 18), "20:00", "08:00", 0, 0, false),
                                 night(ymd(2024, 3, 6), "20:00", "08:00", 0, 0)};  // 15th night
    // Two nights are enough here, although the same default rule wants five before it advises a
    // change.
    auto suggestion = FirstWindowSuggestion::of(records, last, TitrationRule{});
    ASSERT_TRUE(suggestion);
    EXPECT_EQ(suggestion->nights, 2);
    // Mean sleep 6.5 h; usual rising 06:50, to the quarter hour 06:45.
    EXPECT_EQ(suggestion->timeInBed, 390);
    EXPECT_EQ(suggestion->rise, 6 * 60 + 45);
    // Minutes after midnight, counted back from rising: 405 less 390 is 15, so bedtime is 00:15.
    EXPECT_EQ(suggestion->bedtime, 15);

    // Never below the floor.
    const std::vector<Json> short_ = {night(last, "03:00", "06:00", 0, 0)};
    // Three hours of sleep are 180 minutes, which the custom floor lifts to 270. Rising at 06:00
    // is minute 360, so bedtime falls at minute 90, or 01:30.
    suggestion = FirstWindowSuggestion::of(short_, last, custom());
    ASSERT_TRUE(suggestion);
    EXPECT_EQ(suggestion->timeInBed, 270);
    EXPECT_EQ(suggestion->bedtime, 90);
    EXPECT_FALSE(FirstWindowSuggestion::of({}, last, TitrationRule{}));
}

}  // namespace
}  // namespace velmoria
