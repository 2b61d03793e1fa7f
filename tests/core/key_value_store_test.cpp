/*
 * Exercises the SQLite-backed key-value store on real files in temporary directories. Several
 * tests write through one store object and read through a second one on the same file, so that
 * they check what reached the file and not what an object remembers. The others pin down the
 * limits of a key range and the refusal of a file that is no database.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/storage/sqlite_key_value_store.h"
#include "temp_dir.h"

namespace velmoria {
namespace {

using testing::TempDir;

TEST(SqliteKeyValueStore, WritesReadsListsAndRemoves) {
    TempDir dir;
    auto file = dir.file("nested/folder/store.db");
    {
        SqliteKeyValueStore store(file);
        EXPECT_TRUE(store.write("b", "2"));
        EXPECT_TRUE(store.write("a", "1"));
        EXPECT_TRUE(store.write("a", "one"));
        // "a" was written twice and after "b", yet it is listed once and first: a second write
        // replaces the value, and keys come back sorted.
        EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(store.read("a"), "one");
        EXPECT_EQ(store.read("missing"), std::nullopt);
        EXPECT_TRUE(store.remove("b"));
        // Removing an absent key counts as success, so callers need not check first.
        EXPECT_TRUE(store.remove("never there"));
    }
    SqliteKeyValueStore reopened(file);
    EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(reopened.read("a"), "one");
}

TEST(SqliteKeyValueStore, KeyRangeTreatsUnderscoreLiterally) {
    TempDir dir;
    SqliteKeyValueStore store(dir.file("store.db"));
    for (const char* key : {"velmoria_sleep_2024-3-5", "velmoriaXsleep_x", "VELMORIA_SLEEP_1",
                            "velmoria_sleep`", "velmoria_sleep_"}) {
        ASSERT_TRUE(store.write(key, "v"));
    }
    using Entries = std::vector<std::pair<std::string, std::string>>;
    // The backtick is the character right after the underscore in ASCII, so this range, with its
    // upper bound left out, holds exactly the keys that begin with "velmoria_sleep_". The X key
    // would slip in if the underscore acted as a LIKE wildcard, the capitals if case were ignored.
    EXPECT_EQ(store.entriesInRange("velmoria_sleep_", "velmoria_sleep`"),
              (Entries{{"velmoria_sleep_", "v"}, {"velmoria_sleep_2024-3-5", "v"}}));
}

TEST(SqliteKeyValueStore, RefusesToOpenSomethingThatIsNotADatabase) {
    TempDir dir;
    auto file = dir.file("garbage.db");
    {
        std::ofstream out(file);
        out << std::string(4096, 'x');
    }
    try {
        SqliteKeyValueStore store(file);
        FAIL() << "opened a file that is not a database";
    } catch (const StateError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    // Nothing is overwritten to "repair" it.
    std::ifstream in(file);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, std::string(4096, 'x'));
}

TEST(SqliteKeyValueStore, FullStoreRefusesWritesButKeepsEarlierBatchWrites) {
    TempDir dir;
    auto file = dir.file("store.db");
    {
        SqliteKeyValueStore store(file);
        // The cap makes SQLite report a full database after a few writes: 50 values of 1500 bytes
        // need about 75,000 bytes, far more than four pages of the default 4096.
        store.execForTests("PRAGMA max_page_count=" +
                           std::to_string(4));  // header, table, index and a little
        std::string big(1500, 'v');
        int written = 0;
        bool refused = false;
        store.batch([&] {
            for (int i = 0; i < 50; ++i) {
                if (!store.write("key" + std::to_string(i), big)) {
                    refused = true;
                    // Returning ends the batch normally, without an exception, after a refused
                    // write.
                    return;
                }
                ++written;
            }
        });
        ASSERT_TRUE(refused);
        EXPECT_EQ(store.keys().size(), static_cast<size_t>(written));
    }
    SqliteKeyValueStore reopened(file);
    EXPECT_FALSE(reopened.keys().empty());
}

TEST(SqliteKeyValueStore, ExceptionInBatchKeepsWritesBeforeIt) {
    TempDir dir;
    auto file = dir.file("store.db");
    SqliteKeyValueStore store(file);
    EXPECT_THROW(store.batch([&] {
        store.write("kept", "1");
        throw FormatError("stop");
    }),
                 FormatError);
    // The first store is still open here, so this second connection sees "kept" only if the batch
    // committed it before the exception went on to the caller.
    SqliteKeyValueStore other(file);
    EXPECT_EQ(other.read("kept"), "1");
}

}  // namespace
}  // namespace velmoria
