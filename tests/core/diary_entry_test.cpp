/*
 * Follows a diary entry through its whole life: read from stored JSON, answered step by step,
 * edited, written back and removed. DiaryEntry::read takes the stored text and a fallback date and
 * moves older layouts to the current one; accept, goBack and the edit calls then change the entry
 * in memory; toRecord and encode write it together with the values computed from its answers.
 * Snapshots compare two states, and RecordView reads the same records as plain JSON. The tests on
 * a real SQLite file get a new directory and store each, so they share nothing.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/diary/diary_entry.h"
#include "core/diary/record_view.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"
#include "temp_dir.h"

namespace velmoria {
namespace {

using namespace std::chrono;
using namespace std::string_literals;
using testing::TempDir;

const Day march5 = Day{year{2024}, month{3}, day{5}};
// Serves as the fallback date for read. It carries no zone, so it is written without a Z.
const DiaryDateTime midnight = DiaryDateTime::startOf(march5);

using Answers = std::map<int, std::string>;

TEST(DiaryDateTime, WritesMillisecondsAndZOnlyForUtc) {
    struct Case {
        const char* text;
        const char* written;
    };
    // Text without an offset stays as it is; text with one is moved to UTC and gets a Z. So 00:15
    // at +01 becomes 23:15 on the day before, and 23:30 at -01:00 on 31 December becomes 00:30 in
    // the next year. Fractions are cut, not rounded: ,123999 gives .123.
    const Case cases[] = {
        {"2024-03-05", "2024-03-05T00:00:00.000"},
        {"2024-03-05T00:00:00.000", "2024-03-05T00:00:00.000"},
        {"2024-03-05T07:08:09.5", "2024-03-05T07:08:09.500"},
        {"2024-03-05T07:08:09,123999", "2024-03-05T07:08:09.123"},
        {"2024-03-05t0708", "2024-03-05T07:08:00.000"},
        {"2024-03-05T23:30:00.000Z", "2024-03-05T23:30:00.000Z"},
        {"2024-03-05T23:30z", "2024-03-05T23:30:00.000Z"},
        {"2024-03-05T23:30:00+00:00", "2024-03-05T23:30:00.000Z"},
        {"2024-03-05T00:15:00.250+01", "2024-03-04T23:15:00.250Z"},
        {"2024-12-31T23:30:00 -01:00", "2025-01-01T00:30:00.000Z"},
        {"0001-01-01", "0001-01-01T00:00:00.000"},
    };
    for (const auto& c : cases) {
        auto parsed = DiaryDateTime::parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->format(), c.written) << c.text;
    }
    EXPECT_EQ(midnight.format(), "2024-03-05T00:00:00.000");
    // Midnight at +01:00 is 23:00 UTC on the last day of the year before, which leaves the range
    // that parse accepts.
    EXPECT_EQ(DiaryDateTime::parse("0000-01-01T00:00+01:00"), std::nullopt);  // year -1
}

TEST(DiaryEntryRead, NothingStoredIsANewEntry) {
    // An absent record is not a failed read: readFully stays true, and the empty entry is no
    // draft.
    auto entry = DiaryEntry::read(std::nullopt, midnight);
    EXPECT_EQ(entry.date, midnight);
    EXPECT_TRUE(entry.answers.empty());
    EXPECT_TRUE(entry.emotions.empty());
    EXPECT_EQ(entry.step, 0);
    EXPECT_FALSE(entry.finished);
    EXPECT_FALSE(entry.legacyRiseClock);
    EXPECT_TRUE(entry.readFully);
    EXPECT_FALSE(entry.isDraft());
}

TEST(DiaryEntryRead, OldNineQuestionLayoutMovesItsLastAnswers) {
    auto entry = DiaryEntry::read(
        R"({"date":"2024-03-05","schemaVersion":1,"step":8,"finished":false,"answers":{
        "0":"23:00","1":"20","2":"1","3":"07:00","4":"10","5":"07:30","6":"4","7":"3"}})",
        midnight);
    // The old answer 5 was a clock; it becomes the minutes since the final wake in answer 3, so
    // 07:30 after 07:00 gives 30. Answer 7 moves to 8, which leaves 7 empty for the emotions.
    EXPECT_EQ(entry.answers, (Answers{{0, "23:00"},
                                      {1, "20"},
                                      {2, "1"},
                                      {3, "07:00"},
                                      {4, "10"},
                                      {5, "30"},
                                      {6, "4"},
                                      {8, "3"}}));
    // The step is the index of the next question, so it has to move along with the answers: 8
    // becomes 9.
    EXPECT_EQ(entry.step, 9);
    EXPECT_FALSE(entry.legacyRiseClock);
    EXPECT_TRUE(entry.readFully);
    EXPECT_TRUE(entry.isDraft());
    // Saved again it follows the current layout.
    EXPECT_EQ(entry.toRecord()["schemaVersion"], 3);

    // Without a version the notes (old 8) move to 9 as well, and step 10 stays 10.
    auto notes = DiaryEntry::read(
        R"({"step":10,"finished":true,"answers":{"7":"2","8":"slept badly"}})", midnight);
    EXPECT_EQ(notes.answers, (Answers{{8, "2"}, {9, "slept badly"}}));
    EXPECT_EQ(notes.step, 10);
}

TEST(DiaryEntryRead, RiseClockThatCannotConvertStaysAClock) {
    auto entry = DiaryEntry::read(
        R"({"date":"2024-03-05","schemaVersion":2,"step":6,"answers":{"0":"23:00","5":"07:15"}})",
        midnight);
    // Without answer 3 there is no wake time to count minutes from, so 07:15 is kept and the flag
    // marks it as a clock.
    EXPECT_TRUE(entry.legacyRiseClock);
    EXPECT_EQ(entry.answers.at(5), "07:15");
    EXPECT_EQ(entry.step, 6);
    auto record = entry.toRecord();
    // The record has to keep version 2 here. Under version 3 the next read would take "07:15" for
    // minutes.
    EXPECT_EQ(record["schemaVersion"], 2);
    EXPECT_EQ(record["answers"]["5"], "07:15");

    // Once answer 3 is there, the version-2 clock converts to minutes.
    auto converted = DiaryEntry::read(
        R"({"schemaVersion":2,"step":6,"answers":{"3":"06:30","5":"06:00"}})", midnight);
    EXPECT_FALSE(converted.legacyRiseClock);
    // 06:00 lies before the wake time 06:30, so it is counted as the next day: 1440 - 30 = 1410
    // minutes.
    EXPECT_EQ(converted.answers.at(5), "1410");
}

TEST(DiaryEntryRead, KeepsTheStoredDateAsParsed) {
    // One day after the stored dates, so the result shows whether the stored date or the fallback
    // was used.
    auto later = DiaryDateTime::startOf(Day{year{2024}, month{3}, day{6}});
    EXPECT_EQ(DiaryEntry::read(R"({"date":"2024-03-05"})", later).date.format(),
              "2024-03-05T00:00:00.000");
    EXPECT_EQ(DiaryEntry::read(R"({"date":"2024-03-05T06:00:00.000Z"})", later).date.format(),
              "2024-03-05T06:00:00.000Z");
    EXPECT_EQ(DiaryEntry::read(R"({"date":"soon"})", later).date, later);
    EXPECT_EQ(DiaryEntry::read(R"({"answers":{}})", later).date, later);
}

TEST(DiaryEntryRead, StopsAtTheFirstValueOfTheWrongKind) {
    struct Case {
        const char* text;
        // Answers read before the stop are kept: with keys "0", "x", "1" only the first survives.
        // A key must be a whole number that fits an int, though spaces and a sign are allowed, so
        // " 7 " is 7 and "+2" is 2. Values that are not strings are kept as their JSON text, so
        // null becomes "null".
        Answers answers;
        // Percentages lose their fraction and are limited to the range of int: 70.9 gives 70 and
        // 1e300 gives INT_MAX.
        EmotionMap emotions;
        // Cut toward zero, then limited to 0 to 10: 6.9 gives 6, -4.7 gives 0 and the largest
        // 64-bit number gives 10. With schemaVersion 1e300, step 7 turns into 8, the same shift
        // the old layout gets.
        int step;
        // Only the JSON value true counts. The string "true" reads as false but does not stop the
        // read, so the step after it still arrives.
        bool finished;
        // False once a value has stopped the read. Null fields and a list in place of the emotions
        // count as absent and leave it true, while a list in place of the answers stops it.
        bool readFully;
    };
    const Case cases[] = {
        {"not json", {}, {}, 0, false, false},
        {"[1,2]", {}, {}, 0, false, false},
        {R"({"answers":[],"step":3})", {}, {}, 0, false, false},
        {R"({"answers":{"0":"23:00","x":"1","1":"5"},"schemaVersion":3,"step":2})",
         {{0, "23:00"}},
         {},
         0,
         false,
         false},
        {R"({"answers":{"0":"23:00","99999999999":"1"},"schemaVersion":3,"step":2})",
         {{0, "23:00"}},
         {},
         0,
         false,
         false},
        {R"({"answers":{"0":"23:00"},"schemaVersion":"3","step":1})",
         {{0, "23:00"}},
         {},
         0,
         false,
         false},
        {R"({"schemaVersion":3,"emotions":{"joy":70,"fear":"x","anger":5},"step":8})",
         {},
         {{"joy", 70}},
         0,
         false,
         false},
        {R"({"schemaVersion":3,"step":"1","finished":true})", {}, {}, 0, false, false},
        // Numbers of every size are cut and limited, never a reason to stop.
        {R"({"schemaVersion":3,"emotions":{"joy":70.9,"awe":1e300,"x":-1e300},"step":1e300,
            "finished":true})",
         {},
         {{"joy", 70}, {"awe", INT_MAX}, {"x", INT_MIN}},
         10,
         true,
         true},
        {R"({"schemaVersion":3,"step":-4.7})", {}, {}, 0, false, true},
        {R"({"schemaVersion":3,"step":6.9})", {}, {}, 6, false, true},
        {R"({"schemaVersion":1e300,"step":7})", {}, {}, 8, false, true},
        {R"({"schemaVersion":3,"step":18446744073709551615})", {}, {}, 10, false, true},
        {R"({"schemaVersion":null,"step":null,"answers":null,"emotions":[1]})",
         {},
         {},
         0,
         false,
         true},
        {R"({"schemaVersion":3,"finished":"true","step":10})", {}, {}, 10, false, true},
        {R"({"schemaVersion":3,"answers":{"1":20,"2":null,"4":1.5,"6":true,"9":["a",{}]}})",
         {{1, "20"}, {2, "null"}, {4, "1.5"}, {6, "true"}, {9, R"(["a",{}])"}},
         {},
         0,
         false,
         true},
        {R"({"schemaVersion":3,"answers":{" 7 ":"a","-1":"b","+2":"c"}})",
         {{7, "a"}, {-1, "b"}, {2, "c"}},
         {},
         0,
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto entry = DiaryEntry::read(std::string(c.text), midnight);
        EXPECT_EQ(entry.answers, c.answers);
        EXPECT_EQ(entry.emotions, c.emotions);
        EXPECT_EQ(entry.step, c.step);
        EXPECT_EQ(entry.finished, c.finished);
        EXPECT_EQ(entry.readFully, c.readFully);
    }
}

TEST(DiaryEntryRead, SurvivesAnyStoredText) {
    // Besides broken JSON these hold invalid UTF-8, numbers beyond double and brackets nested deep
    // enough to exhaust the stack of a parser that recurses. The s suffix matters for the text
    // with \0: without it the string would end at that byte.
    const std::string garbage[] = {
        "",
        "{",
        "\xff\xfe{}",
        "{\"answers\":{\"0\":\"\xc3\x28\"}}",
        "{\"answers\":{\"\xed\xa0\x80\":\"x\"}}",
        std::string(200000, '[') + std::string(200000, ']'),
        "{\"answers\":{\"9\":" + std::string(100000, '[') + std::string(100000, ']') + "}}",
        "{\"step\":1e999}",
        "{\"step\":-0.0,\"schemaVersion\":-1e18}",
        "{\"a\":\"\0\",\"step\":2}"s,
        "null",
        "\"text\"",
    };
    for (const auto& text : garbage) {
        auto entry = DiaryEntry::read(text, midnight);
        EXPECT_GE(entry.step, 0);
        EXPECT_LE(entry.step, 10);
        // Writing has to cope with whatever the read kept, so broken bytes or deep nesting inside
        // an answer must not make it fail either.
        EXPECT_FALSE(entry.encode().empty());
    }
}

TEST(DiaryEntryRecord, WritesTheTenFieldsInOrder) {
    DiaryEntry entry;
    entry.date = midnight;
    entry.answers = {{0, "23:00"}, {1, "20"},    {2, "1"}, {3, "06:30"},
                     {4, "30"},    {5, "15"},    {6, "4"}, {7, "Joy 70%, Anxiety 30%"},
                     {8, "3"},     {9, "\u2014"}};
    // Deliberately not in alphabetical order: the record lists emotions in the order they were
    // entered.
    entry.emotions = {{"joy", 70}, {"anxiety", 30}};
    entry.step = 10;
    entry.finished = true;
    // From 23:00 to 06:30 is 450 minutes. Adding the 15 of answer 5 gives 465 in bed and 06:45 as
    // the time out of bed; taking off the 20 of answer 1 and the 30 of answer 4 leaves 400 asleep,
    // and 400 / 465 is 86.02 percent.
    EXPECT_EQ(entry.encode(),
              R"({"date":"2024-03-05T00:00:00.000","schemaVersion":3,)"
              R"("emotions":{"joy":70,"anxiety":30},"answers":{"0":"23:00","1":"20","2":"1",)"
              R"("3":"06:30","4":"30","5":"15","6":"4","7":"Joy 70%, Anxiety 30%","8":"3",)"
              R"("9":"—"},"step":10,"finished":true,"timeInBedMinutes":465,)"
              R"("totalSleepMinutes":400,"sleepEfficiency":86.02150537634408,)"
              R"("outOfBedTime":"06:45"})");

    DiaryEntry fresh;
    fresh.date = midnight;
    // The computed fields are written as null, not left out, when the answers they need are
    // missing.
    EXPECT_EQ(fresh.encode(),
              R"({"date":"2024-03-05T00:00:00.000","schemaVersion":3,"emotions":{},)"
              R"("answers":{},"step":0,"finished":false,"timeInBedMinutes":null,)"
              R"("totalSleepMinutes":null,"sleepEfficiency":null,"outOfBedTime":null})");
}

TEST(DiaryEntryRecord, EfficiencyAlwaysHasAFraction) {
    DiaryEntry entry;
    // 480 minutes in bed and none of them awake give exactly 100, which must still be written as
    // 100.0.
    entry.answers = {{0, "22:00"}, {1, "0"}, {3, "06:00"}, {4, "0"}, {5, "0"}};
    EXPECT_NE(entry.encode().find(R"("sleepEfficiency":100.0,)"), std::string::npos)
        << entry.encode();
    // 600 minutes to fall asleep exceed the 480 in bed; the efficiency stops at 0.0 and does not
    // turn negative.
    entry.answers[1] = "600";
    EXPECT_NE(entry.encode().find(R"("sleepEfficiency":0.0,)"), std::string::npos)
        << entry.encode();
}

TEST(DiaryEntryRecord, ReadingWhatWasWrittenGivesTheSameState) {
    DiaryEntry entry;
    entry.date = *DiaryDateTime::parse("2024-03-05T06:07:08.009Z");
    // The quotes, the line break and the letters outside ASCII must come through JSON escaping
    // unchanged.
    entry.answers = {{0, "23:00"}, {1, "20"}, {7, "Ärger 5%"}, {9, "line\n\"two\""}};
    entry.emotions = {{"custom:Müde", 5}, {"anger", 100}, {"joy", 0}};
    // Differs from the number of answers on purpose: the step is stored, not worked out from them.
    entry.step = 2;
    auto again = DiaryEntry::read(entry.encode(), midnight);
    EXPECT_EQ(again.date, entry.date);
    EXPECT_EQ(again.answers, entry.answers);
    EXPECT_EQ(again.emotions, entry.emotions);
    EXPECT_EQ(again.step, 2);
    EXPECT_EQ(again.snapshot(), entry.snapshot());
}

TEST(DiaryEntryState, SnapshotIgnoresTheOrderOfEntry) {
    DiaryEntry a;
    // Keys 9, 10 and 2 tell numeric order from text order, which would put "10" first.
    a.answers = {{9, "x"}, {10, "y"}, {2, "z"}};
    a.emotions = {{"joy", 70}, {"anger", 5}};
    DiaryEntry b = a;
    b.emotions = {{"anger", 5}, {"joy", 70}};
    EXPECT_EQ(a.snapshot(), b.snapshot());
    // Holds answers and emotions only, so a change of step, date or finished does not show in a
    // snapshot.
    EXPECT_EQ(a.snapshot(),
              R"({"answers":{"2":"z","9":"x","10":"y"},"emotions":{"anger":5,"joy":70}})");
    // Order is ignored but values are not: a changed percentage has to make the snapshots differ.
    b.emotions[0].second = 10;
    EXPECT_NE(a.snapshot(), b.snapshot());
}

TEST(DiaryEntryState, EmotionSummaryUsesTheGivenLabelsInOrder) {
    DiaryEntry entry;
    entry.emotions = {{"joy", 70}, {"custom:Tired", 30}};
    // The brackets prove that the summary went through this function. For custom ids, substr(7)
    // drops the seven characters of "custom:".
    auto label = [](const std::string& id) {
        return id.starts_with("custom:") ? id.substr(7) : "<" + id + ">";
    };
    EXPECT_EQ(entry.emotionSummary(label), "<joy> 70%, Tired 30%");
    EXPECT_EQ(DiaryEntry().emotionSummary(label), "");
}

TEST(DiaryEntryState, ChecksAnswersByQuestion) {
    struct Case {
        int question;
        const char* text;
        AnswerCheck check;
    };
    // Questions 0 and 3 take a clock up to 23:59. Question 4 takes whole minutes from 0 to 1440,
    // both included, and a number too long for an integer is refused instead of wrapping round.
    // Empty text is ignored at 0 and 1 but accepted at 9, the optional last question. Numbers
    // outside 0 to 9 are no questions and are ignored.
    const Case cases[] = {
        {0, "23:45", AnswerCheck::accepted}, {0, "7:05", AnswerCheck::accepted},
        {0, "24:00", AnswerCheck::badClock}, {3, "abc", AnswerCheck::badClock},
        {0, "", AnswerCheck::ignored},       {1, "", AnswerCheck::ignored},
        {4, "0", AnswerCheck::accepted},     {4, "1440", AnswerCheck::accepted},
        {4, "-1", AnswerCheck::badNumber},   {4, "1441", AnswerCheck::badNumber},
        {4, "12.5", AnswerCheck::badNumber}, {4, "abc", AnswerCheck::badNumber},
        {2, "3", AnswerCheck::accepted},     {5, "99999999999999999999", AnswerCheck::badNumber},
        {6, "4", AnswerCheck::accepted},     {7, "Joy 70%", AnswerCheck::accepted},
        {9, "", AnswerCheck::accepted},      {9, "anything", AnswerCheck::accepted},
        {10, "x", AnswerCheck::ignored},     {-1, "x", AnswerCheck::ignored},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DiaryEntry::checkAnswer(c.question, c.text), c.check)
            << c.question << " \"" << c.text << '"';
    }
}

TEST(DiaryEntryState, TrimsEveryKindOfSurroundingSpace) {
    EXPECT_EQ(trimAnswer("  23:30\t\n"), "23:30");
    // These spaces take two or three bytes each in UTF-8, so a test of single bytes would not find
    // them.
    EXPECT_EQ(trimAnswer("\u00a0\u3000note\u2009\ufeff"), "note");
    EXPECT_EQ(trimAnswer(" a b "), "a b");
    EXPECT_EQ(trimAnswer(" \u2003 "), "");
    // Only whole characters: a lone lead byte is no space.
    EXPECT_EQ(trimAnswer("\xe2\x80"), "\xe2\x80");
}

TEST(DiaryEntryState, AnsweringAndGoingBack) {
    DiaryEntry entry;
    // Set by hand so that answering question 5 has something to clear.
    entry.legacyRiseClock = true;
    const char* answers[] = {"23:00", "20", "1", "06:30", "30", "15", "4", "Joy 70%", "3", ""};
    for (int question = 0; question < 10; ++question) {
        ASSERT_EQ(entry.step, question);
        ASSERT_FALSE(entry.finished);
        // Stores the text under the current step and moves one on; the tenth answer also finishes
        // the entry.
        entry.accept(answers[question]);
        if (question == 5) {
            EXPECT_FALSE(entry.legacyRiseClock);  // answer 5 is minutes from now on
        }
    }
    EXPECT_TRUE(entry.finished);
    EXPECT_EQ(entry.step, 10);
    // The empty last answer is stored as a dash, so a skipped question still has an entry.
    EXPECT_EQ(entry.answers.at(9), "\u2014");
    entry.accept("ignored once finished");
    EXPECT_EQ(entry.answers.size(), 10u);

    entry.emotions = {{"joy", 70}};
    // Moves to the question before, returns its answer so it can be shown again, and reopens a
    // finished entry.
    EXPECT_EQ(entry.goBack(), "\u2014");
    EXPECT_FALSE(entry.finished);
    EXPECT_EQ(entry.step, 9);
    EXPECT_EQ(entry.goBack(), "3");
    EXPECT_EQ(entry.emotions.size(), 1u);
    EXPECT_EQ(entry.goBack(), "Joy 70%");
    // Answer 7 is the text form of the emotions, so going back to it drops both. The step before,
    // to question 8, left the emotions alone.
    EXPECT_TRUE(entry.emotions.empty());
    EXPECT_FALSE(entry.answers.contains(7));

    DiaryEntry fresh;
    // At the first question there is nothing to go back to: the result is empty and the step stays
    // 0.
    EXPECT_EQ(fresh.goBack(), "");
    EXPECT_EQ(fresh.step, 0);
}

TEST(DiaryEntryState, EditingAnswersOfAFinishedRecord) {
    // Version 2 with a clock in answer 5 and no answer 3, so the record starts with the flag set.
    auto entry = DiaryEntry::read(
        R"({"schemaVersion":2,"step":10,"finished":true,"answers":{"0":"23:00","1":"0",)"
        R"("4":"0","5":"07:15","6":"4"}})",
        midnight);
    ASSERT_TRUE(entry.legacyRiseClock);
    auto baseline = entry.snapshot();
    entry.editAnswer(6, "2");
    EXPECT_NE(entry.snapshot(), baseline);
    entry.editAnswer(6, "4");
    EXPECT_EQ(entry.snapshot(), baseline);  // changed back: nothing to save

    entry.editAnswer(9, "");
    EXPECT_EQ(entry.answers.at(9), "\u2014");
    entry.editAnswer(5, "07:30");  // still a clock: the old reading stays
    EXPECT_TRUE(entry.legacyRiseClock);
    entry.editAnswer(3, "06:30");
    // Minutes replace the clock, which clears the flag and lets the record be written as version
    // 3.
    entry.editAnswer(5, "20");
    EXPECT_FALSE(entry.legacyRiseClock);
    EXPECT_EQ(entry.toRecord()["schemaVersion"], 3);
    // From 23:00 to 06:30 is 450 minutes, and the 20 of answer 5 make 470.
    EXPECT_EQ(entry.toRecord()["timeInBedMinutes"], 470);
    // Unlike accept and goBack, the edit calls neither move the step nor reopen the entry.
    EXPECT_EQ(entry.step, 10);
    EXPECT_TRUE(entry.finished);

    auto label = [](const std::string& id) { return "<" + id + ">"; };
    // Sets the emotions and rewrites answer 7 from them, so the list and its text cannot drift
    // apart.
    entry.editEmotions({{"joy", 70}, {"fear", 20}}, label);
    EXPECT_EQ(entry.answers.at(7), "<joy> 70%, <fear> 20%");
    EXPECT_EQ(entry.toRecord()["emotions"], Json::parse(R"({"joy":70,"fear":20})"));
    entry.editEmotions({}, label);  // none chosen: the answer is the dash, as when skipped
    EXPECT_EQ(entry.answers.at(7), "\u2014");
    EXPECT_TRUE(entry.emotions.empty());
}

class DiaryEntryStore : public ::testing::Test {
  protected:
    // Must be declared before store, whose initializer asks it for the path. Members are destroyed
    // in reverse order, so the store goes first.
    TempDir dir;
    SqliteKeyValueStore store{dir.file("diary.db")};
};

TEST_F(DiaryEntryStore, SavesReadsAndRemovesTheDay) {
    DiaryEntry entry;
    entry.date = midnight;
    entry.accept("23:30");
    DiaryEntry::save(store, march5, entry);
    // Month and day carry no leading zero in the key.
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"velmoria_sleep_2024-3-5"}));
    auto again = DiaryEntry::readDay(store, march5, midnight);
    EXPECT_EQ(again.answers, (Answers{{0, "23:30"}}));
    EXPECT_EQ(again.step, 1);
    EXPECT_TRUE(again.isDraft());
    // What the entry writes, the diary lists.
    auto listed = SleepDiaryStore::load(store);
    ASSERT_EQ(listed.size(), 1u);
    // The diary list and the entry must agree on key and format, or a saved day would not show up
    // there.
    EXPECT_EQ(listed[0], entry.toRecord());
    EXPECT_TRUE(RecordView::isDraft(listed[0]));

    EXPECT_TRUE(DiaryEntry::removeDay(store, march5));
    EXPECT_TRUE(store.keys().empty());
}

TEST_F(DiaryEntryStore, RefusedSaveIsAnErrorAndKeepsTheOldRecord) {
    DiaryEntry entry;
    entry.date = midnight;
    entry.accept("23:30");
    DiaryEntry::save(store, march5, entry);
    store.execForTests("PRAGMA max_page_count=1");  // clamps to the current size
    entry.accept(std::string(60000, '5'));  // within the record limit, beyond the page limit
    try {
        DiaryEntry::save(store, march5, entry);
        FAIL() << "a save into a full database succeeded";
    } catch (const StateError& e) {
        EXPECT_STREQ(e.what(), "Could not save diary entry");
    }
    // One answer means step 1, so the earlier record is still whole and nothing of the refused one
    // was written.
    EXPECT_EQ(DiaryEntry::readDay(store, march5, midnight).step, 1);
}

TEST(RecordView, ReadsWhatTheScreensNeed) {
    struct Case {
        const char* record;
        int rating;
        bool draft;
    };
    // A rating may be a number or text with spaces around it, and key "06" counts as 6. Fractions,
    // words, numbers too large for an int and answers held in a list give 0. There is no upper
    // limit: "9" stays 9. A record is a draft unless finished is the JSON value true.
    const Case cases[] = {
        {R"({"answers":{"6":"4"},"finished":true})", 4, false},
        {R"({"answers":{"6":" 5 "},"finished":true})", 5, false},
        {R"({"answers":{"6":3},"finished":true})", 3, false},
        {R"({"answers":{"6":"9"},"finished":false})", 9, true},
        {R"({"answers":{"6":"good"},"finished":"true"})", 0, true},
        {R"({"answers":{"6":"4.5"}})", 0, true},
        {R"({"answers":{"6":"99999999999"}})", 0, true},
        {R"({"answers":["x","x","x","x","x","x","4"]})", 0, true},
        {R"({"answers":{"06":"2"},"finished":true})", 2, false},
        {R"([])", 0, true},
    };
    for (const auto& c : cases) {
        auto record = Json::parse(c.record);
        EXPECT_EQ(RecordView::rating(record), c.rating) << c.record;
        EXPECT_EQ(RecordView::isDraft(record), c.draft) << c.record;
    }
    auto record = Json::parse(R"({"date":"2024-03-05T07:00:00.000Z","answers":{"1":20}})");
    EXPECT_EQ(RecordView::answer(record, Question::latency), "20");
    // The stored number 20 can be read both as text and as a whole number.
    EXPECT_EQ(RecordView::wholeAnswer(record, Question::latency), 20);
    EXPECT_EQ(RecordView::answer(record, Question::awakenings), std::nullopt);
    EXPECT_EQ(RecordView::dateTime(record)->format(), "2024-03-05T07:00:00.000Z");
    EXPECT_EQ(RecordView::dateTime(Json::parse(R"({"date":"later"})")), std::nullopt);
}

}  // namespace
// bringsNoSleep compares the entry before and after an answer and is true only for the answer that
// uses up the last minute of sleep.
TEST(DiaryEntryState, NoticesTheAnswerThatLeavesNoSleep) {
    // Bedtime, minutes to fall asleep, awakenings, final wake, minutes awake.
    struct Case {
        const char* name;
        // Given to accept in order, so the position in the list is the question number.
        std::vector<std::string> before;
        std::string next;
        bool asks;
    };
    // 01:15 to 02:00 is 45 minutes, fewer than the 90 spent falling asleep. 23:00 to 07:00 is 480,
    // all of it awake. 23:00 to 23:02 less one minute leaves one, which is enough. Without a final
    // wake there is no span to judge, however long falling asleep took.
    const std::vector<Case> cases = {
        {"falling asleep outlasts the night", {"01:15", "90", "0", "02:00"}, "0", true},
        {"awake the whole span", {"23:00", "0", "1", "07:00"}, "480", true},
        {"an ordinary night", {"23:00", "20", "1", "07:00"}, "15", false},
        {"one minute of sleep is still sleep", {"23:00", "0", "1", "23:02"}, "1", false},
        {"no span yet", {"23:00", "600"}, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiaryEntry entry;
        for (const std::string& answer : c.before) {
            entry.accept(answer);
        }
        // Works on a copy, because the check needs the state before the answer as well.
        DiaryEntry next = entry;
        next.accept(c.next);
        EXPECT_EQ(DiaryEntry::bringsNoSleep(entry, next), c.asks);
        // Asked once: a later answer on a night already without sleep does not ask again.
        DiaryEntry later = next;
        later.accept("10");
        EXPECT_FALSE(DiaryEntry::bringsNoSleep(next, later));
    }
}

}  // namespace velmoria
