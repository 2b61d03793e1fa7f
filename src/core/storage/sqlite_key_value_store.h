#pragma once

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
    // Creates missing parent folders. Throws StateError naming the file and the reason when
    // the file cannot be opened or is not a database; it never overwrites an existing file.
    explicit SqliteKeyValueStore(const std::filesystem::path& file);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    std::vector<std::string> keys() const override;
    std::vector<std::pair<std::string, std::string>> entriesInRange(
        const std::string& from, const std::string& to) const override;
    std::optional<std::string> read(const std::string& key) const override;
    bool write(const std::string& key, const std::string& value) override;
    bool remove(const std::string& key) override;
    void batch(const std::function<void()>& body) override;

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
