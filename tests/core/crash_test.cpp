// Kills a process that is writing the diary and checks what the next start finds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "core/diary/diary_entry.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"
#include "sample_records.h"
#include "temp_dir.h"

namespace velmoria {
namespace {

using testing::sampleRecord;
using testing::sampleRecords;
using testing::TempDir;

constexpr int recordCount = 20000;

std::string integrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result = std::string("cannot open: ") + sqlite3_errmsg(db);
    } else {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
                return 0;
            },
            &result, nullptr);
    }
    sqlite3_close(db);
    return result;
}

// Runs `work` in a child process that reports progress through a pipe by writing one byte at
// a time; the child is killed once `killAfter` says so (or when it ends). Gives every byte the
// child wrote, including those it wrote between the decision and the kill.
template <typename Work, typename Progress>
int runAndKill(Work work, Progress killAfter) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return 0;
    }
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        work(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    int reported = 0;
    char byte;
    while (!killAfter(reported) && read(fds[0], &byte, 1) == 1) {
        ++reported;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(fds[0], &byte, 1) == 1) {
        ++reported;
    }
    close(fds[0]);
    return reported;
}

void report(int fd) {
    char byte = 1;
    (void)!write(fd, &byte, 1);
}

TEST(CrashSafety, KilledMergeLeavesAllOrNothing) {
    const auto records = sampleRecords(recordCount);
    // From before the first write to well after the commit.
    for (int delayMs : {0, 40, 120, 250, 500, 1500}) {
        SCOPED_TRACE("killed " + std::to_string(delayMs) + " ms after the merge started");
        TempDir dir;
        auto file = dir.file("diary.db");
        runAndKill(
            [&](int fd) {
                SqliteKeyValueStore store(file);
                report(fd);
                SleepDiaryStore::mergeMissing(store, records);
                report(fd);
            },
            [&](int reported) {
                if (reported == 1) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                    return true;
                }
                return false;
            });

        ASSERT_EQ(integrityCheck(file), "ok");
        SqliteKeyValueStore store(file);
        auto keys = store.keys();
        ASSERT_TRUE(keys.empty() || keys.size() == records.size()) << keys.size();
        for (const auto& original : records) {
            auto stored = store.read(SleepDiaryStore::keyForRecord(original));
            if (stored) {
                ASSERT_EQ(*stored, original.dump());
            }
        }
        auto rest = SleepDiaryStore::mergeMissing(store, records);
        EXPECT_EQ(rest.computerAdded + static_cast<int>(keys.size()), recordCount);
        EXPECT_EQ(rest.computerConflicts, 0);
    }
}

TEST(CrashSafety, KilledEntrySavesKeepEveryConfirmedSave) {
    constexpr int days = 400;
    // Each day is saved after every answer, as the conversation does.
    auto stateOf = [](int index, int answered) {
        auto entry = DiaryEntry::read(sampleRecord(index).dump(), {});
        while (entry.step > answered) {
            entry.goBack();
        }
        return entry;
    };
    for (int stopAfter : {5, 120, 600}) {
        SCOPED_TRACE("killed after " + std::to_string(stopAfter) + " confirmed saves");
        TempDir dir;
        auto file = dir.file("diary.db");
        int confirmed = runAndKill(
            [&](int fd) {
                SqliteKeyValueStore store(file);
                for (int index = 0; index < days; ++index) {
                    for (int answered = 1; answered <= 10; ++answered) {
                        auto entry = stateOf(index, answered);
                        DiaryEntry::save(store, entry.date.calendarDay(), entry);
                        report(fd);
                    }
                }
            },
            [&](int reported) { return reported >= stopAfter; });

        ASSERT_EQ(integrityCheck(file), "ok");
        SqliteKeyValueStore store(file);
        // Every confirmed save is there, whole; at most the one in flight went further.
        int saved = 0;
        for (int index = 0; index < days; ++index) {
            auto date = DiaryDateTime::startOf(stateOf(index, 0).date.calendarDay());
            auto stored = store.read(SleepDiaryStore::keyForDay(date.calendarDay()));
            if (!stored) {
                continue;
            }
            auto entry = DiaryEntry::read(stored, date);
            ASSERT_TRUE(entry.readFully);
            ASSERT_EQ(*stored, stateOf(index, entry.step).encode());
            saved += entry.step;
        }
        EXPECT_GE(saved, confirmed);
        EXPECT_LE(saved, confirmed + 1);
    }
}

}  // namespace
}  // namespace velmoria
