/*
 * Formats numbers, durations, percentages, clock times and dates as display text, and converts
 * days to and from Qt's dates. Small functions build on one another: a value is first written as
 * digits, then given the language's decimal separator, then placed in a catalogue template where
 * words or signs surround it. Overloads taking an optional replace an absent value with a dash and
 * otherwise hand over to the plain ones. The numeric date forms use fixed patterns and do not
 * depend on the language.
 */
#include "app/ui/measure_text.h"

#include <array>
#include <cmath>
#include <string_view>

#include "app/ui/accessibility.h"
#include "app/ui/style.h"
#include "core/charts/sleep_chart_series.h"
#include "core/diary/sleep_timing.h"
#include "core/sleep_window/sleep_window.h"

namespace velmoria::ui {

namespace {

// Catalogue keys of the month names and of the week's columns, Sunday first.
constexpr std::array<std::string_view, 12> monthKeys = {
    "MONTH_JANUARY",   "MONTH_FEBRUARY", "MONTH_MARCH",    "MONTH_APRIL",
    "MONTH_MAY",       "MONTH_JUNE",     "MONTH_JULY",     "MONTH_AUGUST",
    "MONTH_SEPTEMBER", "MONTH_OCTOBER",  "MONTH_NOVEMBER", "MONTH_DECEMBER",
};
// The form after a day number: "5 марта".
constexpr std::array<std::string_view, 12> monthOfDayKeys = {
    "MONTH_OF_DAY_JANUARY", "MONTH_OF_DAY_FEBRUARY", "MONTH_OF_DAY_MARCH",
    "MONTH_OF_DAY_APRIL",   "MONTH_OF_DAY_MAY",      "MONTH_OF_DAY_JUNE",
    "MONTH_OF_DAY_JULY",    "MONTH_OF_DAY_AUGUST",   "MONTH_OF_DAY_SEPTEMBER",
    "MONTH_OF_DAY_OCTOBER", "MONTH_OF_DAY_NOVEMBER", "MONTH_OF_DAY_DECEMBER",
};
constexpr std::array<std::string_view, 7> weekdayKeys = {
    "WEEKDAY_SUNDAY",   "WEEKDAY_MONDAY", "WEEKDAY_TUESDAY",  "WEEKDAY_WEDNESDAY",
    "WEEKDAY_THURSDAY", "WEEKDAY_FRIDAY", "WEEKDAY_SATURDAY",
};

// Turns a month of 1 to 12 into an array index. Values outside are clamped, 0 to January and 13 to
// December, so the key tables are not read out of bounds.
size_t monthIndex(int month) {
    return static_cast<size_t>(std::clamp(month, 1, 12) - 1);
}

int monthOf(Day day) {
    // A chrono month converts explicitly to unsigned and not to int, hence the two casts.
    return static_cast<int>(static_cast<unsigned>(day.month()));
}

QString yearText(Day day) {
    return QString::number(static_cast<int>(day.year()));
}

QString hoursAndMinutes(long long hours, long long minutes) {
    // The first arg() fills the lowest-numbered marker, so the hours belong to %1 and the minutes
    // to %2, wherever a translation puts them.
    return text("DURATION_HOURS").arg(hours).arg(minutes);
}

}  // namespace

QString missingText() {
    return QStringLiteral("\u2014");
}

QString labeledText(const QString& label, const QString& value) {
    // Both values go into one arg() call, which replaces them in a single pass. Chained calls
    // would take a "%1" inside the label for a marker.
    return text("LABELED_VALUE").arg(label, value);
}

QString countText(const QString& label, long long count) {
    return labeledText(label, QString::number(count));
}

QString durationText(long long minutes, DurationStyle style) {
    switch (style) {
        case DurationStyle::hoursAndMinutes: {
            // Rounds the hours down for negative values too, where plain division would round
            // towards zero. For -45, (45 + 59) / 60 is 1, so the hours are -1 and the minutes -45
            // + 60 = 15; -60 gives -1 and 0. The minutes thus stay within 0 to 59.
            long long hours = minutes >= 0 ? minutes / 60 : -((-minutes + 59) / 60);
            return hoursAndMinutes(hours, minutes - hours * 60);
        }
        case DurationStyle::compact:
            // Negative values also end here and are written as minutes alone.
            if (minutes < 60) {
                return text("DURATION_MINUTES").arg(minutes);
            }
            if (minutes % 60 == 0) {
                return text("DURATION_WHOLE_HOURS").arg(minutes / 60);
            }
            return hoursAndMinutes(minutes / 60, minutes % 60);
        case DurationStyle::minutes:
            break;
    }
    return countedText("DURATION_IN_MINUTES", minutes);
}

// Absent gives the dash, while a present 0 is written as a duration, "0 h 0 min" in the default
// style.
QString durationText(std::optional<long long> minutes, DurationStyle style) {
    return minutes ? durationText(*minutes, style) : missingText();
}

QString percentText(double percent, PercentStyle style) {
    QString number;
    switch (style) {
        case PercentStyle::whole:
            // Adding a half and rounding down sends halves upwards: 2.5 becomes 3 and -1.5 becomes
            // -1. The value must be finite and fit a long long for the cast to be defined; the
            // optional overload below filters out NaN and infinity beforehand.
            number = QString::number(static_cast<long long>(std::floor(percent + 0.5)));
            break;
        case PercentStyle::oneDecimal:
            number = localNumber(QString::number(percent, 'f', 1));
            break;
        case PercentStyle::fixedOneDecimal:
            number = figureText(percent, 1);
            break;
    }
    return percentText(number);
}

QString percentText(std::optional<double> percent, PercentStyle style) {
    if (!percent || !std::isfinite(*percent)) {
        // The dash still passes through the template, so the percent sign keeps the place the
        // language gives it.
        return percentText(missingText());
    }
    return percentText(*percent, style);
}

QString percentText(const QString& number) {
    return text("PERCENT_VALUE").arg(number);
}

QString ratingText(int rating) {
    return QString::number(rating) + QStringLiteral("/5");
}

QString clockText(int minutes) {
    return qstr(SleepTiming::formatClock(minutes));
}

QString figureText(double value, int decimals) {
    return localNumber(pointFigureText(value, decimals));
}

QString pointFigureText(double value, int decimals) {
    return qstr(SleepChartSeries::formatFixed(value, decimals));
}

QString localNumber(const QString& number) {
    const QString separator = text("DECIMAL_SEPARATOR");
    if (separator == QStringLiteral(".")) {
        return number;
    }
    QString local = number;
    // Replaces all points, so the input must not use them to group thousands.
    return local.replace(QLatin1Char('.'), separator);
}

QString chartAverageText(Chart chart, double average) {
    // The local `text` hides the catalogue function text() in this body, so a lookup added here
    // would need another name for the variable.
    QString text =
        figureText(average, chartInfo(chart).averageDecimals) + qstr(SleepChartSeries::unit(chart));
    return SleepChartSeries::isRatingChart(chart) ? leftToRightRun(text) : text;
}

QString spreadText(double minutes) {
    return QStringLiteral("\u00B1") + figureText(minutes, 0);
}

QString clockRangeText(int fromMinutes, int toMinutes) {
    // The two times are joined before the direction is fixed, so the range turns as one piece.
    // They are written independently and need no order: 1410 and 360 give "23:30–06:00" across
    // midnight.
    return leftToRightRun(clockText(fromMinutes) + QStringLiteral("–") + clockText(toMinutes));
}

QString dateText(Day day) {
    // Width 2 with a "0" fill pads day and month: 5 becomes "05", 12 stays as it is.
    return QStringLiteral("%1.%2.%3")
        .arg(static_cast<unsigned>(day.day()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<unsigned>(day.month()), 2, 10, QLatin1Char('0'))
        .arg(static_cast<int>(day.year()));
}

QString axisDateText(Day day) {
    return QStringLiteral("%1/%2")
        .arg(static_cast<unsigned>(day.day()))
        .arg(static_cast<unsigned>(day.month()));
}

QString shortDateText(Day day) {
    return QStringLiteral("%1.%2.%3")
        .arg(static_cast<unsigned>(day.day()))
        .arg(static_cast<unsigned>(day.month()))
        .arg(static_cast<int>(day.year()));
}

QString isoDateText(Day day) {
    return qstr(isoDay(day));
}

QString dayNumberText(Day day) {
    return QString::number(static_cast<unsigned>(day.day()));
}

QString monthName(int month) {
    return text(monthKeys[monthIndex(month)]);
}

QString weekdayLabel(int column) {
    return text(weekdayKeys[static_cast<size_t>(std::clamp(column, 0, 6))]);
}

// Takes any day of the month; its day number is ignored.
QString monthTitle(Day month) {
    return text("DATE_MONTH_YEAR").arg(monthName(monthOf(month)), yearText(month));
}

QString dayLabel(Day day) {
    // Uses the month form that follows a day number, which in some languages differs from the name
    // monthName() gives.
    return text("DATE_DAY_MONTH_YEAR")
        .arg(dayNumberText(day), text(monthOfDayKeys[monthIndex(monthOf(day))]), yearText(day));
}

QString dayMonthLabel(Day day) {
    return text("DATE_DAY_MONTH")
        .arg(dayNumberText(day), text(monthOfDayKeys[monthIndex(monthOf(day))]));
}

QDate toQDate(Day day) {
    // A day that does not exist, such as 30 February, yields an invalid QDate.
    return QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                 static_cast<int>(static_cast<unsigned>(day.day())));
}

Day toDay(const QDate& date) {
    // The chrono operators build the day without checking it. An invalid QDate reports 0 for all
    // three parts and becomes a Day whose ok() is false, so callers that may hold one must test
    // it.
    return std::chrono::year{date.year()} / date.month() / date.day();
}

}  // namespace velmoria::ui
