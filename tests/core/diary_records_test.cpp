// The diary in memory must always list what a fresh read of the store lists, in the same order,
// however it got there: read once, then followed through single writes and whole re-reads.
#include <gtest/gtest.h>

#include <utility>

#include "core/diary/record_view.h"
#include "core/diary/sleep_timing.h"
#include "core/storage/diary_records.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"
#include "days.h"
#include "temp_dir.h"

namespace velmoria {
namespace {

using namespace std::chrono;
using testing::TempDir;
using testing::ymd;

std::string key(int y, unsigned m, unsigned d) {
    return SleepDiaryStore::keyForDay(ymd(y, m, d));
}

std::string text(const std::string& date, bool finished, const std::string& rating = "4") {
    return Json{
        {"date", date},
        {"answers",
         {{"0", "23:00"}, {"1", "15"}, {"3", "07:00"}, {"4", "20"}, {"5", "10"}, {"6", rating}}},
        {"finished", finished}}
        .dump();
}

class DiaryRecordsTest : public ::testing::Test {
  protected:
    // The diary as a fresh read of the store gives it, as whole records.
    std::vector<Json> fresh() const { return SleepDiaryStore::load(store); }

    void write(const std::string& k, const std::string& value) {
        ASSERT_TRUE(store.write(k, value));
    }

