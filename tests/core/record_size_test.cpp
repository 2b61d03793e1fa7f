// A record is refused, or skipped when stored, once it holds more values than any real record
// needs: on every path a record takes (backup file, sync request, merge, listing).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/diary/diary_catalog.h"
#include "core/diary/record_fields.h"
#include "core/storage/sleep_backup_service.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"
#include "core/storage/stored_json.h"
#include "core/sync/lan_sync_protocol.h"
#include "temp_dir.h"

namespace velmoria {
namespace {

using testing::TempDir;

// A small record of one day whose "extra" list holds `listValues` empty objects.
std::string recordWithList(const std::string& day, std::size_t listValues) {
    std::string text = R"({"date":")" + day +
                       R"(","answers":{"0":"23:30","1":"20"},"finished":true,)"
                       R"("emotions":{"joy":70},"step":10,"extra":[)";
    text.reserve(text.size() + listValues * 3 + 4);
    for (std::size_t i = 0; i < listValues; ++i) {
        text += i == 0 ? "{}" : ",{}";
    }
    return text + "]}";
}

std::string backupOf(const std::string& records) {
    return R"({"format":"QUILORA_SLEEP_BACKUP_V1","exportedAt":"x","records":[)" + records + "]}";
}
std::string syncOf(const std::string& records) {
    return R"({"protocol":"QUILORA_SLEEP_LAN_SYNC_V1","records":[)" + records + "]}";
}

std::size_t valuesIn(const Json& value) {
    std::size_t count = 1;
    if (value.is_structured()) {
        for (const auto& element : value) {
            count += valuesIn(element);
        }
    }
    return count;
}

// Every emotion of the catalogue and thirty custom ones with names of 70 letters, every
// answer filled in and a note of several thousand characters.
Json largestRealisticRecord() {
    Json emotions = Json::object();
    for (std::string_view id : DiaryCatalog::emotionIds) {
        emotions[std::string(id)] = 100;
    }
    for (int i = 0; i < 30; ++i) {
        std::string name = "custom:" + std::to_string(i) + " ";
        name.resize(DiaryCatalog::customPrefix.size() + 70, 'x');
        emotions[name] = i;
    }
    Json answers = Json::object();
    for (int question = 0; question < 9; ++question) {
        answers[std::to_string(question)] = "12";
    }
    std::string note;
    while (note.size() < 6000) {
        note += "Lay awake thinking about work, then read until the eyes closed by themselves. ";
    }
    answers["9"] = note;
    return Json{{"date", "2025-03-05T00:00:00.000"},
                {"schemaVersion", 3},
                {"emotions", emotions},
                {"answers", answers},
                {"step", 10},
                {"finished", true},
                {"timeInBedMinutes", 465},
                {"totalSleepMinutes", 400},
                {"sleepEfficiency", 86.02150537634408},
                {"outOfBedTime", "06:45"}};
}

std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "accepted";
}

// The text of a small finished record of exactly `bytes` bytes, its note filled with letters.
std::string recordOfBytes(const std::string& day, std::size_t bytes) {
    const std::string head = R"({"date":")" + day + R"(","answers":{"0":"23:30","9":")";
    const std::string tail = R"("},"finished":true,"step":10})";
    return head + std::string(bytes - head.size() - tail.size(), 'z') + tail;
}

class RecordSizeTest : public ::testing::Test {
  protected:
    struct Path {
        const char* name;
        std::function<void(const std::string&)> take;
    };

    // Every way a record comes in: each throws when it refuses the record.
    std::vector<Path> paths() {
        return {
            {"backup file", [](const std::string& r) { SleepBackupService::decode(backupOf(r)); }},
            {"sync request",
             [](const std::string& r) { LanSyncProtocol::parseRecords(syncOf(r)); }},
            {"merge",
             [this](const std::string& r) {
                 SleepDiaryStore::mergeMissing(store, {Json::parse(r)});
             }},
            {"stored text",
             [](const std::string& r) {
                 if (!decodeRecordText(r)) {
                     throw FormatError("skipped");
                 }
             }},
        };
    }

    TempDir dir;
    SqliteKeyValueStore store{dir.file("diary.db")};
};

// The same record at the limit and one value over it, through every reader.
TEST_F(RecordSizeTest, EveryPathAcceptsTheLimitAndRefusesOneValueMore) {
    const std::size_t base = valuesIn(Json::parse(recordWithList("2025-03-01", 0)));
    const std::string atLimit = recordWithList("2025-03-01", maxRecordValues - base);
    const std::string overLimit = recordWithList("2025-03-02", maxRecordValues - base + 1);
    ASSERT_EQ(valuesIn(Json::parse(atLimit)), maxRecordValues);

    for (const Path& path : paths()) {
        SCOPED_TRACE(path.name);
        EXPECT_EQ(errorOf([&] { path.take(atLimit); }), "accepted");
        EXPECT_NE(errorOf([&] { path.take(overLimit); }), "accepted");
    }
    EXPECT_EQ(errorOf([&] { SleepBackupService::decode(backupOf(overLimit)); }),
              "Invalid sleep diary record");
    EXPECT_EQ(errorOf([&] { SleepDiaryStore::mergeMissing(store, {Json::parse(overLimit)}); }),
              "Invalid sleep diary record");
}

