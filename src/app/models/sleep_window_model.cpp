#include "app/models/sleep_window_model.h"

namespace velmoria {

SleepWindowModel::SleepWindowModel(KeyValueStore& store, QObject* parent)
    : QObject(parent), store(store) {}

void SleepWindowModel::readOnce() {
    if (read) {
        return;
    }
    // Reading the window never fails: what does not read gives the defaults.
    stored = SleepWindow::periods(store);
    storedOptions = SleepWindow::options(store);
    if (auto text = store.read(SleepWindow::remindedKey)) {
        log = ReminderLog::decode(*text);
    }
    read = true;
}

const std::vector<SleepWindowPeriod>& SleepWindowModel::periods() {
    readOnce();
    return stored;
}

const SleepWindowOptions& SleepWindowModel::options() {
    readOnce();
    return storedOptions;
}

const ReminderLog& SleepWindowModel::reminded() {
    readOnce();
    return log;
}

void SleepWindowModel::addPeriod(const SleepWindowPeriod& period) {
    readOnce();
    stored = SleepWindow::addPeriod(store, period);
    emit periodsChanged();
}

void SleepWindowModel::setOptions(const SleepWindowOptions& options) {
    readOnce();
    SleepWindow::setOptions(store, options);
    storedOptions = options;
    emit optionsChanged();
}

bool SleepWindowModel::setReminded(const ReminderLog& next) {
    readOnce();
    log = next;
    return store.write(SleepWindow::remindedKey, log.encode());
}

}  // namespace velmoria
