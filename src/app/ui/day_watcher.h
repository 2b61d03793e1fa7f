#pragma once

// Tells a screen that the local date has changed, so that "today" never stays yesterday on a
// window left open overnight.
//
//   auto* watcher = new ui::DayWatcher(this);
//   connect(watcher, &ui::DayWatcher::dayChanged, this, [this] { reload(); });
//
// A timer fires just after local midnight. Timers stand still while the machine sleeps, so the
// date is also checked once a minute and whenever the program becomes active again; that
// covers waking from sleep and a clock or time zone that was changed.

#include <QObject>
#include <QTimer>

#include "core/json.h"

namespace velmoria::ui {

class DayWatcher : public QObject {
    Q_OBJECT

  public:
    static constexpr int checkMilliseconds = 60 * 1000;

    explicit DayWatcher(QObject* parent = nullptr);
    // The date last seen.
    Day day() const { return known; }
    // Emits dayChanged when the date differs from the one last seen.
    void check();

  signals:
    void dayChanged();

  private:
    void armMidnight();

    Day known;
    QTimer midnight;
    QTimer periodic;
};

}  // namespace velmoria::ui
