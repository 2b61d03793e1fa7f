// The edit kept when the program ended without asking: read back as it was written, never seen
// as a record, and anything else under its key is not taken for one.
#include <gtest/gtest.h>

#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"
#include "core/storage/unsaved_edit.h"
#include "days.h"
#include "temp_dir.h"

namespace velmoria {
namespace {

using testing::TempDir;
using testing::ymd;

TEST(UnsavedEdit, IsReadBackAndStaysOutOfRecordsAndBackups) {
    TempDir dir;
    SqliteKeyValueStore store(dir.file("velmoria.db"));
    UnsavedEdit edit;
    edit.day = ymd(2026, 12, 13);
    edit.entry.date = DiaryDateTime::startOf(edit.day);
    edit.entry.answers = {{0, "22:30"}, {1, "20"}};
    edit.entry.emotions = {{"joy", 70}};
    edit.entry.step = 2;
    edit.unsent = "Woke at four \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d";
    ASSERT_TRUE(UnsavedEdit::keep(store, edit));

    auto back = UnsavedEdit::stored(store);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->day, edit.day);
    EXPECT_EQ(back->entry.snapshot(), edit.entry.snapshot());
    EXPECT_EQ(back->entry.step, 2);
    EXPECT_FALSE(back->entry.finished);
    EXPECT_EQ(back->unsent, edit.unsent);

    // Backups and the sync send what load() lists.
    EXPECT_TRUE(SleepDiaryStore::load(store).empty());
    UnsavedEdit::forget(store);
    EXPECT_FALSE(UnsavedEdit::stored(store));
}

TEST(UnsavedEdit, TextThatIsNotOneIsNotTakenForOne) {
    for (const char* text : {"", "{", "[]", R"({"day":"2026-12-13"})",
                             R"({"day":"13.12.2026","record":{}})", R"({"day":5,"record":{}})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(UnsavedEdit::decode(text));
    }
}

}  // namespace
}  // namespace velmoria
