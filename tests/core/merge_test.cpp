/*
 * Checks SleepDiaryStore::mergeMissing against a SQLite store that starts empty in each test. A
 * merge first checks the whole incoming list and throws FormatError before it writes. Then a day
 * without a stored record is written, an equal record is passed over, and one that differs is
 * counted as a conflict while the stored text stays. A write the database refuses ends the merge
 * with StateError but keeps the records written before it, so the same list can be merged again.
 */
#include <gtest/gtest.h>

#include "core/diary/record_fields.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"
#include "temp_dir.h"

namespace velmoria {
namespace {

using testing::TempDir;

Json record(const std::string& date, const std::string& note = "fine") {
    // Built as text so that key order and the form 85.0 are fixed. date and note go in unescaped,
    // so a quote or backslash in them would break the JSON.
    return Json::parse(R"({"date":")" + date +
                       R"(","schemaVersion":3,"emotions":{"joy":70},"answers":{"0":"23:00",)"
                       R"("9":")" +
                       note + R"("},"step":10,"finished":true,"sleepEfficiency":85.0})");
}

std::vector<Json> daysOfMarch(int count) {
    std::vector<Json> records;
    for (int d = 1; d <= count; ++d) {
        records.push_back(record("2025-03-" + std::string(d < 10 ? "0" : "") + std::to_string(d)));
    }
    return records;
}

class Merge : public ::testing::Test {
  protected:
    TempDir dir;
    SqliteKeyValueStore store{dir.file("diary.db")};

    // The store must be empty before the call, since the last check takes any key for a write made
    // before the error. Calls can follow one another because a refused list leaves nothing behind.
    void expectFormatError(const std::vector<Json>& records, const char* message) {
        try {
            SleepDiaryStore::mergeMissing(store, records);
            ADD_FAILURE() << "merged; expected " << message;
        } catch (const FormatError& e) {
            EXPECT_STREQ(e.what(), message);
        }
        EXPECT_TRUE(store.keys().empty()) << "wrote before failing with " << message;
    }
};

TEST_F(Merge, AddsMissingDaysExactlyAsTheyArrived) {
    const std::string text =
        R"({"finished":false,"answers":{"1":20,"0":"23:00"},"date":"2025-03-02T00:00:00.000",)"
        R"("sleepEfficiency":100.0,"unknown":{"b":[1,2.50,null],"a":"\u00e9"}})";
    // Parsing already turns 2.50 into 2.5 and the escape into é, so the expected text differs from
    // the input there. The time in the date stays in the record but does not enter its key.
    auto result = SleepDiaryStore::mergeMissing(store, {record("2025-03-01"), Json::parse(text)});
    EXPECT_EQ(result.computerAdded, 2);
    EXPECT_EQ(result.computerConflicts, 0);
    // Same keys in the same order, same number forms, nothing added or normalised.
    EXPECT_EQ(store.read("velmoria_sleep_2025-3-2"),
              R"({"finished":false,"answers":{"1":20,"0":"23:00"},)"
              R"("date":"2025-03-02T00:00:00.000","sleepEfficiency":100.0,)"
              R"("unknown":{"b":[1,2.5,null],"a":"é"}})");
    EXPECT_EQ(store.read("velmoria_sleep_2025-3-1"), record("2025-03-01").dump());
}

TEST_F(Merge, EqualRecordsAreNeitherAddedNorConflicts) {
    ASSERT_TRUE(store.write("velmoria_sleep_2025-3-1", record("2025-03-01").dump()));
    // Other key order, 85 for 85.0, nested objects reordered: still the same record.
    auto reordered = Json::parse(
        R"({"sleepEfficiency":85,"finished":true,"step":10.0,"answers":{"9":"fine","0":"23:00"},
        "emotions":{"joy":70},"schemaVersion":3,"date":"2025-03-01"})");
    auto result = SleepDiaryStore::mergeMissing(store, {reordered});
    EXPECT_EQ(result.computerAdded, 0);
    EXPECT_EQ(result.computerConflicts, 0);
    // The incoming record would give a different text, so this shows that an equal record is not
    // rewritten.
    EXPECT_EQ(store.read("velmoria_sleep_2025-3-1"), record("2025-03-01").dump());
}

