// Stored record text of any kind: read into the entry state, listed by load, merged back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/diary/diary_entry.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"
#include "core/storage/stored_json.h"

using namespace velmoria;

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The fast reader and the library must agree on every text within the nesting limit.
void compareWithLibrary(const std::string& text) {
    auto fast = readJson(text, 512);
    Json library = Json::parse(text, nullptr, false);
    if (library.is_discarded()) {
        check(!fast);
        return;
    }
    if (fast) {
        check(fast->dump() == library.dump());
    }
}

// Reading what was written gives the same state again.
void readBackWhatWasWritten(const std::string& text) {
    auto first =
        DiaryEntry::read(text, DiaryDateTime::startOf(Day{std::chrono::year{2024} / 3 / 5}));
    check(first.step >= 0 && first.step <= 10);
    auto again = DiaryEntry::read(first.encode(), {});
    check(again.readFully);
    check(again.date == first.date);
    check(again.snapshot() == first.snapshot());
    check(again.step == first.step && again.finished == first.finished);
    check(again.legacyRiseClock == first.legacyRiseClock);
    check(again.encode() == first.encode());
}

// What load lists, merged into the same store, is all equal: nothing added, no conflict.
void loadAndMergeBack(const std::string& text) {
    static SqliteKeyValueStore store(":memory:");
    for (const auto& key : store.keys()) {
        store.remove(key);
    }
    auto record = Json::parse(text, nullptr, false);
    auto day = SleepDiaryStore::recordDay(record);
    store.write(day ? SleepDiaryStore::keyForDay(*day) : "velmoria_sleep_2024-3-5", text);
    auto listed = SleepDiaryStore::load(store);
    check(listed.size() <= 1);
    try {
        auto result = SleepDiaryStore::mergeMissing(store, listed);
        check(result.computerAdded == 0 && result.computerConflicts == 0);
    } catch (const FormatError&) {
        // No "answers" object or no boolean "finished": not a record to merge.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    compareWithLibrary(text);
    readBackWhatWasWritten(text);
    loadAndMergeBack(text);
    return 0;
}
