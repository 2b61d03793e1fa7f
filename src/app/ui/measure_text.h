#pragma once

// Every duration, date, percentage, month and weekday name and clock range the program writes,
// in the current language. Texts that join a number and words come from catalogue templates, so
// that a language may put them in its own order.
//
//   ui::dateText(day)                                    // "05.03.2024"
//   ui::shortDateText(day)                               // "5.3.2024"
//   ui::isoDateText(day)                                 // "2024-03-05"
//   ui::monthTitle(day), ui::dayLabel(day)               // "March 2025", "5 March 2025"
//   ui::durationText(45)                                 // "0 h 45 min"
//   ui::durationText(45, ui::DurationStyle::compact)     // "45 min"
//   ui::durationText(450, ui::DurationStyle::minutes)    // "450 min"
//   ui::percentText(85.46)                               // "85%"
//   ui::percentText(85.46, ui::PercentStyle::oneDecimal) // "85.5%"
//   ui::clockRangeText(23 * 60 + 30, 6 * 60)             // "23:30–06:00"
//   ui::labeledText(ui::text("SLEEP"), value)            // "Sleep: 7 h 30 min"

#include <QDate>
#include <QString>
#include <optional>

#include "core/charts/charts.h"
#include "core/json.h"

namespace velmoria::ui {

// The dash that stands for a measure that cannot be worked out: no zero.
QString missingText();

// "Sleep: 7 h 30 min": a label and what it labels.
QString labeledText(const QString& label, const QString& value);
// "Entries: 5".
QString countText(const QString& label, long long count);

enum class DurationStyle {
    // Whole hours and the minutes left, the hours even when zero: "0 h 45 min", "7 h 30 min".
    // Negative durations count down from the hour below. The home cards, the conversation's
    // measures and the charts' spoken sleep values.
    hoursAndMinutes,
    // Minutes under an hour, from an hour on hours and minutes, whole hours alone: "45 min",
    // "1 h", "1 h 5 min". The sleep
    // window screen and texts, and the week comparison.
    compact,
    // Minutes alone: "450 min". The report's diary pages.
    minutes,
};
QString durationText(long long minutes, DurationStyle style = DurationStyle::hoursAndMinutes);
// The same, or missingText() when the measure is absent; a real zero stays a zero.
QString durationText(std::optional<long long> minutes,
                     DurationStyle style = DurationStyle::hoursAndMinutes);

enum class PercentStyle {
    // Rounded half up to a whole number: "85%". The home cards.
    whole,
    // One decimal as Qt rounds it: "85.5%". The conversation's measures.
    oneDecimal,
    // One decimal rounded half away from zero, never "-0": "85.5%". The report and the charts.
    fixedOneDecimal,
};
QString percentText(double percent, PercentStyle style = PercentStyle::whole);
// The same, with missingText() in place of an absent or unworkable value: "—%".
QString percentText(std::optional<double> percent, PercentStyle style = PercentStyle::whole);
// A number already written, as a percentage: an emotion's intensity "40%".
QString percentText(const QString& number);

// A rating out of five: "4/5".
QString ratingText(int rating);

// A plain figure rounded half away from zero to `decimals`, never "-0": "412", "3.4", in
// Russian with a decimal comma: "3,4".
QString figureText(double value, int decimals);
// The same with a decimal point in every language, for files other programs read: "3.4".
QString pointFigureText(double value, int decimals);
// A number written with a decimal point, in the current language's notation: "5.9" → "5,9".
QString localNumber(const QString& number);
// How far times scatter around their mean, in whole minutes: "±25".
QString spreadText(double minutes);
// A chart's average as its card and the report write it, with the chart's decimals and unit:
// "7.5 h", "87.5%", "25 min", "2"; a rating average "5 /5" stays one left-to-right piece in a
// right-to-left line.
QString chartAverageText(Chart chart, double average);

// "23:30".
QString clockText(int minutes);
// "23:30–06:00", kept left to right inside a right-to-left line.
QString clockRangeText(int fromMinutes, int toMinutes);

QString dateText(Day day);         // "05.03.2024"
QString shortDateText(Day day);    // "5.3.2024"
QString axisDateText(Day day);     // "5/3", under a chart's days
QString isoDateText(Day day);      // "2024-03-05"
QString dayNumberText(Day day);    // "5"
QString monthName(int month);      // "March"; 1..12, clamped
QString weekdayLabel(int column);  // 0 Sunday .. 6 Saturday
QString monthTitle(Day month);     // "March 2025"
QString dayLabel(Day day);         // "5 March 2025"
QString dayMonthLabel(Day day);    // "5 March"

// A diary day as Qt's date, for the date pickers, and back.
QDate toQDate(Day day);
Day toDay(const QDate& date);

}  // namespace velmoria::ui
