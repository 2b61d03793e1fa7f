/*
 * Keeps string keys and values in one SQLite table, using statements prepared once when the store
 * opens. Reads and writes take the inUse lock and then borrow a statement, whose Use resets it
 * before the lock is released. batch holds the lock while its body calls back into the store, so
 * inUse has to let the same thread lock it again. During a batch, successful changes are logged in
 * batchLog, from which write can rebuild a transaction that SQLite has rolled back.
 */
#include "core/storage/sqlite_key_value_store.h"

#include "core/storage/private_files.h"

#include <sqlite3.h>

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

SqliteKeyValueStore::SqliteKeyValueStore(const std::filesystem::path& file) : path(file) {
    // A bare file name has no parent and lands in the current folder, with nothing to create.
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
    // A failed open can still hand back a connection, which has to be closed. The message belongs
    // to that connection, so it is copied first. db is null when SQLite could not allocate one,
    // and closing null does nothing.
    if (rc != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        db = nullptr;
        throw StateError(openError(file, why));
    }
    // Waits up to 5000 ms for another connection's lock before a statement gives up as busy.
    sqlite3_busy_timeout(db, 5000);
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
    // The destructor does not run when a constructor throws, so db is closed here. Statements
    // prepared before the failing one were already finalized as the exception left the Statements
    // constructor.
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
    while (use.step() == SQLITE_ROW) {
        result.push_back(use.column(0));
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
    while (use.step() == SQLITE_ROW) {
        result.emplace_back(use.column(0), use.column(1));
    }
    return result;
}

std::optional<std::string> SqliteKeyValueStore::read(const std::string& key) const {
    const std::lock_guard hold(inUse);
    auto use = statements->read.use();
    use.bind(1, key);
    if (use.step() == SQLITE_ROW) {
        return use.column(0);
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
