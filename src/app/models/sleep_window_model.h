#pragma once

// The sleep window in memory: the prescribed periods, the reminder options and the log of the
// reminders shown, read from the store on first use and then kept in step by every change made
// through it. Screens and the tray read the window here and never read the store themselves.
//
//   SleepWindowModel& window = models.sleepWindow;
//   connect(&window, &SleepWindowModel::periodsChanged, this, [this] { redraw(); });
//   window.addPeriod(period);              // written durably first, then announced
//
// As with the diary, a change is announced only after the store has it, and a refused write
// leaves the model as it was.

#include <QObject>
#include <optional>
#include <vector>

#include "core/sleep_window/reminder_schedule.h"
#include "core/sleep_window/sleep_window.h"
#include "core/sleep_window/titration_rule.h"
#include "core/storage/key_value_store.h"

namespace velmoria {

class SleepWindowModel : public QObject {
    Q_OBJECT

  public:
    explicit SleepWindowModel(KeyValueStore& store, QObject* parent = nullptr);

    // Oldest first, as SleepWindow::periods gives them. While the store cannot be read, the
    // getters give the defaults and every change is refused.
    const std::vector<SleepWindowPeriod>& periods();
    // The therapist's titration rules, oldest first, as TitrationRules::history gives them.
    const std::vector<TitrationRule>& rules();
    const SleepWindowOptions& options();
    // The latest night each reminder was shown for.
    const ReminderLog& reminded();

    // As SleepWindow::addPeriod, and throws what it throws; nothing changes then.
    void addPeriod(const SleepWindowPeriod& period);
    // As TitrationRules::addRule, and throws what it throws; nothing changes then.
    void addRule(const TitrationRule& rule);
    // As SleepWindow::setOptions, and throws what it throws; nothing changes then.
    void setOptions(const SleepWindowOptions& options);
    // Takes `next` for this run and stores it; false when the store refused (the log still
    // holds for this run, so that a reminder is not shown twice meanwhile).
    bool setReminded(const ReminderLog& next);

  signals:
    // The store holds new periods; finished nights may be judged differently now.
    void periodsChanged();
    // The store holds a new titration rule; the weeks' advice may change.
    void rulesChanged();
    // The store holds new options.
    void optionsChanged();

  private:
    // false when the store could not be read: the getters give the defaults meanwhile.
    bool readOnce();
    // StateError "Could not read sleep window" when the store could not be read.
    void readForWriting();

    KeyValueStore& store;
    bool read = false;
    std::vector<SleepWindowPeriod> stored;
    std::vector<TitrationRule> storedRules;
    SleepWindowOptions storedOptions;
    ReminderLog log;
};

}  // namespace velmoria
