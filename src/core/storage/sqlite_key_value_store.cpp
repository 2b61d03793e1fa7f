#include "core/storage/sqlite_key_value_store.h"

#include "core/storage/private_files.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <system_error>

namespace velmoria {

namespace {

// Owns one prepared statement from construction to destruction. Copying is ruled out because two
// owners would finalize the same handle.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
            SQLITE_OK) {
            throw StateError(std::string("Could not prepare statement: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Resets the statement when the caller is done with it, whatever happens.
    struct Use {
        sqlite3_stmt* stmt;
        ~Use() {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        // SQLITE_STATIC makes SQLite read the caller's bytes without copying them, so text has to
        // live until this Use ends. Parameters count from 1, while the columns below count from 0.
        void bind(int index, const std::string& text) {
            sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_STATIC);
        }
        int step() { return sqlite3_step(stmt); }
        std::string column(int index) {
            // The text is asked for first, so that the byte count belongs to its UTF-8 form. Using
            // the count keeps zero bytes inside a value, and a NULL column becomes an empty
            // string.
            auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
            return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(stmt, index)))
                        : std::string();
        }
    };
    Use use() { return Use{stmt}; }

  private:
    sqlite3_stmt* stmt = nullptr;
};

std::string openError(const std::filesystem::path& file, const std::string& why) {
    return "Could not open the diary database " + file.string() + ": " + why;
}

// A step that ended neither with a row nor at the end: a damaged page, an I/O error, a lock that
// outlasted the wait. Never taken for "nothing stored".
[[noreturn]] void readFailed(sqlite3* db) {
    throw StateError(std::string("Could not read the diary database: ") + sqlite3_errmsg(db));
}

}  // namespace

// Built after the table exists, because preparing a statement looks up its table. The range takes
// in ?1 and leaves out ?2.
struct SqliteKeyValueStore::Statements {
    explicit Statements(sqlite3* db)
        : keys(db, "SELECT key FROM kv ORDER BY key"),
          range(db, "SELECT key, value FROM kv WHERE key >= ?1 AND key < ?2 ORDER BY key"),
          read(db, "SELECT value FROM kv WHERE key = ?1"),
          write(db,
                "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
          remove(db, "DELETE FROM kv WHERE key = ?1") {}
    Statement keys, range, read, write, remove;
};

SqliteKeyValueStore::SqliteKeyValueStore(const std::filesystem::path& file,
                                         std::chrono::milliseconds lockWait)
    : path(file) {
    if (file.has_parent_path()) {
        if (std::error_code ec = createPrivateFolder(file.parent_path())) {
            throw StateError(openError(file, "cannot create its folder (" + ec.message() + ")"));
        }
    }
    // Made with the owner's mode before SQLite opens it: SQLite gives its -wal and -shm files
    // the database's own mode. When this fails, opening reports the reason.
    (void)createPrivateFile(file);
    int rc = sqlite3_open_v2(file.string().c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        db = nullptr;
        throw StateError(openError(file, why));
    }
    sqlite3_busy_timeout(db, static_cast<int>(lockWait.count()));
    sqlite3_extended_result_codes(db, 1);
    // The first statement reads the header: a file that is not a database fails here.
    const char* setup[] = {
        "PRAGMA journal_mode=WAL",
        "PRAGMA synchronous=FULL",
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    };
    for (const char* sql : setup) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::string why = sqlite3_errmsg(db);
            sqlite3_close(db);
            db = nullptr;
            throw StateError(openError(file, why));
        }
    }
    try {
        statements = std::make_unique<Statements>(db);
    } catch (const StateError& e) {
        sqlite3_close(db);
        db = nullptr;
        throw StateError(openError(file, e.what()));
    }
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // The statements go first: sqlite3_close refuses a connection that still has unfinalized ones.
    statements.reset();
    sqlite3_close(db);
}

