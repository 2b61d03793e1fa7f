#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <utility>

#include "core/storage/key_value_store.h"

struct sqlite3;

namespace velmoria {

// The key-value store on one SQLite file: table kv(key, value), WAL, synchronous=FULL.
// Every write outside batch() is its own committed transaction. It may be used from several
// threads: calls take turns, and a batch keeps the store until it has ended, so a write from
// another thread never lands inside it.
class SqliteKeyValueStore final : public KeyValueStore {
  public:
    // How long a call waits for a lock another connection holds before it fails.
    static constexpr std::chrono::milliseconds defaultLockWait{5000};

    // Creates missing parent folders. Throws StateError naming the file and the reason when
    // the file cannot be opened or is not a database; it never overwrites an existing file.
    explicit SqliteKeyValueStore(const std::filesystem::path& file,
                                 std::chrono::milliseconds lockWait = defaultLockWait);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    // Reads throw StateError "Could not read the diary database: <reason>" when SQLite cannot
    // finish them (a damaged page, an I/O error, a lock held longer than the wait).
    std::vector<std::string> keys() const override;
    std::vector<std::pair<std::string, std::string>> entriesInRange(
        const std::string& from, const std::string& to) const override;
    std::optional<std::string> read(const std::string& key) const override;
    bool write(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;
    void batch(const std::function<void()>& body) override;

    // What SQLite's quick check finds wrong with the database, or nothing when it is sound.
    std::optional<std::string> damage() const;

    struct Repair {
        std::filesystem::path damagedCopy;  // the database as it was before the repair
        int recovered = 0;                  // entries the repaired database holds
        std::vector<std::string> lost;      // keys still listed whose value could not be read
    };
    // Mends a damaged database in place, never silently: first copies it aside whole (beside
    // the file, as "<name>-damaged.db", numbered when that exists), then rebuilds it from every
    // entry that can still be read, by key and row by row. StateError when the copy or the
    // rebuild fails; the database is then left as it was. Not inside batch().
    Repair repair();

    const std::filesystem::path& file() const { return path; }
    // Runs one SQL statement on the connection; for tests that make the store refuse writes.
    void execForTests(const std::string& sql);

  private:
    struct Statements;
    bool exec(const char* sql);
    bool commitPendingBatch();

    // Recursive: a batch's body calls read() and write() while the batch holds it.
    mutable std::recursive_mutex inUse;
    std::filesystem::path path;
    sqlite3* db = nullptr;
    std::unique_ptr<Statements> statements;
    bool inBatch = false;
    // Writes of the open batch, replayed if SQLite rolled the transaction back on an error.
    std::vector<std::pair<std::string, std::optional<std::string>>> batchLog;
};

}  // namespace velmoria
