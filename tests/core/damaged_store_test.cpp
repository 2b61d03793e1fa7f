#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <set>

#include "core/diary/diary_entry.h"
#include "core/storage/diary_records.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"
#include "damaged_store.h"
#include "sample_records.h"
#include "temp_dir.h"

namespace velmoria {
namespace {

using testing::damageLeafPage;
using testing::sampleRecord;
using testing::TempDir;

constexpr int recordCount = 600;

// A diary of 600 finished records with one leaf page of its table damaged on disk.
class DamagedStore : public ::testing::Test {
  protected:
    void SetUp() override {
        {
            SqliteKeyValueStore fill(file);
            fill.batch([&] {
                for (int i = 0; i < recordCount; ++i) {
                    Json record = sampleRecord(i);
                    ASSERT_TRUE(fill.write(SleepDiaryStore::keyForRecord(record), record.dump()));
                    allKeys.insert(SleepDiaryStore::keyForRecord(record));
                }
            });
        }
        damageLeafPage(file);
        store = std::make_unique<SqliteKeyValueStore>(file);
        // The keys whose own read now fails: those that lived on the damaged page.
        for (const std::string& key : allKeys) {
            try {
                store->read(key);
            } catch (const StateError&) {
                failing.insert(key);
            }
        }
        ASSERT_FALSE(failing.empty());
        ASSERT_LT(failing.size(), allKeys.size());
        for (const std::string& key : allKeys) {
            if (!failing.contains(key)) {
                healthy = key;
            }
        }
    }

    static Day dayOfKey(const std::string& key) {
        for (int i = 0; i < recordCount; ++i) {
            Json record = sampleRecord(i);
            if (SleepDiaryStore::keyForRecord(record) == key) {
                return *SleepDiaryStore::recordDay(record);
            }
        }
        throw std::runtime_error("no such key");
    }

