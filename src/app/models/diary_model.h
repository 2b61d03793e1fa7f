#pragma once

// The diary in memory, one for the whole program: read from the store once (at start-up on a
// worker while the splash shows), then kept in step by every change made through it, and
// announcing which days changed. Screens read records here and never list the store themselves.
//
//   DiaryModel& diary = models.diary;     // made once by the application root (app_models.h)
//   connect(&diary, &DiaryModel::changed, this, [this](const std::vector<Day>&) { redraw(); });
//   diary.save(day, entry);               // written durably first, then announced
//   for (const StoredRecord& record : diary.records().all()) { ... }
//
// The store stays the only truth: a change is announced only after the store has it, and a
// refused write leaves the records as they were.

#include <QFutureWatcher>
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/diary/diary_entry.h"
#include "core/storage/diary_records.h"
#include "core/storage/entry_times.h"
#include "core/storage/key_value_store.h"
#include "core/storage/sleep_diary_store.h"
#include "core/storage/sqlite_key_value_store.h"
#include "core/storage/unsaved_edit.h"

namespace velmoria {

class DiaryModel : public QObject {
    Q_OBJECT

  public:
    // The diary of `store`, which must outlive the model.
    explicit DiaryModel(KeyValueStore& store, QObject* parent = nullptr);
    // Waits for the work still running on a worker, which uses the store.
    ~DiaryModel() override;

    // Starts reading the store on a worker, through a connection of its own. A store that is not
    // a file starts nothing; records() then reads on first use.
    void loadInBackground();
    // The whole diary. Reads the store on first use; waits for a read still running on the
    // worker. StateError "Could not read the diary" when the store could not be read
    // completely: what needs every record (a report, an export) never gets a part of them.
    const DiaryRecords& records();
    // What the last read got: every record that reads, marked incomplete when a read failed
    // (see DiaryRecords::complete). For the home, which says so. Never throws for a failed
    // read.
    const DiaryRecords& recordsAsRead();
    // The last read got every record (see DiaryRecords::complete).
    bool readCompletely();
    // Reads the whole store again and announces it as a change of every day.
    void readAgain();
    // What the check at start-up found wrong with the database file, or nothing.
    std::optional<std::string> damage();
    // Copies the damaged database aside and rebuilds it from what reads (see
    // SqliteKeyValueStore::repair), then reads the diary again. Throws StateError when the
    // repair fails (the database is left as it was) or the store is not a file.
    SqliteKeyValueStore::Repair repair();
    // The text stored for `day`, as DiaryEntry::read takes it: also a value that the diary
    // could not read, which only the store holds. Does not wait for the start-up read. Throws
    // StateError when the store cannot read the day: never nothing in its place.
    std::optional<std::string> storedText(Day day);
    // The record of `day` is stored and finished (a draft or an unreadable value is not).
    bool filledIn(Day day);

    // The changes: each goes to the store durably, then the records follow and `changed` tells.
    // StateError "Could not save diary entry" when the store refuses; nothing changes then.
    void save(Day day, const DiaryEntry& entry);
    // The same on a worker, so that a store another program holds locked makes the window
    // wait for nothing: `done` hears, on the event loop, whether it was stored (while
    // `context` lives). The records follow before `done` runs.
    void saveInBackground(Day day, const DiaryEntry& entry, QObject* context,
                          std::function<void(bool)> done);
    // false when the store refused.
    bool removeDay(Day day);
    // When `day`'s entry was written, as this computer noted it (saving notes it); nothing when
    // not known or not readable.
    std::optional<EntryTimes> entryTimes(Day day);
    // The finished days of [first, last] entered late, with how many days late
    // (EntryTimes::lateBy). Throws what records() throws; ArgumentError "Invalid date range".
    std::map<Day, int> lateDays(Day first, Day last);
    // As SleepDiaryStore::mergeMissing; records committed before a failure are taken too.
    SleepMergeResult mergeMissing(const std::vector<Json>& incoming);
    // The same on a worker, through the same store, so that the window stays free while a large
    // import is written and read back. `done` runs on the interface thread once the records have
    // followed, with the result or the reason it failed (what() of the exception), unless
    // `context` is gone by then. The records are shared, never copied.
    using MergeDone = std::function<void(const std::optional<SleepMergeResult>&, const QString&)>;
    void mergeInBackground(std::shared_ptr<const std::vector<Json>> incoming, QObject* context,
                           MergeDone done);
    // As SleepDiaryStore::restoreUnreadable, then takes the restored records.
    int restoreUnreadable(const std::vector<Json>& records, const std::vector<Day>& days);
    // The days of stored values the diary could not read whose message was not acknowledged
    // yet (see SleepDiaryStore::untoldUnreadableDays). Throws what the store throws.
    std::vector<Day> untoldUnreadableDays();
    // The user acknowledged the message about `days` (see SleepDiaryStore::markToldUnreadable).
    void markToldUnreadable(const std::vector<Day>& days);
    // The edit an earlier run kept when it had to end without asking, if this program can read
    // it back (one it cannot read is dropped); nothing when the store cannot be read.
    std::optional<UnsavedEdit> unsavedEdit();
    // Drops the kept edit; a store that refuses keeps it, to be offered again next time.
    void forgetUnsavedEdit();
    // The store was written by something else (the sync server): takes every changed record.
    // Never throws: when the store cannot be read, the records are read again on next use.
    void storeChanged();
    // The store the diary lives in, for a service that answers the phone on the store's own
    // terms (the sync server merges through the core's request handling). Screens never read it;
    // whoever writes to it calls storeChanged() afterwards.
    KeyValueStore& storeForWriters() { return store; }

    // What the start-up read on its own connection found.
    struct StartRead {
        std::shared_ptr<DiaryRecords> records;
        std::optional<std::string> damage;
    };

  signals:
    // The records of these days changed, ascending; the store already holds the change. An
    // empty list: any day may have changed (the diary was read again).
    void changed(const std::vector<Day>& days);

  private:
    // The store, once any read still running on the worker has been taken.
    KeyValueStore& storeInUse();
    void adoptBackgroundRead();
    // What a save of `entry` does to the day's record, for its entry times.
    EntryTimes::Save entrySave(Day day, const DiaryEntry& entry);
    // Takes what the store now holds for `day` and announces it.
    void follow(Day day);
    // Nothing when `days` is empty.
    void announce(std::vector<Day> days);

    KeyValueStore& store;
    std::unique_ptr<DiaryRecords> diary;
    // Counts every change the records took, so that a merge's read-back taken on a worker is
    // adopted only when nothing changed meanwhile.
    int revision = 0;
    QFutureWatcher<StartRead>* reading = nullptr;
    std::optional<std::string> found;
};

}  // namespace velmoria
