#pragma once

// Another program holding the diary's write lock: a second SQLite connection to the same file
// in BEGIN EXCLUSIVE until release() or the end of its scope.
//
//   HeldLock lock(dir.file("velmoria.db"));
//   ...                                     // writes wait, then fail
//   lock.release();

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace velmoria::testing {

class HeldLock {
  public:
    explicit HeldLock(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~HeldLock() {
        release();
        sqlite3_close(db);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    void release() {
        if (held) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            held = false;
        }
    }

  private:
    sqlite3* db = nullptr;
    bool held = true;
};

}  // namespace velmoria::testing