TEST_F(Merge, DifferentOrUnreadableStoredRecordIsAConflictAndStays) {
    ASSERT_TRUE(store.write("velmoria_sleep_2025-3-1", record("2025-03-01").dump()));
    ASSERT_TRUE(store.write("velmoria_sleep_2025-3-2", "not json"));
    ASSERT_TRUE(store.write("velmoria_sleep_2025-3-3", record("2025-03-03").dump()));
    auto differs = record("2025-03-03");
    differs["emotions"] = Json::array({"joy", 70});  // a list is not an equal object
    // Four outcomes in one list: a changed note, stored text that does not parse, a list in place
    // of an object, and a free day. The list in emotions passes the record check, as it is counted
    // and not thrown.
    auto result = SleepDiaryStore::mergeMissing(
        store,
        {record("2025-03-01", "other"), record("2025-03-02"), differs, record("2025-03-04")});
    EXPECT_EQ(result.computerAdded, 1);
    EXPECT_EQ(result.computerConflicts, 3);
    EXPECT_EQ(store.read("velmoria_sleep_2025-3-1"), record("2025-03-01").dump());
    EXPECT_EQ(store.read("velmoria_sleep_2025-3-2"), "not json");
    EXPECT_EQ(store.read("velmoria_sleep_2025-3-3"), record("2025-03-03").dump());
}

TEST_F(Merge, ListsAreComparedInOrder) {
    auto stored = record("2025-03-01");
    stored["extra"] = Json::parse(R"([1,[2,3],{"a":1,"b":2}])");
    ASSERT_TRUE(store.write("velmoria_sleep_2025-3-1", stored.dump()));
    struct Case {
        const char* extra;
        int conflicts;
    };
    // Numbers compare by value, so 1.0 equals 1, but true and "1" do not. Object keys may come in
    // another order; list elements may not.
    const Case cases[] = {
        {R"([1.0,[2,3.0],{"b":2,"a":1}])", 0},   {R"([[2,3],1,{"a":1,"b":2}])", 1},
        {R"([1,[2,3],{"a":1,"b":2},null])", 1},  {R"([1,[2,3],{"a":1}])", 1},
        {R"([1,[2,3],{"a":1,"b":2,"c":3}])", 1}, {R"([1,[2,3],{"a":1,"c":2}])", 1},
        {R"([true,[2,3],{"a":1,"b":2}])", 1},    {R"(["1",[2,3],{"a":1,"b":2}])", 1},
    };
    // One store serves the whole table, because neither an equal nor a conflicting record changes
    // it.
    for (const auto& c : cases) {
        auto incoming = record("2025-03-01");
        incoming["extra"] = Json::parse(c.extra);
        EXPECT_EQ(SleepDiaryStore::mergeMissing(store, {incoming}).computerConflicts, c.conflicts)
            << c.extra;
    }
}

TEST_F(Merge, BadListsFailBeforeAnyWrite) {
    // In each list here a valid record comes before the bad one, so checking and writing one
    // record at a time would leave it in the store and fail the helper's last check.
    auto third = daysOfMarch(3);
    third[2].erase("finished");
    expectFormatError(third, "Invalid sleep diary record");

    auto badDate = daysOfMarch(3);
    badDate[1]["date"] = "2025-02-30";
    expectFormatError(badDate, "Invalid sleep diary record");

    auto answersList = daysOfMarch(2);
    answersList[1]["answers"] = Json::array();
    expectFormatError(answersList, "Invalid sleep diary record");

    expectFormatError({record("2025-03-01"), Json::array()}, "Invalid sleep diary record");

    // One level past the limit is enough; far deeper trees would overflow the stack of the
    // copies that build the list, not of the check.
    auto deep = record("2025-03-02");
    Json nested = Json::array();
    for (size_t i = 0; i < maxJsonDepth; ++i) {
        nested = Json::array({std::move(nested)});
    }
    deep["extra"] = std::move(nested);
    expectFormatError({record("2025-03-01"), deep}, "Invalid sleep diary record");

    auto badText = record("2025-03-02");
    // dump() throws on invalid UTF-8, so such text must be caught by the check and not while
    // records are being written.
    badText["answers"]["9"] = std::string("\xff\xfe");
    expectFormatError({record("2025-03-01"), badText}, "Invalid sleep diary record");

    // Each record is valid alone; the first and third share a day although their date texts differ
    // and another record stands between them.
    expectFormatError({record("2025-03-01"), record("2025-03-02"), record("2025-03-01T23:00")},
                      "Duplicate diary date in transfer");
}

