#pragma once

// The diary in memory, one for the whole program: read from the store once (at start-up on a
// worker while the splash shows), then kept in step by every change made through it, and
// announcing which days changed. Screens read records here and never list the store themselves.
//
//   DiaryModel& diary = DiaryModel::instance();
//   connect(&diary, &DiaryModel::changed, this, [this](const std::vector<Day>&) { redraw(); });
//   diary.save(day, entry);               // written durably first, then announced
//   for (const StoredRecord& record : diary.records().all()) { ... }
//
// The store stays the only truth: a change is announced only after the store has it, and a
// refused write leaves the records as they were.

#include <QFutureWatcher>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/diary/diary_entry.h"
#include "core/storage/diary_records.h"
#include "core/storage/key_value_store.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

class DiaryModel : public QObject {
    Q_OBJECT

  public:
    // The model of the store that AppSettings holds.
    static DiaryModel& instance();

    // Starts reading the store on a worker, through a connection of its own. Without AppSettings'
    // store nothing starts; records() then reads on first use.
    void loadInBackground();
    // The diary. Reads the store on first use; waits for a read still running on the worker.
    // Throws what the store throws when it cannot be read.
    const DiaryRecords& records();

    // The changes: each goes to the store durably, then the records follow and `changed` tells.
    // StateError "Could not save diary entry" when the store refuses; nothing changes then.
    // Like the store, these throw StateError before AppSettings has a store.
    void save(Day day, const DiaryEntry& entry);
    // false when the store refused.
    bool removeDay(Day day);
    // As SleepDiaryStore::mergeMissing; records committed before a failure are taken too.
    SleepMergeResult mergeMissing(const std::vector<Json>& records);
    // The same on a worker, through the same store, so that the window stays free while a large
    // import is written and read back. `done` runs on the interface thread once the records have
    // followed, with the result or the reason it failed (what() of the exception), unless
    // `context` is gone by then. The records are shared, never copied.
    using MergeDone = std::function<void(const std::optional<SleepMergeResult>&, const QString&)>;
    void mergeInBackground(std::shared_ptr<const std::vector<Json>> records, QObject* context,
                           MergeDone done);
    // The store was written by something else (the sync server): takes every changed record.
    // Never throws: when the store cannot be read, the records are read again on next use.
    void storeChanged();
    // The sleep window periods that finished nights are judged against were stored anew:
    // announced as a change of every day, since any card may read differently now.
    void windowChanged();

    // Forgets the records, so that the next use reads the store again (tests and tools that
    // start over with another store).
    static void resetForTests();

  signals:
    // The records of these days changed, ascending; the store already holds the change. An
    // empty list: any day may have changed (the diary was read again, or the sleep window).
    void changed(const std::vector<Day>& days);

  private:
    DiaryModel() = default;
    // AppSettings' store, once any read still running on the worker has been taken.
    KeyValueStore& storeInUse();
    void adoptBackgroundRead();
    // Drops the records and any read still running.
    void forget();
    // Takes what the store now holds for `day` and announces it.
    void follow(Day day);
    // Nothing when `days` is empty.
    void announce(std::vector<Day> days);

    std::unique_ptr<DiaryRecords> diary;
    // Counts every change the records took, so that a merge's read-back taken on a worker is
    // adopted only when nothing changed meanwhile.
    int revision = 0;
    const KeyValueStore* readFrom = nullptr;
    QFutureWatcher<std::shared_ptr<DiaryRecords>>* reading = nullptr;
};

}  // namespace velmoria
