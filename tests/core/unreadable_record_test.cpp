// A stored value that cannot be read as a record is never overwritten unseen: before a write
// replaces it, it is kept under an aside key outside the record range, and its day is told
// about once.
#include <gtest/gtest.h>

#include "core/diary/diary_entry.h"
#include "core/storage/diary_records.h"
#include "core/storage/json_checks.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"
#include "days.h"
#include "temp_dir.h"

namespace velmoria {
namespace {

using testing::TempDir;
using testing::ymd;

constexpr const char* dayKey = "velmoria_sleep_2025-3-5";
constexpr const char* asideKey = "velmoria_unreadable_2025-3-5";

DiaryEntry newEntry() {
    DiaryEntry entry;
    entry.date = DiaryDateTime::startOf(ymd(2025, 3, 5));
    entry.answers = {{0, "23:30"}};
    entry.step = 1;
    return entry;
}

class UnreadableRecordTest : public ::testing::Test {
  protected:
    TempDir dir;
    SqliteKeyValueStore store{dir.file("diary.db")};
};

TEST_F(UnreadableRecordTest, IsKeptAsideBeforeAWriteReplacesIt) {
    const std::string tooLong = R"({"date":"2025-03-05","answers":{"9":")" +
                                std::string(maxRecordTextBytes, 'z') + R"("},"finished":true})";
    struct Case {
        const char* damage;
        std::string text;
    };
    const Case cases[] = {
        {"invalid UTF-8",
         "{\"date\":\"2025-03-05\",\"answers\":{\"9\":\"\xff\xfe\"},\"finished\":true}"},
        {"truncated JSON", R"({"date":"2025-03-05","answers":{"0":"23:)"},
        {"an array", R"([{"date":"2025-03-05"}])"},
        {"no usable date", R"({"date":"yesterday","answers":{},"finished":false})"},
        {"too long", tooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        for (const auto& key : store.keys()) {
            store.remove(key);
        }
        ASSERT_TRUE(store.write(dayKey, c.text));
        ASSERT_TRUE(store.write("velmoria_sleep_2025-3-4",
                                R"({"date":"2025-03-04","answers":{},"finished":false})"));
        EXPECT_EQ(SleepDiaryStore::unreadableDays(store), std::vector<Day>{ymd(2025, 3, 5)});

        DiaryEntry::save(store, ymd(2025, 3, 5), newEntry());
        EXPECT_EQ(store.read(asideKey), c.text);
        EXPECT_EQ(store.read(dayKey), newEntry().encode());
        // Kept outside the records: listings, backups and the sync never see it.
        EXPECT_EQ(SleepDiaryStore::load(store).size(), 2u);
        EXPECT_EQ(SleepDiaryStore::unreadableDays(store), std::vector<Day>{ymd(2025, 3, 5)});

        // A later damage of the same day does not replace the first one kept.
        ASSERT_TRUE(store.write(dayKey, "{"));
        ASSERT_TRUE(DiaryEntry::removeDay(store, ymd(2025, 3, 5)));
        EXPECT_EQ(store.read(asideKey), c.text);
        const std::string secondAsideKey = std::string(asideKey).append("#2");
        EXPECT_EQ(store.read(secondAsideKey), "{");
    }
}

TEST_F(UnreadableRecordTest, AReadableRecordIsReplacedWithoutAnythingKept) {
    ASSERT_TRUE(store.write(dayKey, R"({"date":"2025-03-05","answers":{},"finished":false})"));
    DiaryEntry::save(store, ymd(2025, 3, 5), newEntry());
    EXPECT_FALSE(store.read(asideKey));
    EXPECT_TRUE(SleepDiaryStore::unreadableDays(store).empty());
}

TEST_F(UnreadableRecordTest, EachDayIsToldAboutOnce) {
    ASSERT_TRUE(store.write(dayKey, "[]"));
    // Until the message was acknowledged, the day is told again.
    EXPECT_EQ(SleepDiaryStore::untoldUnreadableDays(store), std::vector<Day>{ymd(2025, 3, 5)});
    EXPECT_EQ(SleepDiaryStore::untoldUnreadableDays(store), std::vector<Day>{ymd(2025, 3, 5)});
    ASSERT_TRUE(SleepDiaryStore::markToldUnreadable(store, {ymd(2025, 3, 5)}));
    EXPECT_TRUE(SleepDiaryStore::untoldUnreadableDays(store).empty());
    // Kept aside by a write, it is not told again; another day is.
    DiaryEntry::save(store, ymd(2025, 3, 5), newEntry());
    ASSERT_TRUE(store.write("velmoria_sleep_2025-3-1", "{\"date\":"));
    EXPECT_EQ(SleepDiaryStore::untoldUnreadableDays(store), std::vector<Day>{ymd(2025, 3, 1)});
    ASSERT_TRUE(SleepDiaryStore::markToldUnreadable(store, {ymd(2025, 3, 1)}));
    EXPECT_TRUE(SleepDiaryStore::untoldUnreadableDays(store).empty());
}

// The diary in memory knows the unreadable values it met, so that telling about them reads
// nothing again; it agrees with the store after a read, a single change and a full re-read.
TEST_F(UnreadableRecordTest, TheDiaryInMemoryKnowsTheUnreadableKeys) {
    const std::string other = "velmoria_sleep_2025-3-6";
    ASSERT_TRUE(store.write(dayKey, "{"));
    ASSERT_TRUE(store.write(other, newEntry().encode()));
    DiaryRecords diary = DiaryRecords::load(store);
    EXPECT_EQ(diary.unreadableKeys(), SleepDiaryStore::unreadableKeys(store));
    EXPECT_EQ(diary.unreadableKeys(), std::vector<std::string>{dayKey});

    ASSERT_TRUE(store.write(other, "[]"));
    diary.update(other, store.read(other));
    EXPECT_EQ(diary.unreadableKeys(), (std::vector<std::string>{dayKey, other}));

    ASSERT_TRUE(store.write(dayKey, newEntry().encode()));
    diary.update(dayKey, store.read(dayKey));
    EXPECT_EQ(diary.unreadableKeys(), std::vector<std::string>{other});

    ASSERT_TRUE(store.write(dayKey, "not json"));
    ASSERT_TRUE(store.remove(other));
    diary.reconcile(store);
    EXPECT_EQ(diary.unreadableKeys(), SleepDiaryStore::unreadableKeys(store));
    EXPECT_EQ(diary.unreadableKeys(), std::vector<std::string>{dayKey});
}

}  // namespace
}  // namespace velmoria