// A record's text may reach 64 KiB: a note of a quarter megabyte, which a backup or the phone
// can bring, is refused with the message of any invalid record, and skipped when stored.
TEST_F(RecordSizeTest, EveryPathAcceptsTheTextLimitAndRefusesOneByteMore) {
    const std::string atLimit = recordOfBytes("2025-03-01", maxRecordTextBytes);
    const std::string overLimit = recordOfBytes("2025-03-02", maxRecordTextBytes + 1);
    ASSERT_EQ(atLimit.size(), 65536u);
    for (const Path& path : paths()) {
        SCOPED_TRACE(path.name);
        EXPECT_EQ(errorOf([&] { path.take(atLimit); }), "accepted");
        EXPECT_NE(errorOf([&] { path.take(overLimit); }), "accepted");
    }
    const std::string note = recordOfBytes("2025-03-03", 250'000);
    for (const std::string& records : {overLimit, atLimit + "," + note}) {
        EXPECT_EQ(errorOf([&] { SleepBackupService::decode(backupOf(records)); }),
                  "Invalid sleep diary record");
        EXPECT_EQ(errorOf([&] { LanSyncProtocol::parseRecords(syncOf(records)); }),
                  "Invalid sleep diary record");
    }
    EXPECT_EQ(errorOf([&] { SleepDiaryStore::mergeMissing(store, {Json::parse(overLimit)}); }),
              "Invalid sleep diary record");
    // Only the record at the limit went in (from the merge above); the listing skips one over.
    ASSERT_TRUE(store.write("velmoria_sleep_2025-3-2", overLimit));
    const auto listed = SleepDiaryStore::load(store);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["date"], "2025-03-01");
}

// Six megabytes of empty objects in one record: refused before anything is written, with the
// same message as any other invalid record, wherever in the file the record stands.
TEST_F(RecordSizeTest, AHostileBackupIsRefusedAndChangesNothing) {
    const std::string hostile = recordWithList("2025-03-02", 2'000'000);
    const std::string good = recordWithList("2025-03-01", 3);
    for (const std::string& file : {backupOf(hostile), backupOf(good + "," + hostile)}) {
        ASSERT_GT(file.size(), 6'000'000u);
        EXPECT_EQ(errorOf([&] {
                      SleepDiaryStore::mergeMissing(store, SleepBackupService::decode(file));
                  }),
                  "Invalid sleep diary record");
    }
    EXPECT_TRUE(store.keys().empty());
    // Extra keys of the file beside "records" are not records and are not counted.
    std::string notes = "[[0";
    for (int i = 0; i < 40000; ++i) {
        notes += ",0";
    }
    notes += "]]";
    const std::string withLargeExtra =
        R"({"format":"QUILORA_SLEEP_BACKUP_V1","notes":)" + notes + R"(,"records":[)" + good + "]}";
    EXPECT_EQ(SleepBackupService::decode(withLargeExtra).size(), 1u);
}

// A stored record that is too large, written by an older version or by hand, is skipped by the
// listing like an unreadable one; the records beside it are listed.
TEST_F(RecordSizeTest, ListingSkipsAStoredRecordThatIsTooLarge) {
    ASSERT_TRUE(store.write("velmoria_sleep_2025-3-2", recordWithList("2025-03-02", 2'000'000)));
    ASSERT_TRUE(store.write("velmoria_sleep_2025-3-1", recordWithList("2025-03-01", 3)));
    const auto listed = SleepDiaryStore::load(store);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["date"], "2025-03-01");
}

// The fullest record a user can write passes every path unchanged.
TEST_F(RecordSizeTest, TheLargestRealisticRecordTravelsUnchanged) {
    const Json record = largestRealisticRecord();
    ASSERT_LT(valuesIn(record), maxRecordValues / 10);
    const auto decoded = SleepBackupService::decode(SleepBackupService::encode({record}));
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(LanSyncProtocol::parseRecords(syncOf(record.dump())).at(0), record);
    EXPECT_EQ(SleepDiaryStore::mergeMissing(store, decoded).computerAdded, 1);
    const auto listed = SleepDiaryStore::load(store);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].dump(), record.dump());
}

}  // namespace
}  // namespace velmoria
