#include "app/models/diary_model.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <filesystem>

#include "app/ui/background.h"
#include "core/diary/clock.h"
#include "core/diary/record_view.h"
#include "core/storage/sqlite_key_value_store.h"

namespace velmoria {

namespace {

DiaryModel::StartRead readOnOwnConnection(const std::filesystem::path& file) {
    DiaryModel::StartRead read;
    try {
        // A connection of its own: the interface thread keeps using the program's one meanwhile.
        SqliteKeyValueStore store(file);
        read.damage = store.damage();
        read.records = std::make_shared<DiaryRecords>(DiaryRecords::loadWhatReads(store));
    } catch (const std::exception&) {
        // The interface thread reads again on first use and reports what it finds then.
        read.records = nullptr;
    }
    return read;
}

}  // namespace

DiaryModel::DiaryModel(KeyValueStore& store, QObject* parent) : QObject(parent), store(store) {}

DiaryModel::~DiaryModel() {
    // A read or a merge still running on a worker uses the store, which goes soon after.
    for (QFutureWatcherBase* working : findChildren<QFutureWatcherBase*>()) {
        working->disconnect(this);
        working->waitForFinished();
    }
}

void DiaryModel::loadInBackground() {
    auto* file = dynamic_cast<SqliteKeyValueStore*>(&store);
    if (file == nullptr || reading != nullptr || diary) {
        return;
    }
    reading = new QFutureWatcher<StartRead>(this);
    connect(reading, &QFutureWatcherBase::finished, this, &DiaryModel::adoptBackgroundRead);
    reading->setFuture(
        ui::runInBackground([path = file->file()] { return readOnOwnConnection(path); }));
}

void DiaryModel::adoptBackgroundRead() {
    if (reading == nullptr) {
        return;
    }
    reading->waitForFinished();
    StartRead read = reading->result();
    reading->disconnect(this);
    reading->deleteLater();
    reading = nullptr;
    found = std::move(read.damage);
    if (read.records) {
        diary = std::make_unique<DiaryRecords>(std::move(*read.records));
    }
}

KeyValueStore& DiaryModel::storeInUse() {
    // A change must not race the first read, which may not see it.
    adoptBackgroundRead();
    return store;
}

const DiaryRecords& DiaryModel::records() {
    if (!recordsAsRead().complete()) {
        // Read once more in full: a lock or a passing I/O error may be gone by now.
        try {
            diary = std::make_unique<DiaryRecords>(DiaryRecords::load(store));
        } catch (const StateError&) {
            // A report, an export or a chart of part of the diary would be taken for the whole.
            throw StateError("Could not read the diary");
        }
        ++revision;
        // Told once the caller is done: the home shows the whole diary again.
        QMetaObject::invokeMethod(
            this, [this] { emit changed({}); }, Qt::QueuedConnection);
    }
    return *diary;
}

const DiaryRecords& DiaryModel::recordsAsRead() {
    adoptBackgroundRead();
    if (!diary) {
        // A read that fails lists what it can and says so: never a shorter diary taken for
        // the whole one.
        diary = std::make_unique<DiaryRecords>(DiaryRecords::loadWhatReads(store));
    }
    return *diary;
}

bool DiaryModel::readCompletely() {
    return recordsAsRead().complete();
}

void DiaryModel::readAgain() {
    adoptBackgroundRead();
    diary.reset();
    ++revision;
    recordsAsRead();
    emit changed({});
}

std::optional<std::string> DiaryModel::damage() {
    adoptBackgroundRead();
    return found;
}

SqliteKeyValueStore::Repair DiaryModel::repair() {
    adoptBackgroundRead();
    auto* file = dynamic_cast<SqliteKeyValueStore*>(&store);
    if (file == nullptr) {
        throw StateError("Could not repair the diary database");
    }
    SqliteKeyValueStore::Repair done = file->repair();
    found = file->damage();
    readAgain();
    return done;
}

std::optional<std::string> DiaryModel::storedText(Day day) {
    std::string key = SleepDiaryStore::keyForDay(day);
    // A diary read only in part cannot tell that a day has nothing: the store must.
    if (diary && reading == nullptr && diary->complete()) {
        if (const StoredRecord* record = diary->find(key)) {
            return record->text;
        }
        const std::vector<std::string>& unreadable = diary->unreadableKeys();
        if (!std::binary_search(unreadable.begin(), unreadable.end(), key)) {
            return std::nullopt;
        }
    }
    // Not read yet, or a value the diary could not read: only the store has its bytes.
    return store.read(key);
}

bool DiaryModel::filledIn(Day day) {
    if (diary && reading == nullptr && diary->complete()) {
        // A listed record was decoded when it was read.
        if (const StoredRecord* record = diary->find(SleepDiaryStore::keyForDay(day))) {
            return record->finished;
        }
    }
    std::optional<std::string> text = storedText(day);
    if (!text) {
        return false;
    }
    Json record = Json::parse(*text, nullptr, false);
    return !record.is_discarded() && !RecordView::isDraft(record);
}

void DiaryModel::save(Day day, const DiaryEntry& entry) {
    const EntryTimes::Save change = entrySave(day, entry);
    DiaryEntry::save(storeInUse(), day, entry);
    // The note is this computer's help for the therapist: a refused note loses only the note.
    EntryTimes::note(store, day, change, Clock::now());
    follow(day);
}

void DiaryModel::saveInBackground(Day day, const DiaryEntry& entry, QObject* context,
                                  std::function<void(bool)> done) {
    const EntryTimes::Save change = entrySave(day, entry);
    KeyValueStore* store = &storeInUse();
    auto* saving = new QFutureWatcher<bool>(this);
    connect(saving, &QFutureWatcherBase::finished, this,
            [this, saving, day, context = QPointer<QObject>(context), done = std::move(done)] {
                const bool saved = saving->result();
                saving->deleteLater();
                if (saved) {
                    follow(day);
                }
                if (context) {
                    done(saved);
                }
            });
    saving->setFuture(ui::runInBackground([store, day, entry, change, now = Clock::now()] {
        try {
            DiaryEntry::save(*store, day, entry);
        } catch (const StateError&) {
            return false;
        }
        EntryTimes::note(*store, day, change, now);
        return true;
    }));
}

EntryTimes::Save DiaryModel::entrySave(Day day, const DiaryEntry& entry) {
    try {
        const bool stored = storedText(day).has_value();
        return {!stored, entry.finished && !(stored && filledIn(day))};
    } catch (const std::exception&) {
        // What the day held cannot be told: better no note than a wrong one.
        return {};
    }
}

std::optional<EntryTimes> DiaryModel::entryTimes(Day day) {
    try {
        return EntryTimes::read(storeInUse(), day);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::map<Day, int> DiaryModel::lateDays(Day first, Day last) {
    if (!first.ok() || !last.ok() || last < first) {
        throw ArgumentError("Invalid date range");
    }
    std::map<Day, int> late;
    for (const StoredRecord& record : records().all()) {
        if (!record.finished || record.day < first || last < record.day) {
            continue;
        }
        if (auto times = entryTimes(record.day)) {
            if (auto days = times->lateBy(record.day)) {
                late[record.day] = *days;
            }
        }
    }
    return late;
}

bool DiaryModel::removeDay(Day day) {
    if (!DiaryEntry::removeDay(storeInUse(), day)) {
        return false;
    }
    EntryTimes::forget(store, day);
    follow(day);
    return true;
}

SleepMergeResult DiaryModel::mergeMissing(const std::vector<Json>& incoming) {
    // Read first, so that what the merge adds is told as changed days.
    recordsAsRead();
    try {
        SleepMergeResult result = SleepDiaryStore::mergeMissing(store, incoming);
        if (result.computerAdded > 0) {
            storeChanged();
        }
        return result;
    } catch (const StateError&) {
        // Writes before the refused one may have been committed.
        storeChanged();
        throw;
    }
}

void DiaryModel::mergeInBackground(std::shared_ptr<const std::vector<Json>> incoming,
                                   QObject* context, MergeDone done) {
    struct Outcome {
        std::optional<SleepMergeResult> result;
        QString error;
        bool stored = false;  // some records may have been written
        std::shared_ptr<DiaryRecords> after;
    };
    // Read first, so that what the merge adds is told as a change.
    recordsAsRead();
    KeyValueStore* store = &this->store;
    const int startedAt = revision;
    auto* merging = new QFutureWatcher<Outcome>(this);
    connect(
        merging, &QFutureWatcherBase::finished, this,
        [this, merging, startedAt, context = QPointer<QObject>(context), done = std::move(done)] {
            Outcome outcome = merging->result();
            merging->deleteLater();
            if (outcome.stored) {
                if (outcome.after && revision == startedAt && reading == nullptr) {
                    // The worker has read the diary back already: taken whole.
                    diary = std::make_unique<DiaryRecords>(std::move(*outcome.after));
                    ++revision;
                    emit changed({});
                } else {
                    storeChanged();
                }
            }
            if (context) {
                done(outcome.result, outcome.error);
            }
        });
    merging->setFuture(ui::runInBackground([store, incoming = std::move(incoming)] {
        Outcome outcome;
        try {
            outcome.result = SleepDiaryStore::mergeMissing(*store, *incoming);
            outcome.stored = outcome.result->computerAdded > 0;
        } catch (const StateError& failed) {
            // Writes before the refused one may have been committed.
            outcome.error = QString::fromUtf8(failed.what());
            outcome.stored = true;
        } catch (const std::exception& refused) {
            outcome.error = QString::fromUtf8(refused.what());
        }
        if (outcome.result && outcome.stored) {
            try {
                outcome.after = std::make_shared<DiaryRecords>(DiaryRecords::load(*store));
            } catch (const std::exception&) {
                // The interface thread reads the changes itself.
            }
        }
        return outcome;
    }));
}

std::vector<Day> DiaryModel::untoldUnreadableDays() {
    // The diary in memory knows which stored values it could not read: nothing is read again
    // for this.
    return SleepDiaryStore::untoldUnreadableDays(store, recordsAsRead().unreadableKeys());
}

int DiaryModel::restoreUnreadable(const std::vector<Json>& records, const std::vector<Day>& days) {
    recordsAsRead();
    try {
        const int restored = SleepDiaryStore::restoreUnreadable(storeInUse(), records, days);
        storeChanged();
        return restored;
    } catch (const StateError&) {
        storeChanged();
        throw;
    }
}

void DiaryModel::markToldUnreadable(const std::vector<Day>& days) {
    try {
        // Refused, the message comes again at the next start.
        SleepDiaryStore::markToldUnreadable(store, days);
    } catch (const std::exception&) {
    }
}

std::optional<UnsavedEdit> DiaryModel::unsavedEdit() {
    try {
        const std::optional<std::string> kept = store.read(UnsavedEdit::key);
        if (!kept) {
            return std::nullopt;
        }
        std::optional<UnsavedEdit> edit = UnsavedEdit::decode(*kept);
        if (!edit) {
            UnsavedEdit::forget(store);  // nothing this program can read back
        }
        return edit;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void DiaryModel::forgetUnsavedEdit() {
    try {
        UnsavedEdit::forget(store);
    } catch (const std::exception&) {
    }
}

void DiaryModel::storeChanged() {
    ++revision;
    try {
        adoptBackgroundRead();
        if (diary) {
            announce(diary->reconcile(store));
        }
    } catch (const std::exception&) {
        // Unknown what the store holds now: the next use reads it afresh.
        diary.reset();
        emit changed({});
    }
}

void DiaryModel::follow(Day day) {
    ++revision;
    if (!diary) {
        // Nothing read yet: the first use will read the change with everything else.
        return;
    }
    std::vector<Day> days = {day};
    try {
        // What the store holds now is what the records take.
        std::string key = SleepDiaryStore::keyForDay(day);
        days = diary->update(key, store.read(key));
    } catch (const std::exception&) {
        // The change is stored but could not be read back: the next use reads everything.
        diary.reset();
    }
    announce(std::move(days));
}

void DiaryModel::announce(std::vector<Day> days) {
    if (!days.empty()) {
        std::sort(days.begin(), days.end());
        emit changed(days);
    }
}

}  // namespace velmoria
