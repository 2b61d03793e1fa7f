/*
 * Words judged nights, titration rules and weekly advice in the interface language.
 * weekWindowLines() composes the others: it describes the window, asks WeekAdherence for advice
 * under the given rule, and passes the result to titrationAdviceText() and titrationRuleText(). No
 * state is kept between calls, so a language change needs only a new call.
 */
#include "app/sleep_window/sleep_window_texts.h"

#include <cmath>
#include <cstdlib>

#include "app/ui/measure_text.h"
#include "app/ui/style.h"
#include "core/diary/sleep_timing.h"

namespace velmoria {

namespace {

// Gives an empty string for an unknown offset, which adherenceText() drops from its line. The two
// ends of the night count in opposite directions, hence `earlyIsPositive`: a positive bedEarly is
// early, a positive riseLate is late.
QString offsetText(const std::optional<int>& minutes, const char* early, const char* late,
                   const char* onTime, bool earlyIsPositive) {
    if (!minutes) {
        return {};
    }
    // The limit is inclusive: an offset of exactly the tolerance still reads as on time.
    if (std::abs(*minutes) <= NightAdherence::toleranceMinutes) {
        return ui::text(onTime);
    }
    // Comparing the two booleans turns the sign round for the rise: a riseLate of -40 gives false
    // == false, so early, and +40 gives true == false, so late.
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

QString nightsText(int nights) {
    return ui::countedText("NIGHTS", nights);
}

QString titrationRuleText(const TitrationRule& rule) {
    // The count picks the plural form; the single four-part arg() then fills the other places in
    // one pass, so a percent sign inside one figure cannot be taken for a marker of the next.
    return ui::countedText(rule.mode == TitrationMode::compression ? "TITRATION_RULE_COMPRESSION"
                                                                   : "TITRATION_RULE",
                           rule.nightsNeeded)
        .arg(ui::percentText(rule.widenAt), ui::percentText(rule.narrowBelow),
             ui::durationText(rule.step, ui::DurationStyle::compact),
             ui::durationText(rule.floor, ui::DurationStyle::compact));
}

QString titrationAdviceText(const TitrationStep& step, const TitrationRule& rule) {
    // The sign is dropped because the widen and narrow texts already carry the direction.
    const QString change = ui::durationText(std::abs(step.change), ui::DurationStyle::compact);
    switch (step.advice) {
        case TitrationAdvice::widen:
            return ui::text("TITRATION_WIDEN").arg(change);
        case TitrationAdvice::narrow:
            return ui::text("TITRATION_NARROW").arg(change);
        case TitrationAdvice::atMinimum:
            // Compressed, the window may stop at the week's sleep before the floor.
            return step.timeInBed > rule.floor
                       ? ui::text("TITRATION_AT_SLEEP")
                       : ui::text("TITRATION_MINIMUM")
                             .arg(ui::durationText(rule.floor, ui::DurationStyle::compact));
        case TitrationAdvice::keep:
        // weekWindowLines() words too few nights itself and does not come here with it.
        case TitrationAdvice::tooFewNights:
            break;
    }
    return ui::text("TITRATION_KEEP");
}

QStringList weekWindowLines(const WeekAdherence& nights,
                            const std::optional<SleepSummaryBlock>& week,
                            const TitrationRule& rule) {
    QStringList lines;
    // Also guards the period, which is dereferenced below.
    if (!nights.period || nights.nights == 0) {
        return lines;
    }
    if (nights.windows.size() > 1) {
        // The window changed during the week: each one with the nights judged against it.
        QStringList windows;
        for (const WeekAdherence::Applied& applied : nights.windows) {
            windows << ui::text("WINDOW_WITH_NIGHTS")
                           .arg(ui::clockRangeText(applied.period.bedtime, applied.period.rise),
                                nightsText(applied.nights));
        }
        lines << ui::text("WEEK_WINDOWS").arg(windows.join(QStringLiteral("; ")));
    } else {
        lines << ui::text("ADHERENCE_WINDOW")
                     .arg(ui::clockText(nights.period->bedtime),
                          ui::clockText(nights.period->rise));
    }
    lines << ui::countedText("WEEK_WITHIN", nights.nights).arg(nights.within);
    // Without a week there is no step, so a step further down implies that `week` can be
    // dereferenced.
    const std::optional<TitrationStep> step = week ? nights.advice(*week, rule) : std::nullopt;
    if (!step) {
        return lines;
    }
    if (step->advice == TitrationAdvice::tooFewNights) {
        lines << ui::text("WEEK_TOO_FEW").arg(week->diaries).arg(week->days());
    } else {
        // The figure of the summary table, to one decimal; the rule compares it unrounded.
        lines << ui::text("WEEK_TITRATION")
                     .arg(ui::percentText(*week->efficiency, ui::PercentStyle::fixedOneDecimal),
                          titrationAdviceText(*step, rule));
    }
    lines << titrationRuleText(rule);
    // The rule is named even when nights are lacking; the note goes only with real advice.
    if (step->advice != TitrationAdvice::tooFewNights) {
        lines << ui::text("TITRATION_NOTE");
    }
    return lines;
}

}  // namespace velmoria
