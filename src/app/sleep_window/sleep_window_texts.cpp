#include "app/sleep_window/sleep_window_texts.h"

#include <cmath>

#include "app/ui/measure_text.h"
#include "app/ui/style.h"
#include "core/diary/sleep_timing.h"

namespace velmoria {

namespace {

QString offsetText(const std::optional<int>& minutes, const char* early, const char* late,
                   const char* onTime, bool earlyIsPositive) {
    if (!minutes) {
        return {};
    }
    if (std::abs(*minutes) <= NightAdherence::toleranceMinutes) {
        return ui::text(onTime);
    }
    const bool isEarly = (*minutes > 0) == earlyIsPositive;
    return ui::text(isEarly ? early : late)
        .arg(ui::durationText(std::abs(*minutes), ui::DurationStyle::compact));
}

}  // namespace

QString adherenceText(const NightAdherence& night) {
    QStringList parts;
    for (const QString& part : {offsetText(night.bedEarly, "ADHERENCE_BED_EARLY",
                                           "ADHERENCE_BED_LATE", "ADHERENCE_BED_ON_TIME", true),
                                offsetText(night.riseLate, "ADHERENCE_UP_EARLY",
                                           "ADHERENCE_UP_LATE", "ADHERENCE_UP_ON_TIME", false)}) {
        if (!part.isEmpty()) {
            parts << part;
        }
    }
    return parts.join(QStringLiteral(" · "));
}

QString titrationText(TitrationAdvice advice) {
    switch (advice) {
        case TitrationAdvice::widen:
            return ui::text("TITRATION_WIDEN");
        case TitrationAdvice::keep:
            return ui::text("TITRATION_KEEP");
        case TitrationAdvice::narrow:
            return ui::text("TITRATION_NARROW");
        case TitrationAdvice::atMinimum:
            break;
    }
    return ui::text("TITRATION_MINIMUM");
}

QString nightsText(int nights) {
    return ui::countedText("NIGHTS", nights);
}

QStringList weekWindowLines(const WeekAdherence& week, std::optional<double> efficiency) {
    QStringList lines;
    if (!week.period || week.nights == 0) {
        return lines;
    }
    if (week.windows.size() > 1) {
        // The window changed during the week: each one with the nights judged against it.
        QStringList windows;
        for (const WeekAdherence::Applied& applied : week.windows) {
            windows << ui::text("WINDOW_WITH_NIGHTS")
                           .arg(ui::clockRangeText(applied.period.bedtime, applied.period.rise),
                                nightsText(applied.nights));
        }
        lines << ui::text("WEEK_WINDOWS").arg(windows.join(QStringLiteral("; ")));
    } else {
        lines << ui::text("ADHERENCE_WINDOW")
                     .arg(ui::clockText(week.period->bedtime), ui::clockText(week.period->rise));
    }
    lines << ui::countedText("WEEK_WITHIN", week.nights).arg(week.within);
    if (auto advice = week.advice(efficiency)) {
        // The figure of the summary table, to one decimal; the rule compares it unrounded.
        lines << ui::text("WEEK_TITRATION")
                     .arg(ui::percentText(*efficiency, ui::PercentStyle::fixedOneDecimal),
                          titrationText(*advice));
        lines << ui::text("TITRATION_NOTE");
    }
    return lines;
}

QStringList weekWindowLines(const WeekAdherence& nights, const SleepSummaryBlock& week) {
    return weekWindowLines(nights, nights.advice(week) ? week.efficiency : std::nullopt);
}

}  // namespace velmoria
