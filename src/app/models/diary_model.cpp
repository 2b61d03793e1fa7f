#include "app/models/diary_model.h"

#include <QCoreApplication>
#include <QPointer>
#include <QtConcurrent/QtConcurrent>
#include <filesystem>

#include "core/storage/app_settings.h"
#include "core/storage/sqlite_key_value_store.h"

namespace velmoria {

namespace {

// The store the model belongs to, or nullptr before AppSettings has one.
KeyValueStore* settingsStore() {
    try {
        return &AppSettings::store();
    } catch (const StateError&) {
        return nullptr;
    }
}

std::shared_ptr<DiaryRecords> readOnOwnConnection(const std::filesystem::path& file) {
    try {
        // A connection of its own: the interface thread keeps using the program's one meanwhile.
        SqliteKeyValueStore store(file);
        return std::make_shared<DiaryRecords>(DiaryRecords::load(store));
    } catch (const std::exception&) {
        // The interface thread reads again on first use and reports what it finds then.
        return nullptr;
    }
}

}  // namespace

DiaryModel& DiaryModel::instance() {
    static QPointer<DiaryModel> model;
    if (!model) {
        // Lives as long as the application; the records go with it.
        model = new DiaryModel;
        model->setParent(QCoreApplication::instance());
    }
    return *model;
}

void DiaryModel::loadInBackground() {
    auto* store = dynamic_cast<SqliteKeyValueStore*>(settingsStore());
    if (store == nullptr || reading != nullptr || (diary && readFrom == store)) {
        return;
    }
    diary.reset();
    readFrom = store;
    reading = new QFutureWatcher<std::shared_ptr<DiaryRecords>>(this);
    connect(reading, &QFutureWatcherBase::finished, this, &DiaryModel::adoptBackgroundRead);
    reading->setFuture(QtConcurrent::run(readOnOwnConnection, store->file()));
}

void DiaryModel::adoptBackgroundRead() {
    if (reading == nullptr) {
        return;
    }
    reading->waitForFinished();
    std::shared_ptr<DiaryRecords> read = reading->result();
    reading->disconnect(this);
    reading->deleteLater();
    reading = nullptr;
    if (read) {
        diary = std::make_unique<DiaryRecords>(std::move(*read));
    }
}

KeyValueStore& DiaryModel::storeInUse() {
    KeyValueStore& store = AppSettings::store();
    if (&store != readFrom) {
        forget();
        readFrom = &store;
    }
    // A change must not race the first read, which may not see it.
    adoptBackgroundRead();
    return store;
}

const DiaryRecords& DiaryModel::records() {
    KeyValueStore& store = storeInUse();
    if (!diary) {
        diary = std::make_unique<DiaryRecords>(DiaryRecords::load(store));
    }
    return *diary;
}

void DiaryModel::save(Day day, const DiaryEntry& entry) {
    DiaryEntry::save(storeInUse(), day, entry);
    follow(day);
}

bool DiaryModel::removeDay(Day day) {
    if (!DiaryEntry::removeDay(storeInUse(), day)) {
        return false;
    }
    follow(day);
    return true;
}

SleepMergeResult DiaryModel::mergeMissing(const std::vector<Json>& incoming) {
    // Read first, so that what the merge adds is told as changed days.
    records();
    KeyValueStore& store = AppSettings::store();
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
    records();
    KeyValueStore* store = &AppSettings::store();
    const int startedAt = revision;
    auto* merging = new QFutureWatcher<Outcome>(this);
    connect(merging, &QFutureWatcherBase::finished, this,
            [this, merging, store, startedAt, context = QPointer<QObject>(context),
             done = std::move(done)] {
                Outcome outcome = merging->result();
                merging->deleteLater();
                if (outcome.stored) {
                    if (outcome.after && revision == startedAt && store == readFrom &&
                        reading == nullptr) {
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
    merging->setFuture(QtConcurrent::run([store, incoming = std::move(incoming)] {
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

void DiaryModel::storeChanged() {
    ++revision;
    try {
        KeyValueStore& store = storeInUse();
        if (diary) {
            announce(diary->reconcile(store));
        }
    } catch (const std::exception&) {
        // Unknown what the store holds now: the next use reads it afresh.
        diary.reset();
        emit changed({});
    }
}

void DiaryModel::windowChanged() {
    emit changed({});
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
        days = diary->update(key, AppSettings::store().read(key));
    } catch (const std::exception&) {
        // The change is stored but could not be read back: the next use reads everything.
        diary.reset();
    }
    announce(std::move(days));
}

void DiaryModel::resetForTests() {
    instance().forget();
}

void DiaryModel::forget() {
    if (reading != nullptr) {
        reading->disconnect(this);
        reading->waitForFinished();
        reading->deleteLater();
        reading = nullptr;
    }
    diary.reset();
    readFrom = nullptr;
    ++revision;
}

void DiaryModel::announce(std::vector<Day> days) {
    if (!days.empty()) {
        std::sort(days.begin(), days.end());
        emit changed(days);
    }
}

}  // namespace velmoria