    TempDir dir;
    SqliteKeyValueStore store{dir.file("velmoria.db")};
};

// Odd texts beside good ones: those a load skips are skipped, equal dates keep key order.
TEST_F(DiaryRecordsTest, ReadsWhatTheStoreListsInItsOrder) {
    write(key(2024, 3, 1), text("2024-03-01T00:00:00.000", true));
    write(key(2024, 3, 2), "  {\"date\": \"2024-03-02\", \"answers\": {}, \"finished\": false}  ");
    write(key(2024, 3, 3), "not json");
    write(key(2024, 3, 4), R"({"date":"2024-02-30","answers":{},"finished":true})");
    write(key(2024, 3, 5), R"(["a list"])");
    // Same date under two keys: key order decides ("2024-3-10" before "2024-3-6").
    write(key(2024, 3, 6), text("2024-03-06T00:00:00.000", true, "2"));
    write(key(2024, 3, 10), text("2024-03-06T00:00:00.000", true, "5"));
    write("velmoria_sleepy", text("2024-03-07T00:00:00.000", true));
    write("quilora_language", "heb");

    DiaryRecords diary = DiaryRecords::load(store);
    EXPECT_EQ(diary.decoded(), fresh());
    ASSERT_EQ(diary.size(), 4);
    EXPECT_EQ(diary.all()[0].key, key(2024, 3, 10));
    EXPECT_EQ(diary.all()[1].key, key(2024, 3, 6));
    // The stored bytes are kept exactly, white space and all.
    const StoredRecord* spaced = diary.find(key(2024, 3, 2));
    ASSERT_NE(spaced, nullptr);
    EXPECT_EQ(spaced->text, *store.read(key(2024, 3, 2)));
}

// The fields kept are those the screens would read from the whole record.
TEST_F(DiaryRecordsTest, KeepsTheFieldsTheScreensRead) {
    const std::string values[] = {
        text("2024-03-01T00:00:00.000", true),
        text("2024-03-02T23:30:00+05:00", false, "x"),
        R"({"date":"2024-03-03","answers":{"6":3.5},"finished":"yes","timeInBedMinutes":480})",
        R"({"date":"2024-03-04","answers":{"06":"2"},"finished":true,"sleepEfficiency":87.5})",
    };
    for (const std::string& value : values) {
        auto record = StoredRecord::read("k", value);
        ASSERT_TRUE(record) << value;
        Json whole = Json::parse(value);
        SleepTiming timing = SleepTiming::fromRecord(whole);
        EXPECT_EQ(record->day, SleepDiaryStore::recordDay(whole)) << value;
        EXPECT_EQ(record->finished, !RecordView::isDraft(whole)) << value;
        EXPECT_EQ(record->rating, RecordView::rating(whole)) << value;
        EXPECT_EQ(record->timeInBed, timing.timeInBed) << value;
        EXPECT_EQ(record->totalSleep, timing.totalSleep) << value;
        EXPECT_EQ(record->efficiency, timing.efficiency) << value;
        EXPECT_EQ(record->json(), whole) << value;
    }
}

// Single changes as the program makes them, each followed by update(): the list stays what a
// fresh read gives, and each change names the days it touched.
TEST_F(DiaryRecordsTest, FollowsSingleChangesInPlace) {
    write(key(2024, 3, 1), text("2024-03-01T00:00:00.000", true));
    write(key(2024, 3, 3), text("2024-03-03T00:00:00.000", true));
    DiaryRecords diary = DiaryRecords::load(store);

    struct Change {
        const char* what;
        std::string key;
        std::optional<std::string> value;  // nothing: removed
        std::vector<Day> days;
    };
    const std::vector<Change> changes = {
        {"new day in the middle",
         key(2024, 3, 2),
         text("2024-03-02T00:00:00.000", false),
         {ymd(2024, 3, 2)}},
        {"draft finished",
         key(2024, 3, 2),
         text("2024-03-02T00:00:00.000", true),
         {ymd(2024, 3, 2)}},
        {"same text again", key(2024, 3, 2), text("2024-03-02T00:00:00.000", true), {}},
        {"newest day", key(2024, 3, 9), text("2024-03-09T00:00:00.000", false), {ymd(2024, 3, 9)}},
        {"date moved to another day",
         key(2024, 3, 1),
         text("2024-03-05T00:00:00.000", true),
         {ymd(2024, 3, 1), ymd(2024, 3, 5)}},
        {"unreadable text drops the record", key(2024, 3, 3), "{", {ymd(2024, 3, 3)}},
        {"removed", key(2024, 3, 9), std::nullopt, {ymd(2024, 3, 9)}},
        {"removing what is not there", key(2024, 3, 20), std::nullopt, {}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        if (change.value) {
            write(change.key, *change.value);
        } else {
            store.remove(change.key);
        }
        EXPECT_EQ(diary.update(change.key, store.read(change.key)), change.days);
        EXPECT_EQ(diary.decoded(), fresh());
    }
}

// Many changes behind its back (an import, a sync): one re-read takes them all.
TEST_F(DiaryRecordsTest, ReconcileTakesEveryChangeOfTheStore) {
    for (unsigned d = 1; d <= 6; ++d) {
        write(key(2024, 3, d), text("2024-03-0" + std::to_string(d) + "T00:00:00.000", true));
    }
    DiaryRecords diary = DiaryRecords::load(store);
    write(key(2024, 3, 2), text("2024-03-02T00:00:00.000", false));  // changed
    store.remove(key(2024, 3, 4));                                   // removed
    write(key(2024, 3, 8), text("2024-03-08T00:00:00.000", true));   // added
    write(key(2024, 3, 5), text("2024-02-27T00:00:00.000", true));   // moved back a week

    EXPECT_EQ(diary.reconcile(store),
              (std::vector<Day>{ymd(2024, 2, 27), ymd(2024, 3, 2), ymd(2024, 3, 4), ymd(2024, 3, 5),
                                ymd(2024, 3, 8)}));
    EXPECT_EQ(diary.decoded(), fresh());
    EXPECT_TRUE(diary.reconcile(store).empty());
}

TEST_F(DiaryRecordsTest, CompletedRangesAreTheStoresOwn) {
    write(key(2024, 3, 1), text("2024-03-01T00:00:00.000", true));
    write(key(2024, 3, 2), text("2024-03-02T00:00:00.000", false));
    write(key(2024, 3, 3), text("2024-03-03T00:00:00.000", true));
    write(key(2024, 3, 4), text("2024-03-03T08:00:00.000", true, "1"));
    write(key(2024, 3, 31), text("2024-03-31T00:00:00.000", true));
    DiaryRecords diary = DiaryRecords::load(store);
    const std::vector<Json> all = fresh();
    const std::pair<Day, Day> ranges[] = {
        {ymd(2024, 3, 1), ymd(2024, 3, 31)},
        {ymd(2024, 3, 2), ymd(2024, 3, 3)},
        {ymd(2024, 3, 2), ymd(2024, 3, 2)},
        {ymd(2023, 1, 1), ymd(2023, 12, 31)},
    };
    for (const auto& [from, to] : ranges) {
        std::vector<Json> expected = SleepDiaryStore::completedInRange(all, from, to);
        EXPECT_EQ(diary.completedInRange(from, to), expected);
        EXPECT_EQ(diary.countCompletedInRange(from, to), static_cast<int>(expected.size()));
    }
    EXPECT_THROW(diary.completedInRange(ymd(2024, 3, 2), ymd(2024, 3, 1)), ArgumentError);
    EXPECT_THROW(diary.countCompletedInRange(ymd(2024, 3, 2), ymd(2024, 3, 1)), ArgumentError);

    std::vector<Json> recent = diary.decodedSince(ymd(2024, 3, 3));
    EXPECT_EQ(recent, std::vector<Json>(all.begin(), all.begin() + 3));
}

}  // namespace
}  // namespace velmoria
