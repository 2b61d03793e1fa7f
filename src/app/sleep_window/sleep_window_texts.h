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
// "1 night", "3 nights" with the language's own plural forms.
QString nightsText(int nights);
// The window that applied (each window with its nights when it changed during the week), the
// nights within it with the tolerance, and, for a whole week of the summary, what `rule` says:
// the efficiency, to one decimal as in the summary table, against it with the rule named and
// the note, or that the week had too few nights for advice; nothing when the week had no judged
// night.
QStringList weekWindowLines(const WeekAdherence& nights,
                            const std::optional<SleepSummaryBlock>& week,
                            const TitrationRule& rule);
// "Rule: widen ≥ 90%, narrow < 85%, 15 min steps, not below 5 h, at least 5 nights".
QString titrationRuleText(const TitrationRule& rule);
// "window could narrow by 15 min" and the other advices.
QString titrationAdviceText(const TitrationStep& step, const TitrationRule& rule);

// The calm colour of adherence texts: a muted blue-grey, the same whether a night kept to the
// window or not.
inline constexpr quint32 adherenceInk = ui::palette::sleepWindow::adherenceInk;

}  // namespace velmoria
