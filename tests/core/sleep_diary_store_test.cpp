/*
 * Checks the path of a sleep diary record from its date text to its storage key, and from a
 * key-value store back to a sorted or filtered list. The first tests call static functions on JSON
 * built in memory. The Load tests first write raw text into a SQLite store, so load meets bad
 * entries just as they were stored. The range tests pass their records in directly and need no
 * store.
 */
#include <gtest/gtest.h>

#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"
#include "days.h"
#include "temp_dir.h"

namespace velmoria {
namespace {

using namespace std::chrono;
using testing::TempDir;
using testing::ymd;

Json record(const std::string& date, bool finished = true) {
    return Json{{"date", date}, {"answers", Json::object()}, {"finished", finished}};
}

// Works for records whose date is text or missing. A numeric date does not convert to std::string,
// so the sorting test reads its fields directly.
std::vector<std::string> dates(const std::vector<Json>& records) {
    std::vector<std::string> result;
    for (const auto& r : records) {
        result.push_back(r.value("date", std::string()));
    }
    return result;
}

TEST(SleepDiaryStore, KeyForDayHasNoZeroPadding) {
    EXPECT_EQ(SleepDiaryStore::keyForDay(ymd(2025, 1, 1)), "velmoria_sleep_2025-1-1");
    EXPECT_EQ(SleepDiaryStore::keyForDay(ymd(2024, 3, 5)), "velmoria_sleep_2024-3-5");
    EXPECT_EQ(SleepDiaryStore::keyForDay(ymd(2025, 11, 14)), "velmoria_sleep_2025-11-14");
}

TEST(SleepDiaryStore, RecordDayTakesTheDateAsWritten) {
    struct Case {
        Json date;
        std::optional<Day> day;
    };
    // An empty expected day means the date is refused. Offsets can move the day: 01:00 at +02:00
    // is 23:00 UTC on 4 March, and 23:00 at -01:30 is 00:30 UTC on 6 March. Dashes stand in both
    // places or in neither, so 202403-05 fails. A time may stop after the hour, but not after a
    // colon. An array or object fails even with a good date inside.
    const Case cases[] = {
        {"2024-03-05", ymd(2024, 3, 5)},
        {"2024-03-05T00:00:00.000", ymd(2024, 3, 5)},
        {"2024-03-05T23:59:59.999", ymd(2024, 3, 5)},
        {"2024-03-05T23:30:00.000Z", ymd(2024, 3, 5)},
        {"2024-03-05 07:15", ymd(2024, 3, 5)},
        {"2024-03-05T07", ymd(2024, 3, 5)},
        {"20240305", ymd(2024, 3, 5)},
        {"20240305T071500", ymd(2024, 3, 5)},
        {"2024-03-05T07:15:00.123456789", ymd(2024, 3, 5)},
        // An offset makes it a UTC value: the UTC date counts.
        {"2024-03-05T01:00:00+02:00", ymd(2024, 3, 4)},
        {"2024-03-05T23:00:00-0130", ymd(2024, 3, 6)},
        {"2024-02-29", ymd(2024, 2, 29)},
        // Not text: first turned into text.
        {20240305, ymd(2024, 3, 5)},
        {"2023-02-29", {}},
        {"2024-13-01", {}},
        {"2024-00-10", {}},
        {"2024-03-32", {}},
        {"2024-3-5", {}},
        {"202403-05", {}},
        {"2024-03-05T24:00", {}},
        {"2024-03-05T07:60", {}},
        {"2024-03-05T07:", {}},
        {"2024-03-05T07:15Zjunk", {}},
        {"2024-03-05T07:15+25:00", {}},
        {" 2024-03-05", {}},
        {"yesterday", {}},
        {"", {}},
        {2024.5, {}},
        {true, {}},
        {nullptr, {}},
        {Json::array({"2024-03-05"}), {}},
        {Json{{"date", "2024-03-05"}}, {}},
    };
    for (const auto& c : cases) {
        // dump keeps the JSON type visible in a failure: the text 20240305 prints with quotes, the
        // number without.
        EXPECT_EQ(SleepDiaryStore::recordDay(Json{{"date", c.date}}), c.day) << c.date.dump();
    }
    EXPECT_EQ(SleepDiaryStore::recordDay(Json::object()), std::nullopt);
    EXPECT_EQ(SleepDiaryStore::recordDay(Json("2024-03-05")), std::nullopt);
}

TEST(SleepDiaryStore, KeyForRecordNeedsDayAnswersAndFinished) {
    // A draft gets a key too: finished must be a boolean, but false will do.
    EXPECT_EQ(SleepDiaryStore::keyForRecord(record("2024-03-05T00:00:00.000", false)),
              "velmoria_sleep_2024-3-5");
    // Each text but the last spoils one field of an otherwise good record. The last is no object
    // at all.
    const char* invalid[] = {
        R"({"answers":{},"finished":true})",
        R"({"date":"someday","answers":{},"finished":true})",
        R"({"date":"2024-03-05","finished":true})",
        R"({"date":"2024-03-05","answers":[],"finished":true})",
        R"({"date":"2024-03-05","answers":{}})",
        R"({"date":"2024-03-05","answers":{},"finished":null})",
        R"({"date":"2024-03-05","answers":{},"finished":"true"})",
        R"({"date":"2024-03-05","answers":{},"finished":1})",
        R"(["2024-03-05"])",
    };
    for (const char* text : invalid) {
        try {
            SleepDiaryStore::keyForRecord(Json::parse(text));
            // ADD_FAILURE does not leave the test, so the remaining texts are still tried.
            ADD_FAILURE() << "accepted " << text;
        } catch (const FormatError& e) {
            EXPECT_STREQ(e.what(), "Invalid sleep diary record");
        }
    }
}

// Member order matters: store takes its path from dir, so dir must be built first, and it is
// destroyed only after store has gone.
class SleepDiaryStoreLoad : public ::testing::Test {
  protected:
    TempDir dir;
    SqliteKeyValueStore store{dir.file("diary.db")};
};

TEST_F(SleepDiaryStoreLoad, EmptyStoreGivesNothing) {
    EXPECT_TRUE(SleepDiaryStore::load(store).empty());
}

TEST_F(SleepDiaryStoreLoad, ListsReadableRecordsNewestFirstAndSkipsTheRest) {
    // Only the first three can be read. The third lacks answers and finished, so load asks for
    // less than keyForRecord does. Among the rest, the byte \xff is not valid UTF-8, and the
    // arrays nested 100000 deep must be skipped without exhausting the stack. In a LIKE pattern an
    // underscore matches any character and ASCII case is ignored, hence the two look-alike keys.
    const std::pair<std::string, std::string> entries[] = {
        {"velmoria_sleep_2024-3-4", R"({"date":"2024-03-04T00:00:00.000","finished":true})"},
        {"velmoria_sleep_2024-3-5", R"({"date":"2024-03-05T00:00:00.000","finished":true})"},
        {"velmoria_sleep_2024-3-6", R"({"date":"2024-03-06","step":2,"extra":[1,2]})"},
        {"velmoria_sleep_2024-3-7", "not json"},
        {"velmoria_sleep_2024-3-8", R"({"date":"tuesday"})"},
        {"velmoria_sleep_2024-3-9", R"(["2024-03-09"])"},
        {"velmoria_sleep_2024-3-10", R"({"answers":{}})"},
        {"velmoria_sleep_2024-3-11", ""},
        {"velmoria_sleep_2024-3-12", "{\"date\":\"2024-03-12\",\"answers\":{\"9\":\"\xff\"}}"},
        {"velmoria_sleep_2024-3-13", "{\"date\":\"2024-03-13\"} trailing"},
        {"velmoria_sleep_2024-3-14", "{\"date\":\"2024-03-14\",\"x\":" + std::string(100000, '[') +
                                         std::string(100000, ']') + "}"},
        // Not diary keys at all, though a LIKE pattern would match some of them.
        {"velmoriaXsleep_2024-3-1", R"({"date":"2024-03-01"})"},
        {"VELMORIA_SLEEP_2024-3-2", R"({"date":"2024-03-02"})"},
        {"quilora_language", R"({"date":"2024-03-03"})"},
    };
    for (const auto& [key, value] : entries) {
        // A failed write would leave its entry out, and the check that it is skipped would then
        // prove nothing.
        ASSERT_TRUE(store.write(key, value));
    }
    auto records = SleepDiaryStore::load(store);
    EXPECT_EQ(dates(records), (std::vector<std::string>{"2024-03-06", "2024-03-05T00:00:00.000",
                                                        "2024-03-04T00:00:00.000"}));
    // Kept whole, unknown fields and all.
    EXPECT_EQ(records[0], Json::parse(R"({"date":"2024-03-06","step":2,"extra":[1,2]})"));
}

TEST_F(SleepDiaryStoreLoad, SortsByTheDateTextNotTheDay) {
    ASSERT_TRUE(store.write("velmoria_sleep_2024-3-5", R"({"date":"2024-03-05T00:00:00.000"})"));
    ASSERT_TRUE(store.write("velmoria_sleep_2024-3-4", R"({"date":"20240304"})"));
    ASSERT_TRUE(store.write("velmoria_sleep_2024-3-6", R"({"date":20240306})"));
    // As text, "2024-" sorts before "20240": the basic forms come first whatever their day.
    auto records = SleepDiaryStore::load(store);
    ASSERT_EQ(records.size(), 3u);
    // The date is turned into text for the ordering alone: the loaded record still holds a number.
    EXPECT_EQ(records[0]["date"], 20240306);
    EXPECT_EQ(records[1]["date"], "20240304");
    EXPECT_EQ(records[2]["date"], "2024-03-05T00:00:00.000");
}

TEST(SleepDiaryStoreRange, KeepsFinishedRecordsOfTheRangeOldestFirst) {
    // The list is in no date order. 6 March drops out four times: as a draft, with finished as
    // text, without finished, and as a bare string.
    std::vector<Json> records = {
        record("2024-03-05T00:00:00.000"),
        record("2024-03-04T00:00:00.000"),
        record("2024-03-06", false),
        record("2024-03-07T10:00:00.000Z"),
        record("2024-03-03"),
        record("2024-03-08"),
        record("garbage"),
        Json{{"date", "2024-03-06"}, {"finished", "true"}},
        Json{{"date", "2024-03-06"}},
        Json("2024-03-06"),
    };
    // Both ends count. The record at 10:00 on 7 March stays, because its day is compared and not
    // its time.
    EXPECT_EQ(dates(SleepDiaryStore::completedInRange(records, ymd(2024, 3, 4), ymd(2024, 3, 7))),
              (std::vector<std::string>{"2024-03-04T00:00:00.000", "2024-03-05T00:00:00.000",
                                        "2024-03-07T10:00:00.000Z"}));
    EXPECT_EQ(dates(SleepDiaryStore::completedInRange(records, ymd(2024, 3, 5), ymd(2024, 3, 5))),
              (std::vector<std::string>{"2024-03-05T00:00:00.000"}));
    EXPECT_TRUE(
        SleepDiaryStore::completedInRange(records, ymd(2025, 1, 1), ymd(2025, 12, 31)).empty());
}

TEST(SleepDiaryStoreRange, RefusesAReversedRange) {
    try {
        // The range is checked even when there are no records to filter.
        SleepDiaryStore::completedInRange({}, ymd(2024, 3, 6), ymd(2024, 3, 5));
        FAIL() << "accepted a reversed range";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid date range");
    }
}

}  // namespace
}  // namespace velmoria