    TempDir dir;
    std::filesystem::path file = dir.file("velmoria.db");
    std::unique_ptr<SqliteKeyValueStore> store;
    std::set<std::string> allKeys;
    std::set<std::string> failing;
    std::string healthy;
};

TEST_F(DamagedStore, EveryReadThatReachesTheDamageFailsInsteadOfFindingNothing) {
    const std::string damaged = *failing.begin();
    EXPECT_THROW(store->read(damaged), StateError);
    EXPECT_THROW(store->entriesInRange(SleepDiaryStore::keyPrefix, SleepDiaryStore::keyPrefixEnd),
                 StateError);
    EXPECT_THROW(SleepDiaryStore::load(*store), StateError);
    EXPECT_THROW(DiaryRecords::load(*store), StateError);
    EXPECT_THROW(SleepDiaryStore::unreadableKeys(*store), StateError);
    // What lies elsewhere still reads, and a key that was never there is still nothing.
    EXPECT_TRUE(store->read(healthy).has_value());
    EXPECT_EQ(store->read("velmoria_sleep_1970-1-1"), std::nullopt);
    try {
        store->read(damaged);
    } catch (const StateError& failed) {
        EXPECT_NE(std::string(failed.what()).find("malformed"), std::string::npos) << failed.what();
    }
}

TEST_F(DamagedStore, TheDiaryListsWhatReadsAndSaysItIsIncomplete) {
    DiaryRecords diary = DiaryRecords::loadWhatReads(*store);
    EXPECT_FALSE(diary.complete());
    EXPECT_EQ(std::set<std::string>(diary.failedKeys().begin(), diary.failedKeys().end()), failing);
    EXPECT_EQ(diary.size() + static_cast<int>(failing.size()), recordCount);
    EXPECT_TRUE(diary.unreadableKeys().empty());
    // A sound store gives a complete diary through the same call.
    TempDir other;
    SqliteKeyValueStore sound(other.file("sound.db"));
    ASSERT_TRUE(sound.write(healthy, *store->read(healthy)));
    DiaryRecords whole = DiaryRecords::loadWhatReads(sound);
    EXPECT_TRUE(whole.complete());
    EXPECT_EQ(whole.size(), 1);
}

TEST_F(DamagedStore, NothingIsWrittenOverADayWhoseReadFailed) {
    const std::string damaged = *failing.begin();
    const Day day = dayOfKey(damaged);
    DiaryEntry first;
    first.date = DiaryDateTime::startOf(day);
    first.accept("20:00");
    EXPECT_THROW(DiaryEntry::save(*store, day, first), StateError);
    EXPECT_THROW(DiaryEntry::removeDay(*store, day), StateError);
    EXPECT_EQ(store->entriesInRange(SleepDiaryStore::asideKeyPrefix, "velmoria_unreadable`").size(),
              0u);

    // A merge that meets the day writes nothing at all, not even its other, new days.
    Json fresh = sampleRecord(recordCount + 5);
    Json over = sampleRecord(0);
    over["date"] = DiaryDateTime::startOf(day).format();
    try {
        SleepDiaryStore::mergeMissing(*store, {fresh, over});
        FAIL() << "the merge went on over a day it could not read";
    } catch (const StateError& failed) {
        EXPECT_STREQ(failed.what(), "Could not read the diary");
    }
    EXPECT_EQ(store->read(SleepDiaryStore::keyForRecord(fresh)), std::nullopt);
    // The damaged day is still the damaged day: nothing replaced it.
    EXPECT_THROW(store->read(damaged), StateError);
}

TEST_F(DamagedStore, RepairKeepsTheDamagedFileAsideAndRecoversEverythingThatReads) {
    ASSERT_TRUE(store->damage().has_value());
    const std::string before = *store->read(healthy);
    SqliteKeyValueStore::Repair repair = store->repair();

    EXPECT_EQ(repair.damagedCopy, dir.file("velmoria-damaged.db"));
    EXPECT_EQ(std::set<std::string>(repair.lost.begin(), repair.lost.end()), failing);
    EXPECT_EQ(repair.recovered, recordCount - static_cast<int>(failing.size()));
    EXPECT_EQ(store->damage(), std::nullopt);
    EXPECT_EQ(store->read(healthy), before);
    DiaryRecords diary = DiaryRecords::load(*store);
    EXPECT_TRUE(diary.complete());
    EXPECT_EQ(diary.size(), repair.recovered);
    // The program keeps writing to the repaired file, and a new connection reads it back.
    ASSERT_TRUE(store->write("velmoria_after_repair", "1"));
    store.reset();
    SqliteKeyValueStore reopened(file);
    EXPECT_EQ(reopened.read("velmoria_after_repair"), "1");
    EXPECT_EQ(reopened.damage(), std::nullopt);

    // The copy is the damaged database as it was: the same damage, the same failing days.
    SqliteKeyValueStore copy(repair.damagedCopy);
    EXPECT_TRUE(copy.damage().has_value());
    EXPECT_THROW(copy.read(*failing.begin()), StateError);
    EXPECT_EQ(copy.read(healthy), before);
    // A second repair does not overwrite the first copy.
    EXPECT_EQ(copy.repair().damagedCopy, dir.file("velmoria-damaged-damaged.db"));
}

TEST(SoundStore, PassesTheQuickCheck) {
    TempDir dir;
    SqliteKeyValueStore store(dir.file("velmoria.db"));
    ASSERT_TRUE(store.write("a", "1"));
    EXPECT_EQ(store.damage(), std::nullopt);
}

// A second connection that holds the write lock: writes wait for it only as long as the store
// allows, then fail and change nothing.
TEST(LockedStore, WritesWaitForTheLockThenFailAndChangeNothing) {
    TempDir dir;
    auto file = dir.file("velmoria.db");
    SqliteKeyValueStore store(file, std::chrono::milliseconds(150));
    ASSERT_TRUE(store.write("velmoria_sleep_2024-3-5", sampleRecord(1).dump()));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(store.write("velmoria_sleep_2024-3-6", "x"));
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::milliseconds(100));
    EXPECT_LT(waited, std::chrono::seconds(3));
    EXPECT_THROW(store.batch([] {}), StateError);
    EXPECT_THROW(SleepDiaryStore::mergeMissing(store, {sampleRecord(2)}), StateError);
    // Readers are not held up by a writer: what is stored still reads.
    EXPECT_TRUE(store.read("velmoria_sleep_2024-3-5").has_value());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store.read("velmoria_sleep_2024-3-6"), std::nullopt);
    EXPECT_TRUE(store.write("velmoria_sleep_2024-3-6", "x"));
}

// A connection that keeps the whole file to itself: the store cannot even be opened, and says so.
TEST(LockedStore, AFileHeldExclusivelyElsewhereIsAFailureToOpen) {
    TempDir dir;
    auto file = dir.file("velmoria.db");
    { SqliteKeyValueStore make(file); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_THROW(SqliteKeyValueStore(file, std::chrono::milliseconds(100)), StateError);
    sqlite3_close(other);
}

}  // namespace
}  // namespace velmoria
