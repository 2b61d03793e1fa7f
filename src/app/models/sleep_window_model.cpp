/*
 * Keeps decoded copies of the stored periods, rules, options and reminder log, filled together by
 * the first readOnce that succeeds. The getters hand out whatever the copies hold, even after a
 * failed read, while the setters for periods, rules and options go through readForWriting and
 * throw. Those setters write to the store, then replace the copy, then emit, so a write that
 * throws leaves both the copy and the listeners untouched.
 */
#include "app/models/sleep_window_model.h"

namespace velmoria {

SleepWindowModel::SleepWindowModel(KeyValueStore& store, QObject* parent)
    : QObject(parent), store(store) {}

bool SleepWindowModel::readOnce() {
    if (read) {
        return true;
    }
    try {
        // What is stored but does not decode gives the defaults; a read that fails gives them
        // only for showing, and is tried again on the next use.
        std::vector<SleepWindowPeriod> periods = SleepWindow::periods(store);
        std::vector<TitrationRule> ruleHistory = TitrationRules::history(store);
        SleepWindowOptions options = SleepWindow::options(store);
        ReminderLog reminded;
        // A key that is absent leaves the default log; that is not a failed read.
        if (auto text = store.read(SleepWindow::remindedKey)) {
            reminded = ReminderLog::decode(*text);
        }
        // All four reads have finished in locals by now, so a StateError from any of them leaves
        // every member as it was.
        stored = std::move(periods);
        storedRules = std::move(ruleHistory);
        storedOptions = options;
        log = reminded;
    } catch (const StateError&) {
        return false;
    }
    // Set last: until then each call tries the store again.
    read = true;
    return true;
}

void SleepWindowModel::readForWriting() {
    // Nothing is written over what could not be read.
    if (!readOnce()) {
        throw StateError("Could not read sleep window");
    }
}

const std::vector<SleepWindowPeriod>& SleepWindowModel::periods() {
    readOnce();
    return stored;
}

const std::vector<TitrationRule>& SleepWindowModel::rules() {
    readOnce();
    return storedRules;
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
    readForWriting();
    stored = SleepWindow::addPeriod(store, period);
    emit periodsChanged();
}

void SleepWindowModel::addRule(const TitrationRule& rule) {
    readForWriting();
    storedRules = TitrationRules::addRule(store, rule);
    emit rulesChanged();
}

void SleepWindowModel::setOptions(const SleepWindowOptions& options) {
    readForWriting();
    SleepWindow::setOptions(store, options);
    storedOptions = options;
    emit optionsChanged();
}

bool SleepWindowModel::setReminded(const ReminderLog& next) {
    const bool readable = readOnce();
    log = next;
    if (!readable) {
        return false;
    }
    return store.write(SleepWindow::remindedKey, log.encode());
}

}  // namespace velmoria
