#pragma once

// What the screens say about the sleep window, in the interface language: the window itself,
// how a night kept to it, and a week's lines for the summary.

#include <QString>
#include <QStringList>
#include <optional>

#include "app/ui/palette.h"
#include "core/sleep_window/night_adherence.h"

namespace velmoria {

// "bed 40 min early · up on time"; a time that is not known is left out.
QString adherenceText(const NightAdherence& night);
// "keep the window", "window could widen by 15 min".
QString titrationText(TitrationAdvice advice);
// "1 night", "3 nights" with the language's own plural forms.
QString nightsText(int nights);
// The window that applied (each window with its nights when it changed during the week), the
// nights within it with the tolerance, and the efficiency, to one decimal as in the summary
// table, against the titration rule on the latest window with its note; nothing when the week
// had no judged night.
QStringList weekWindowLines(const WeekAdherence& week, std::optional<double> efficiency);
// The same for a block of the weekly summary: its efficiency against the rule only when the
// block is a whole week.
QStringList weekWindowLines(const WeekAdherence& nights, const SleepSummaryBlock& week);

// The calm colour of adherence texts: a muted blue-grey, the same whether a night kept to the
// window or not.
inline constexpr quint32 adherenceInk = ui::palette::sleepWindow::adherenceInk;

}  // namespace velmoria