TEST_F(Merge, TwentyThousandRecordsPassOneMoreDoesNot) {
    std::vector<Json> records;
    records.reserve(20001);
    // Real calendar dates, one per day from 1990 into 2044: an impossible or repeated date would
    // be refused for another reason than the count.
    auto day = std::chrono::sys_days(std::chrono::year{1990} / 1 / 1);
    for (int i = 0; i < 20001; ++i) {
        std::chrono::year_month_day date(day + std::chrono::days(i));
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
        records.push_back(Json{{"date", text}, {"answers", Json::object()}, {"finished", false}});
    }
    expectFormatError(records, "Too many sleep records");
    records.pop_back();
    auto result = SleepDiaryStore::mergeMissing(store, records);
    EXPECT_EQ(result.computerAdded, 20000);
    EXPECT_EQ(store.keys().size(), 20000u);
}

TEST_F(Merge, MergingWhatLoadGaveChangesNothing) {
    ASSERT_TRUE(SleepDiaryStore::mergeMissing(store, daysOfMarch(5)).computerAdded == 5);
    ASSERT_TRUE(store.write("velmoria_sleep_2025-3-6",
                            R"({"date":"2025-03-06T00:00:00.000","answers":{},"finished":false,)"
                            R"("sleepEfficiency":100.0,"timeInBedMinutes":null})"));
    // What load returns, including a null field and a date with a time, must compare equal to the
    // stored text.
    auto result = SleepDiaryStore::mergeMissing(store, SleepDiaryStore::load(store));
    EXPECT_EQ(result.computerAdded, 0);
    EXPECT_EQ(result.computerConflicts, 0);
}

TEST_F(Merge, RefusedWriteKeepsTheEarlierRecordsAndASecondMergeAddsTheRest) {
    std::vector<Json> records;
    for (int d = 1; d <= 28; ++d) {
        records.push_back(record("2025-02-" + std::string(d < 10 ? "0" : "") + std::to_string(d),
                                 std::string(3000, 'n')));
    }
    store.execForTests("PRAGMA max_page_count=12");
    try {
        SleepDiaryStore::mergeMissing(store, records);
        FAIL() << "merged into a full database";
    } catch (const StateError& e) {
        EXPECT_STREQ(e.what(), "Could not save sleep diary record");
    }
    auto kept = SleepDiaryStore::load(store);
    ASSERT_GT(kept.size(), 0u);
    ASSERT_LT(kept.size(), records.size());
    // The kept ones are the first of the list, whole.
    for (const auto& stored : kept) {
        // If ten were kept, their positions must lie in 0 to 9; as the days are distinct, those
        // are the first ten. The search goes by key, so it does not depend on the order load
        // returns.
        auto key = SleepDiaryStore::keyForRecord(stored);
        auto original = std::find_if(records.begin(), records.end(), [&](const Json& r) {
            return SleepDiaryStore::keyForRecord(r) == key;
        });
        ASSERT_NE(original, records.end());
        EXPECT_LT(original - records.begin(), static_cast<long>(kept.size()));
        EXPECT_EQ(stored.dump(), original->dump());
    }

    store.execForTests("PRAGMA max_page_count=100000");
    auto rest = SleepDiaryStore::mergeMissing(store, records);
    // With ten kept, 28 - 10 = 18 are added; the ten count as equal, not as conflicts.
    EXPECT_EQ(rest.computerAdded, static_cast<int>(records.size() - kept.size()));
    EXPECT_EQ(rest.computerConflicts, 0);
    EXPECT_EQ(SleepDiaryStore::load(store).size(), records.size());
}

}  // namespace
}  // namespace velmoria