bool SqliteKeyValueStore::exec(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::vector<std::string> SqliteKeyValueStore::keys() const {
    const std::lock_guard hold(inUse);
    auto use = statements->keys.use();
    std::vector<std::string> result;
    int rc;
    while ((rc = use.step()) == SQLITE_ROW) {
        result.push_back(use.column(0));
    }
    if (rc != SQLITE_DONE) {
        readFailed(db);
    }
    return result;
}

std::vector<std::pair<std::string, std::string>> SqliteKeyValueStore::entriesInRange(
    const std::string& from, const std::string& to) const {
    const std::lock_guard hold(inUse);
    auto use = statements->range.use();
    use.bind(1, from);
    use.bind(2, to);
    std::vector<std::pair<std::string, std::string>> result;
    int rc;
    while ((rc = use.step()) == SQLITE_ROW) {
        result.emplace_back(use.column(0), use.column(1));
    }
    if (rc != SQLITE_DONE) {
        readFailed(db);
    }
    return result;
}

std::optional<std::string> SqliteKeyValueStore::read(const std::string& key) const {
    const std::lock_guard hold(inUse);
    auto use = statements->read.use();
    use.bind(1, key);
    int rc = use.step();
    if (rc == SQLITE_ROW) {
        return use.column(0);
    }
    if (rc != SQLITE_DONE) {
        readFailed(db);
    }
    return std::nullopt;
}

bool SqliteKeyValueStore::write(const std::string& key, const std::string& value) {
    const std::lock_guard hold(inUse);
    bool ok;
    {
        // The inner block resets the statement before the replay below may use it again.
        auto use = statements->write.use();
        use.bind(1, key);
        use.bind(2, value);
        ok = use.step() == SQLITE_DONE;
    }
    // If A and B were written and C then made SQLite roll back, A and B are run again in that
    // order and C still returns false. With the transaction still open after a failure, the
    // earlier writes are intact and need no replay.
    if (inBatch) {
        if (ok) {
            batchLog.emplace_back(key, value);
        } else if (sqlite3_get_autocommit(db)) {
            // SQLite rolled the whole transaction back; earlier writes of the batch must stay.
            exec("BEGIN IMMEDIATE");
            for (const auto& [k, v] : batchLog) {
                auto again = v ? statements->write.use() : statements->remove.use();
                again.bind(1, k);
                if (v) {
                    again.bind(2, *v);
                }
                again.step();
            }
        }
    }
    return ok;
}

bool SqliteKeyValueStore::remove(const std::string& key) {
    const std::lock_guard hold(inUse);
    bool ok;
    {
        auto use = statements->remove.use();
        use.bind(1, key);
        // Deleting a key that is not there also ends with SQLITE_DONE and so returns true.
        ok = use.step() == SQLITE_DONE;
    }
    if (ok && inBatch) {
        // An empty optional marks a removal for the replay in write.
        batchLog.emplace_back(key, std::nullopt);
    }
    return ok;
}

bool SqliteKeyValueStore::commitPendingBatch() {
    // Cleared first, so that the store is out of the batch whichever way the commit goes.
    inBatch = false;
    batchLog.clear();
    if (sqlite3_get_autocommit(db)) {
        return true;  // nothing open any more
    }
    if (exec("COMMIT")) {
        return true;
    }
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
    exec("ROLLBACK");
    return false;
}

void SqliteKeyValueStore::batch(const std::function<void()>& body) {
    const std::lock_guard hold(inUse);
    if (inBatch) {
        body();  // already inside a batch: its commit covers these writes
        return;
    }
    // IMMEDIATE takes the write lock at the start, so no other connection can change what the body
    // has read before it writes.
    if (!exec("BEGIN IMMEDIATE")) {
        throw StateError(std::string("Could not start a transaction: ") + sqlite3_errmsg(db));
    }
    inBatch = true;
    try {
        body();
    } catch (...) {
        // What the body wrote before throwing is committed, not undone. The result is not looked
        // at, since the caller gets the body's own exception.
        commitPendingBatch();
        throw;
    }
    if (!commitPendingBatch()) {
        throw StateError("Could not commit to the diary database");
    }
}

std::optional<std::string> SqliteKeyValueStore::damage() const {
    const std::lock_guard hold(inUse);
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        return std::string(sqlite3_errmsg(db));
    }
    std::vector<std::string> found;
    int rc;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        auto* line = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        found.emplace_back(line ? line : "");
    }
    std::optional<std::string> result;
    if (rc != SQLITE_DONE) {
        // The check itself could not get through the file.
        result = sqlite3_errmsg(db);
    } else if (found.size() != 1 || found.front() != "ok") {
        result = found.empty() ? std::string("no result") : found.front();
    }
    sqlite3_finalize(check);
    return result;
}

namespace {

// A plain connection for the repair's own files, closed whatever happens.
struct Connection {
    sqlite3* db = nullptr;
    explicit Connection(const std::filesystem::path& file) {
        (void)createPrivateFile(file);
        if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            std::string why = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw StateError("Could not create " + file.string() + ": " + why);
        }
    }
    ~Connection() { sqlite3_close(db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    void exec(const std::string& sql) const {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw StateError(std::string("Could not repair the diary database: ") +
                             sqlite3_errmsg(db));
        }
    }
};

// Copies every page of `from` into `to` as SQLite sees them (its journal included); the
// pages are not interpreted, so a damaged one is copied as it is.
void copyPages(sqlite3* from, sqlite3* to) {
    sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
    if (copy == nullptr) {
        throw StateError(std::string("Could not copy the diary database: ") + sqlite3_errmsg(to));
    }
    int rc = sqlite3_backup_step(copy, -1);
    sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE) {
        throw StateError(std::string("Could not copy the diary database: ") + sqlite3_errstr(rc));
    }
}

std::filesystem::path freeName(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path folder = file.parent_path();
    std::string stem = file.stem().string();
    std::filesystem::path name = folder / (stem + suffix + ".db");
    std::error_code ec;
    for (int copy = 2; std::filesystem::exists(name, ec); ++copy) {
        name = folder / (stem + suffix + "-" + std::to_string(copy) + ".db");
    }
    return name;
}

