#pragma once

// Dates, durations and sleep efficiency as the screens and the report write them.
//
//   ui::dateText(day)           // "05.03.2024"
//   ui::shortDateText(day)      // "5.3.2024"
//   ui::durationText(450)       // "7 h 30 min" in the current language
//   ui::durationText(std::nullopt)  // "—": a measure that cannot be worked out is no zero
//   ui::efficiencyText(85.46)   // "85"; a dash when there is no value
//   ui::efficiencyPercentText(85.46)  // "85.5%"

#include <QDate>
#include <QString>
#include <optional>

#include "core/json.h"

namespace velmoria::ui {

QString dateText(Day day);
QString shortDateText(Day day);
// Whole hours and the minutes left; negative durations count down from the hour below.
QString durationText(long long minutes);
// The same, or a dash when the measure is absent; a real zero stays "0 h 0 min".
QString durationText(std::optional<long long> minutes);
QString efficiencyText(std::optional<double> efficiency);
QString efficiencyPercentText(double efficiency);
// "Entries: 5": a label and a count.
QString countText(const QString& label, long long count);

// A diary day as Qt's date, for the date pickers, and back.
QDate toQDate(Day day);
Day toDay(const QDate& date);

}  // namespace velmoria::ui
