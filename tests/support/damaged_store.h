#pragma once

// Makes a real SQLite file fail as a worn disk or a crashed copy does: one leaf page of the
// store's table gets bytes from offset 8 set to 0xFF, so that its cell pointers point nowhere
// and every read that reaches the page ends with "database disk image is malformed".
//
//   fillStore(file, 600);                          // closed again before the damage
//   int page = damageLeafPage(file);               // SQLite now fails on that page
//
// No connection to the file may be open while it is damaged: SQLite would keep pages it
// already read.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmoria::testing {

// Runs `sql` on its own connection to `file` and gives the first column of every row.
inline std::vector<std::string> queryFile(const std::filesystem::path& file,
                                          const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    sqlite3_stmt* rows = nullptr;
    std::vector<std::string> result;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &rows, nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            result.emplace_back(text ? text : "");
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return result;
}

// Damages the middle leaf page of table `table` and returns its number. Folds the journal into
// the file first, so that the page on disk is the one SQLite reads.
inline int damageLeafPage(const std::filesystem::path& file, const std::string& table = "kv") {
    queryFile(file, "PRAGMA wal_checkpoint(TRUNCATE)");
    std::vector<std::string> leaves =
        queryFile(file, "SELECT pageno FROM dbstat WHERE name='" + table + "' AND pagetype='leaf'");
    if (leaves.size() < 2) {
        throw std::runtime_error("the table has too few pages to damage one of them");
    }
    const int page = std::stoi(leaves[leaves.size() / 2]);
    const int pageSize = std::stoi(queryFile(file, "PRAGMA page_size").front());
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(static_cast<std::streamoff>(page - 1) * pageSize + 8);
    const std::string damage(16, '\xFF');
    bytes.write(damage.data(), static_cast<std::streamsize>(damage.size()));
    return page;
}

}  // namespace velmoria::testing
