/*
 * Plain conversions turn days, minutes, ratios and counts into display text, and days into Qt
 * dates and back. They keep no state; the unit words come from text() on each call, so they are
 * looked up anew each time.
 */
#include "app/ui/measure_text.h"

#include <cmath>

#include "app/ui/style.h"

namespace velmoria::ui {

QString dateText(Day day) {
    return QStringLiteral("%1.%2.%3")
        .arg(static_cast<unsigned>(day.day()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(day.month()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<int>(day.year()));
}

QString shortDateText(Day day) {
    return QStringLiteral("%1.%2.%3")
        .arg(static_cast<unsigned>(day.day()))
        .arg(static_cast<unsigned>(day.month()))
        .arg(static_cast<int>(day.year()));
}

QString durationText(long long minutes) {
    // Rounds the hours down for negative values too, so the rest stays within 0 to 59: -90 gives
    // -((90 + 59) / 60) = -2 hours and -90 + 120 = 30 minutes.
    long long hours = minutes >= 0 ? minutes / 60 : -((-minutes + 59) / 60);
    long long rest = minutes - hours * 60;
    return QStringLiteral("%1 %2 %3 %4")
        .arg(hours)
        .arg(text("HOURS_SHORT"))
        .arg(rest)
        .arg(text("MINUTES_SHORT"));
}

QString durationText(std::optional<long long> minutes) {
    return minutes ? durationText(*minutes) : QStringLiteral("\u2014");
}

QString efficiencyText(std::optional<double> efficiency) {
    if (!efficiency || !std::isfinite(*efficiency)) {
        return QStringLiteral("\u2014");
    }
    // Halves round up: 85.5 becomes 86, 85.46 becomes 85. Infinity and NaN were turned away above,
    // as they have no integer value.
    return QString::number(static_cast<long long>(std::floor(*efficiency + 0.5)));
}

QString efficiencyPercentText(double efficiency) {
    return QString::number(efficiency, 'f', 1) + QStringLiteral("%");
}

QString countText(const QString& label, long long count) {
    return label + QStringLiteral(": ") + QString::number(count);
}

QDate toQDate(Day day) {
    return QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                 static_cast<int>(static_cast<unsigned>(day.day())));
}

Day toDay(const QDate& date) {
    return std::chrono::year{date.year()} / date.month() / date.day();
}

}  // namespace velmoria::ui