void removeDatabase(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* ending : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(file.string() + ending, ec);
    }
}

// Runs `sql` (key, value per row) until it ends or fails, handing each row to `take`.
void readRows(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& take) {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &rows, nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            take(rows);
        }
    }
    sqlite3_finalize(rows);
}

std::string columnText(sqlite3_stmt* row, int index) {
    auto* data = reinterpret_cast<const char*>(sqlite3_column_text(row, index));
    return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(row, index)))
                : std::string();
}

// A statement of the repair's own, finalized whatever happens.
struct Prepared {
    sqlite3_stmt* stmt = nullptr;
    Prepared(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Prepared() { sqlite3_finalize(stmt); }
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    // The step's result; the statement is reset and ready again afterwards.
    int once(const std::string& first, const std::string* second = nullptr) {
        sqlite3_bind_text(stmt, 1, first.data(), static_cast<int>(first.size()), SQLITE_STATIC);
        if (second != nullptr) {
            sqlite3_bind_text(stmt, 2, second->data(), static_cast<int>(second->size()),
                              SQLITE_STATIC);
        }
        return sqlite3_step(stmt);
    }
    void reset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

int pageSizeOf(sqlite3* db) {
    Prepared size(db, "PRAGMA page_size");
    return sqlite3_step(size.stmt) == SQLITE_ROW ? sqlite3_column_int(size.stmt, 0) : 4096;
}

// Copies every entry of `db` that still reads into `fresh`, whose table exists; the keys the
// index lists but whose value does not read go to `lost`.
void copyWhatReads(sqlite3* db, sqlite3* fresh, std::vector<std::string>& lost) {
    Prepared insert(fresh, "INSERT OR IGNORE INTO kv(key, value) VALUES(?1, ?2)");
    auto keep = [&insert](const std::string& key, const std::string& value) {
        insert.once(key, &value);
        insert.reset();
    };
    // The rows in table order from either end, up to the first damaged page each way.
    for (const char* sql : {"SELECT key, value FROM kv ORDER BY rowid",
                            "SELECT key, value FROM kv ORDER BY rowid DESC"}) {
        readRows(db, sql, [&](sqlite3_stmt* row) { keep(columnText(row, 0), columnText(row, 1)); });
    }
    // Then every key the index still lists, each looked up on its own, so that a damaged page
    // costs only the entries it held.
    std::vector<std::string> listed;
    for (const char* sql :
         {"SELECT key FROM kv ORDER BY key", "SELECT key FROM kv ORDER BY key DESC"}) {
        readRows(db, sql, [&](sqlite3_stmt* row) { listed.push_back(columnText(row, 0)); });
    }
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    Prepared has(fresh, "SELECT 1 FROM kv WHERE key = ?1");
    Prepared value(db, "SELECT value FROM kv WHERE key = ?1");
    for (const std::string& key : listed) {
        const bool kept = has.once(key) == SQLITE_ROW;
        has.reset();
        if (kept) {
            continue;
        }
        if (value.once(key) == SQLITE_ROW) {
            keep(key, columnText(value.stmt, 0));
        } else {
            lost.push_back(key);
        }
        value.reset();
    }
}

int countRows(sqlite3* db) {
    Prepared count(db, "SELECT count(*) FROM kv");
    return sqlite3_step(count.stmt) == SQLITE_ROW ? sqlite3_column_int(count.stmt, 0) : 0;
}

}  // namespace

SqliteKeyValueStore::Repair SqliteKeyValueStore::repair() {
    const std::lock_guard hold(inUse);
    if (inBatch) {
        throw StateError("Could not repair the diary database inside a transaction");
    }
    Repair result;
    result.damagedCopy = freeName(path, "-damaged");
    try {
        Connection aside(result.damagedCopy);
        copyPages(db, aside.db);
    } catch (const StateError&) {
        removeDatabase(result.damagedCopy);
        throw;
    }
    // Everything that still reads goes into a fresh database beside the file, which then
    // replaces the diary's pages in one write transaction of its own connection.
    const std::filesystem::path rebuilt = freeName(path, "-rebuilt");
    try {
        Connection fresh(rebuilt);
        // The same page size as the diary's, which the copy back into it needs.
        fresh.exec("PRAGMA page_size=" + std::to_string(pageSizeOf(db)));
        fresh.exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
        fresh.exec("BEGIN");
        copyWhatReads(db, fresh.db, result.lost);
        fresh.exec("COMMIT");
        result.recovered = countRows(fresh.db);
        copyPages(fresh.db, db);
    } catch (const StateError&) {
        removeDatabase(rebuilt);
        throw;
    }
    removeDatabase(rebuilt);
    return result;
}

void SqliteKeyValueStore::execForTests(const std::string& sql) {
    const std::lock_guard hold(inUse);
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied because SQLite allocated the message and it is freed before the throw.
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StateError(message);
    }
}

}  // namespace velmoria
