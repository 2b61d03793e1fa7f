/*
 * Checks the backup format from both ends: what an export writes and what an import accepts,
 * refuses and changes. An export goes from the store through SleepDiaryStore::load or DiaryRecords
 * to the encode functions; an import goes through decode, then preview for the dialog's counts,
 * then mergeMissing. Decode checks the whole file and throws FormatError before the merge sees a
 * record, which is why a refused file leaves the store alone. Many tests compare exact bytes, so
 * they fix the Clock where the export's timestamp matters and build their input as text, not
 * through Json.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/diary/clock.h"
#include "core/storage/incoming_data.h"
#include "core/storage/sleep_backup_service.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"
#include "temp_dir.h"

namespace velmoria {
namespace {

using testing::TempDir;
using namespace std::chrono;

// The note is pasted in without escaping, so a caller can pass a raw escape or broken UTF-8 bytes;
// a bare quote would end the string. Key order and the form 85.0 match what Json writes, which the
// byte comparisons rely on.
std::string recordText(const std::string& date, const std::string& note = "—") {
    return R"({"date":")" + date +
           R"(","schemaVersion":3,"emotions":{"joy":70},"answers":{"0":"23:30","9":")" + note +
           R"("},"step":10,"finished":true,"timeInBedMinutes":455,"totalSleepMinutes":430,)"
           R"("sleepEfficiency":85.0,"outOfBedTime":"07:05"})";
}

// Elements are joined as raw text and need not be records, so tests can put "1", "null" or a
// broken object in the list.
std::string fileWith(const std::vector<std::string>& records) {
    std::string text = R"({"format":"QUILORA_SLEEP_BACKUP_V1","exportedAt":"x","records":[)";
    for (std::size_t i = 0; i < records.size(); ++i) {
        text += (i ? "," : "") + records[i];
    }
    return text + "]}";
}

// `count` distinct days counted back from 2025-01-01.
std::vector<std::string> manyRecords(int count) {
    std::vector<std::string> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Counting in sys_days lets the calendar handle month ends and leap years: i = 0 is
        // 2025-01-01 and i = 1 is 2024-12-31. The list therefore runs from the newest day to the
        // oldest without repeats.
        const year_month_day day{sys_days{2025y / January / 1} - days{i}};
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(day.year()),
                      static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
        records.push_back(recordText(date));
    }
    return records;
}

// The confirmation dialog's counts and the merge's result, as the screen gets them.
struct ImportOutcome {
    // Filled by position, so the order matters: the first three come from the preview, the last
    // two from the merge.
    int total, newDates, existingDates, added, conflicts;
    bool operator==(const ImportOutcome&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const ImportOutcome& o) {
        return out << o.total << " total, " << o.newDates << " new, " << o.existingDates
                   << " existing, " << o.added << " added, " << o.conflicts << " conflicts";
    }
};

ImportOutcome importInto(KeyValueStore& store, const std::vector<Json>& incoming) {
    // The preview has to run before the merge. Afterwards the new days would already be in the
    // store and would count as existing.
    const auto preview = SleepBackupService::preview(store, incoming);
    const auto merged = SleepDiaryStore::mergeMissing(store, incoming);
    return {preview.total, preview.newDates, preview.existingDates, merged.computerAdded,
            merged.computerConflicts};
}

// Only FormatError is turned into text. Any other exception passes through and fails the test, so
// a bad file must end in this one type.
std::string decodeError(std::string_view text) {
    try {
        SleepBackupService::decode(text);
    } catch (const FormatError& error) {
        return error.what();
    }
    return "accepted";
}

class SleepBackupTest : public ::testing::Test {
  protected:
    // The Clock is shared by the whole program, so a time fixed by one test would otherwise stay
    // in force for the next.
    void TearDown() override { Clock::set(std::nullopt); }

    std::map<std::string, std::string> contents(const KeyValueStore& kv) const {
        std::map<std::string, std::string> all;
        for (const auto& key : kv.keys()) {
            all[key] = kv.read(key).value_or("");
        }
        return all;
    }

    // Stores the text as given, not a fresh dump of the parsed record, so later comparisons are
    // against exactly these bytes.
    void seed(const std::vector<std::string>& records) {
        for (const auto& text : records) {
            const Json record = Json::parse(text);
            ASSERT_TRUE(store.write(SleepDiaryStore::keyForRecord(record), text));
        }
    }

    TempDir dir;
    SqliteKeyValueStore store{dir.file("diary.db")};
};

TEST_F(SleepBackupTest, EncodeWritesFormatTimestampAndRecordsInGivenOrder) {
    Clock::set(sys_days{2025y / March / 14} + 6h + 7min + 8s + 123ms);
    // The second record has its keys out of alphabetical order and a number written 1.0; both must
    // come out unchanged, without sorting or shortening.
    const std::vector<Json> records = {Json::parse(recordText("2025-03-02")),
                                       Json::parse(R"({"date":"2025-03-01","z":1,"a":1.0})")};
    EXPECT_EQ(SleepBackupService::encode(records),
              R"({"format":"QUILORA_SLEEP_BACKUP_V1","exportedAt":"2025-03-14T06:07:08.123Z",)"
              R"("records":[)" +
                  recordText("2025-03-02") + R"(,{"date":"2025-03-01","z":1,"a":1.0}]})");
}

TEST_F(SleepBackupTest, ExportTimestampShowsMicrosecondsOnlyWhenPresent) {
    const sys_days day = 2025y / March / 14;
    // Three decimals are written when the microseconds below the millisecond are zero, otherwise
    // six: 123 ms gives .123 and 5 µs gives .000005. Anything finer is cut off, so 999 ns still
    // reads .000.
    const std::vector<std::pair<Clock::TimePoint, std::string>> cases = {
        {day + 6h + 7min + 8s, "2025-03-14T06:07:08.000Z"},
        {day + 6h + 7min + 8s + 123ms, "2025-03-14T06:07:08.123Z"},
        {day + 6h + 7min + 8s + 123456us, "2025-03-14T06:07:08.123456Z"},
        {day + 6h + 7min + 8s + 5us, "2025-03-14T06:07:08.000005Z"},
        {day + 999ns, "2025-03-14T00:00:00.000Z"},
    };
    for (const auto& [moment, expected] : cases) {
        Clock::set(moment);
        EXPECT_EQ(Json::parse(SleepBackupService::encode({}))["exportedAt"], expected);
    }
}

TEST_F(SleepBackupTest, DecodeRefusesEachKindOfBadFileWithItsMessage) {
    const std::string good = recordText("2025-03-02");
    // The message tells how far the reading got: the outer object, an element that is no object,
    // an object without a valid date, answers or finished flag, and lastly two records of one day.
    // That last check goes by the day, so 2025-03-01 and 2025-03-01T23:00 clash.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"([])", "Unsupported sleep diary backup"},
        {R"("QUILORA_SLEEP_BACKUP_V1")", "Unsupported sleep diary backup"},
        {R"({"records":[]})", "Unsupported sleep diary backup"},
        {R"({"format":"QUILORA_SLEEP_BACKUP_V2","records":[]})", "Unsupported sleep diary backup"},
        {R"({"format":"QUILORA_SLEEP_BACKUP_V1"})", "Unsupported sleep diary backup"},
        {R"({"format":"QUILORA_SLEEP_BACKUP_V1","records":{}})", "Unsupported sleep diary backup"},
        {fileWith({good, "[]"}), "Invalid record"},
        {fileWith({good, "null"}), "Invalid record"},
        {fileWith({good, R"({"date":"soon","answers":{},"finished":true})"}),
         "Invalid sleep diary record"},
        {fileWith({good, R"({"date":"2025-03-01","answers":[],"finished":true})"}),
         "Invalid sleep diary record"},
        {fileWith({good, R"({"date":"2025-03-01","answers":{},"finished":"true"})"}),
         "Invalid sleep diary record"},
        {fileWith({good, R"({"date":"2025-03-01","answers":{}})"}), "Invalid sleep diary record"},
        {fileWith({recordText("2025-03-01"), recordText("2025-03-01T23:00")}), "Duplicate date"},
        // Checks run in order: the count before the elements, the elements one by one.
        {fileWith({"1", recordText("2025-03-01"), recordText("2025-03-01")}), "Invalid record"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_EQ(decodeError(text), message) << text;
    }
}

TEST_F(SleepBackupTest, DecodeRefusesGarbageWithoutCrashing) {
    const std::string valid = fileWith({recordText("2025-03-02")});
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "Invalid JSON at byte 1"},
        {valid.substr(0, valid.size() / 2), "Invalid JSON"},
        {std::string("\x00\x01\x02\xff", 4), "Invalid UTF-8"},
        {fileWith({recordText("2025-03-02", "\xC0\xAF")}), "Invalid UTF-8"},      // overlong "/"
        {fileWith({recordText("2025-03-02", "\xED\xA0\x80")}), "Invalid UTF-8"},  // lone surrogate
        {fileWith({recordText("2025-03-02", "\xF4\x90\x80\x80")}), "Invalid UTF-8"},  // > U+10FFFF
        {fileWith({recordText("2025-03-02", "ok\xE2\x80")}), "Invalid UTF-8"},        // cut short
        {fileWith({recordText("2025-03-02", R"(\ud800)")}), "Invalid JSON"},
        {std::string(100000, '[') + std::string(100000, ']'), "JSON nested too deeply"},
        {R"({"format":"QUILORA_SLEEP_BACKUP_V1","records":[],"n":1e400})", "Invalid JSON number"},
        {std::string(SleepBackupService::maxFileBytes, ' '), "Invalid JSON"},
    };
    for (const auto& [text, message] : cases) {
        // Only the start of the message is compared, because a position may follow it. The text
        // shown on failure is cut as well, as some of these inputs are megabytes long.
        EXPECT_EQ(decodeError(text).substr(0, message.size()), message) << text.substr(0, 80);
    }
}

// Files under the size limit whose shape costs a reader more than their size: many objects in
// one list, many keys in one object, many small values. Each is read in time linear in its size
// (a reader that is not took from seconds to hours on these) and counted against the limits.
TEST_F(SleepBackupTest, HostileShapesAreReadInLinearTimeAndCounted) {
    // Ends in the middle of the file, right after "extra":, so that each case adds its own value
    // and then closes the outer object.
    const std::string head = R"({"format":"QUILORA_SLEEP_BACKUP_V1","records":[)" +
                             recordText("2025-03-02") + R"(],"extra":)";
    // Builds the list or object from an opening, comma-separated elements and a closing text; the
    // closing text also has to end whatever is still open around it.
    auto repeated = [](std::size_t count, const std::string& open, auto element,
                       const std::string& close) {
        std::string text = open;
        for (std::size_t i = 0; i < count; ++i) {
            text += (i ? "," : "") + element(i);
        }
        return text + close;
    };
    auto emptyObject = [](std::size_t) { return std::string("{}"); };
    auto zero = [](std::size_t) { return std::string("0"); };
    auto distinctKey = [](std::size_t i) { return "\"k" + std::to_string(i) + "\":0"; };
    // Only 64 different names occur, so nearly every member replaces an earlier one.
    auto sameKeys = [](std::size_t i) { return "\"k" + std::to_string(i % 64) + "\":0"; };
    struct Case {
        const char* shape;
        std::string text;
        const char* outcome;
    };
    // The margin of 100 leaves room for the values outside the repeated part: the outer object,
    // its fields and the one record come to fewer than twenty.
    const std::size_t under = maxDocumentValues - 100;
    // An empty object takes three bytes with its comma and a zero takes two, hence the divisions
    // by 3 and 2; the 500 elements left out make room for the head. The last case puts the list
    // inside a record, where the record's own limit refuses it although the document is under its
    // limit.
    const Case cases[] = {
        {"objects in a list, under the limit", head + repeated(under, "[", emptyObject, "]}"),
         "accepted"},
        {"objects in a list, filling the file",
         head + repeated(SleepBackupService::maxFileBytes / 3 - 500, "[", emptyObject, "]}"),
         "Too many JSON values"},
        {"zeros in a list, filling the file",
         head + repeated(SleepBackupService::maxFileBytes / 2 - 500, "[", zero, "]}"),
         "Too many JSON values"},
        {"distinct keys in one object", head + repeated(400000, "{", distinctKey, "}}"),
         "accepted"},
        {"repeated keys in one object", head + repeated(under, "{", sameKeys, "}}"), "accepted"},
        {"objects in one record",
         R"({"format":"QUILORA_SLEEP_BACKUP_V1","records":[{"date":"2025-03-02","x":)" +
             repeated(under, "[", emptyObject, "]}]}"),
         "Invalid sleep diary record"},
    };
    for (const Case& c : cases) {
        // If a text were over the size limit, the case would no longer show that the number of
        // values is what counts.
        ASSERT_LE(c.text.size(), SleepBackupService::maxFileBytes) << c.shape;
        // The texts are already built at this point, so only the decoding is timed. The steady
        // clock does not jump when the system time is set.
        const auto start = steady_clock::now();
        EXPECT_EQ(decodeError(c.text), c.outcome) << c.shape;
        EXPECT_LT(steady_clock::now() - start, 5s) << c.shape;
    }
}

TEST_F(SleepBackupTest, RepeatedKeysKeepTheFirstPlaceAndTheLastValue) {
    // A few keys are compared one by one, many through a table; both read alike.
    for (int keys : {3, 40}) {
        std::string members;
        Json expected = Json::object();
        for (int i = 0; i < keys; ++i) {
            members += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
            expected["k" + std::to_string(i)] = i;
        }
        // Repeats the first two keys in reverse order. With three keys the result must be
        // {"k0":"last","k1":{"a":[1]},"k2":2}: new values in the old places.
        members += R"("k1":{"a":[1]},"k0":"last")";
        expected["k1"] = Json::parse(R"({"a":[1]})");
        expected["k0"] = "last";
        const Json read = parseIncomingJson("{" + members + "}");
        // Compared as text so that a key that moved to another place is noticed along with a wrong
        // value.
        EXPECT_EQ(read.dump(), expected.dump()) << keys;
    }
}

TEST_F(SleepBackupTest, DepthLimitAllowsNestingUpToTheLimit) {
    // The outer object takes up one level, so maxJsonDepth - 1 lists reach the limit exactly. The
    // second file puts one more list around them and is refused.
    const std::string extra =
        std::string(maxJsonDepth - 1, '[') + std::string(maxJsonDepth - 1, ']');
    const std::string text =
        R"({"format":"QUILORA_SLEEP_BACKUP_V1","deep":)" + extra + R"(,"records":[]})";
    EXPECT_EQ(decodeError(text), "accepted");
    EXPECT_EQ(decodeError(R"({"format":"QUILORA_SLEEP_BACKUP_V1","deep":[)" + extra +
                          R"(],"records":[]})"),
              "JSON nested too deeply");
    // Brackets inside strings do not count.
    EXPECT_EQ(decodeError(fileWith({recordText("2025-03-02", std::string(2000, '['))})),
              "accepted");
}

TEST_F(SleepBackupTest, RecordCountLimitIsTwentyThousand) {
    // At about 215 bytes each, these records come to some 4.3 MB, well under the file limit, so
    // only their number is tested. Dropping the last one lands exactly on the limit.
    auto records = manyRecords(20001);
    EXPECT_EQ(decodeError(fileWith(records)), "Too many records");
    records.pop_back();
    EXPECT_EQ(SleepBackupService::decode(fileWith(records)).size(), 20000u);
}

TEST_F(SleepBackupTest, FileSizeLimitIsEightMebibytes) {
    // The check takes only a size, so it can be asked before any content is read. 8388608 is 8 ×
    // 1024 × 1024 and still passes.
    EXPECT_NO_THROW(SleepBackupService::checkFileSize(8388608));
    try {
        SleepBackupService::checkFileSize(8388609);
        FAIL() << "one byte over the limit passed";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "File exceeds 8 MiB");
    }
    std::string text = fileWith({recordText("2025-03-02")});
    text.resize(8388608, ' ');  // trailing white space is valid JSON
    EXPECT_EQ(SleepBackupService::decode(text).size(), 1u);
}

TEST_F(SleepBackupTest, ExportedAtIsNotRead) {
    const std::string records = R"("records":[)" + recordText("2025-03-02") + "]";
    // The timestamp may be absent, not a time at all, or null: an import neither needs nor checks
    // it. An unknown key after the records does no harm either.
    for (const std::string head :
         {R"({"format":"QUILORA_SLEEP_BACKUP_V1",)",
          R"({"format":"QUILORA_SLEEP_BACKUP_V1","exportedAt":"yesterday",)",
          R"({"format":"QUILORA_SLEEP_BACKUP_V1","exportedAt":null,)"}) {
        EXPECT_EQ(SleepBackupService::decode(head + records + ",\"extra\":[1]}").size(), 1u);
    }
}

TEST_F(SleepBackupTest, RoundTripIntoEmptyStoreIsByteIdentical) {
    // Chosen for what a rewrite might disturb: text in other scripts, a date with a time, an
    // unfinished record, an unknown key holding mixed values, an unusual key order and a long
    // fraction.
    seed(
        {recordText("2025-03-02"), recordText("2025-03-01", "שינה טובה, сон"),
         R"({"date":"2025-02-28T00:00:00.000","answers":{"0":"22:00"},"step":1,"finished":false,"extra":[1,2.5,null]})",
         R"({"finished":true,"answers":{},"date":"2024-12-31","sleepEfficiency":87.27272727272727})"});
    // Two exports are compared byte for byte below; with a running clock their timestamps would
    // differ.
    Clock::set(sys_days{2025y / March / 14});
    const std::string exported = SleepBackupService::encode(SleepDiaryStore::load(store));

    SqliteKeyValueStore empty(dir.file("other.db"));
    EXPECT_EQ(importInto(empty, SleepBackupService::decode(exported)),
              (ImportOutcome{4, 4, 0, 4, 0}));

    // Compares keys as well as raw texts, so a record filed under another key would show even if
    // its content had survived.
    EXPECT_EQ(contents(empty), contents(store));
    EXPECT_EQ(SleepBackupService::encode(SleepDiaryStore::load(empty)), exported);
}

TEST_F(SleepBackupTest, ImportingOwnBackupAddsNothing) {
    seed(manyRecords(30));
    const auto before = contents(store);
    const auto incoming =
        SleepBackupService::decode(SleepBackupService::encode(SleepDiaryStore::load(store)));
    // All 30 days exist and their records are equal, so they count as neither added nor in
    // conflict.
    EXPECT_EQ(importInto(store, incoming), (ImportOutcome{30, 0, 30, 0, 0}));
    EXPECT_EQ(contents(store), before);
}

TEST_F(SleepBackupTest, ChangedRecordIsCountedAsConflictAndKept) {
    seed({recordText("2025-03-02"), recordText("2025-03-01")});
    const auto before = contents(store);
    // Same day as a stored record written in another form, plus one new day.
    const auto incoming = SleepBackupService::decode(
        fileWith({recordText("2025-03-01T08:00:00.000", "changed"), recordText("2025-02-27")}));
    // Of the two records, 2025-02-27 is new and gets added. 2025-03-01 exists under the same key
    // despite its longer date and has another note, so it counts once as existing and once as a
    // conflict.
    EXPECT_EQ(importInto(store, incoming), (ImportOutcome{2, 1, 1, 1, 1}));
    // Goes through the earlier entries only, since the store now rightly holds one more.
    for (const auto& [key, value] : before) {
        EXPECT_EQ(store.read(key), value);
    }
    EXPECT_EQ(store.read("velmoria_sleep_2025-2-27"), recordText("2025-02-27"));
}

TEST_F(SleepBackupTest, RefusedFileChangesNothing) {
    seed({recordText("2025-03-02")});
    const auto before = contents(store);
    // A valid file with one bad record at the end: nothing of it may land.
    auto records = manyRecords(50);
    // This record lacks the finished flag. Its date lies outside the fifty days before it, so it
    // is refused for the missing flag and not as a duplicate.
    records.push_back(R"({"date":"2020-01-01","answers":{}})");
    for (const std::string& text : {fileWith(records), std::string("\xff\xfe{")}) {
        // Decode runs first, as the argument of the merge. When it throws, mergeMissing is never
        // called, so the fifty good records cannot land.
        EXPECT_THROW(SleepDiaryStore::mergeMissing(store, SleepBackupService::decode(text)),
                     FormatError);
        EXPECT_EQ(contents(store), before);
    }
}

// No file may hold more than 20,000 records or 8 MiB, so a larger diary is exported as
// several files, each of which imports on its own; together they hold every record once,
// newest first.
TEST_F(SleepBackupTest, ALargeDiaryIsExportedInFilesThatEachImport) {
    struct Case {
        int records;
        std::size_t noteBytes;
        std::size_t files;
        std::size_t inFirst;  // 0: as many as 8 MiB take
    };
    // An empty diary still gives one file. 25000 records split by number, into 20000 and 5000. The
    // 2500 records with notes of 4000 bytes come to about 10.5 MB, so there it is the size that
    // forces a second file.
    for (const Case& c :
         {Case{0, 1, 1, 0}, Case{1, 1, 1, 1}, Case{20000, 1, 1, 20000}, Case{20001, 1, 2, 20000},
          Case{25000, 1, 2, 20000}, Case{2500, 4000, 2, 0}}) {
        SCOPED_TRACE(c.records);
        std::vector<Json> records;
        for (const std::string& text : manyRecords(c.records)) {
            records.push_back(Json::parse(text));
            records.back()["answers"]["9"] = std::string(c.noteBytes, 'n');
        }
        const auto parts = SleepBackupService::encodeParts(records);
        ASSERT_EQ(parts.size(), c.files);
        // Runs on across all the files. Matching each decoded record with the next original shows
        // that none is lost, repeated or moved where one file ends and the next begins; the check
        // after the loop shows that none is missing at the end.
        std::size_t next = 0;
        for (std::size_t part = 0; part < parts.size(); ++part) {
            EXPECT_LE(parts[part].size(), SleepBackupService::maxFileBytes);
            const auto decoded = SleepBackupService::decode(parts[part]);
            if (part == 0 && c.inFirst > 0) {
                EXPECT_EQ(decoded.size(), c.inFirst);
            }
            for (const Json& record : decoded) {
                ASSERT_EQ(record, records[next++]);
            }
            // The Clock is not fixed in this test, so the files must share one timestamp and not
            // each take their own.
            EXPECT_EQ(Json::parse(parts[part])["exportedAt"],
                      Json::parse(parts.front())["exportedAt"]);
        }
        EXPECT_EQ(next, records.size());
    }
}

// An export writes the texts the store holds as they are, without reading them again: for
// records that came in with other number forms and escapes, that is the file an export of the
// records read back gives, byte for byte.
TEST_F(SleepBackupTest, AnExportOfStoredTextsIsTheExportOfTheRecords) {
    Clock::set(sys_days{2025y / March / 14} + 6h);
    // Escapes and number forms that Json writes differently: once parsed and stored, 85.00 becomes
    // 85.0 and "\/" becomes "/". The stored text is therefore already in the form that an export
    // of parsed records gives.
    const std::string incoming =
        R"({"date":"2025-03-02","answers":{"9":"caf\u00e9 \/ \"tea\""},"sleepEfficiency":85.00,)"
        R"("n":1E2,"finished":true})";
    SleepDiaryStore::mergeMissing(store,
                                  {Json::parse(incoming), Json::parse(recordText("2025-03-01"))});
    const DiaryRecords diary = DiaryRecords::load(store);
    std::vector<Json> records;
    for (const StoredRecord& record : diary.all()) {
        records.push_back(Json::parse(record.text));
    }
    ASSERT_EQ(records.size(), 2u);
    // Both calls split into files on their own, so this compares the division into parts as well
    // as the bytes of each part.
    EXPECT_EQ(SleepBackupService::encodeStoredParts(SleepExportTexts::of(diary.all()).texts()),
              SleepBackupService::encodeParts(records));
}

}  // namespace
}  // namespace velmoria
