/*
 * Turns one diary record into the plain values a card shows, and those values into labelled text.
 * The two factories fill the same fields, one by reading the record's JSON, the other mostly from
 * values StoredRecord already holds. The text methods read only those fields, so writing a card's
 * texts never goes back to the record.
 */
#include "app/home/home_record_facts.h"

#include "app/sleep_window/sleep_window_texts.h"
#include "app/ui/measure_text.h"
#include "app/ui/style.h"
#include "app/widgets/sleep_rating_face.h"
#include "core/diary/record_view.h"
#include "core/diary/sleep_timing.h"
#include "core/sleep_window/sleep_window.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

const QString separator = QStringLiteral("   \u00B7   ");

QString measureText(const char* label, const QString& value) {
    return ui::labeledText(ui::text(label), value);
}

}  // namespace

RecordCardFacts RecordCardFacts::of(const Json& record, Day today,
                                    const std::vector<SleepWindowPeriod>& periods) {
    RecordCardFacts facts;
    const std::optional<Day> day = SleepDiaryStore::recordDay(record);
    facts.day = day.value_or(today);
    facts.rating = RecordView::rating(record);
    facts.draft = RecordView::isDraft(record);
    // facts.day falls back to today when the date does not read, so the optional itself is tested
    // here: a night of unknown date is not judged against today's window.
    facts.judged = !facts.draft && day && SleepWindow::forMorning(periods, *day);
    facts.window = NightAdherence::of(record, periods);
    SleepTiming timing = SleepTiming::fromRecord(record);
    facts.sleepMinutes = timing.totalSleep;
    facts.inBedMinutes = timing.timeInBed;
    facts.efficiency = timing.efficiency;
    return facts;
}

RecordCardFacts RecordCardFacts::of(const StoredRecord& record,
                                    const std::vector<SleepWindowPeriod>& periods) {
    RecordCardFacts facts;
    facts.day = record.day;
    facts.rating = record.rating;
    facts.draft = !record.finished;
    facts.sleepMinutes = record.totalSleep;
    facts.inBedMinutes = record.timeInBed;
    facts.efficiency = record.efficiency;
    // Only a night that a window applies to is decoded, to see how it kept to the window.
    if (SleepWindow::forMorning(periods, facts.day)) {
        // The same rule as for a JSON record: a window must apply to the morning and the record
        // must not be a draft.
        facts.judged = !facts.draft;
        facts.window = NightAdherence::of(record.json(), periods);
    }
    return facts;
}

QString RecordCardFacts::title() const {
    return draft ? ui::text("SLEEP_DIARY_DRAFT") : ui::text("SLEEP_DIARY");
}

QStringList RecordCardFacts::measureTexts() const {
    // A rating that has no face is written as missing, not as a number.
    const QString quality = hasRatingFace(rating) ? ui::ratingText(rating) : ui::missingText();
    // The order is fixed: durationLine takes entries 0 and 1, metricsLine takes 2 and 3.
    return {measureText("SLEEP", ui::durationText(sleepMinutes)),
            measureText("IN_BED", ui::durationText(inBedMinutes)),
            measureText("EFFICIENCY", ui::percentText(efficiency)),
            measureText("QUALITY", quality)};
}

QString RecordCardFacts::durationLine() const {
    const QStringList measures = measureTexts();
    return measures[0] + separator + measures[1];
}

QString RecordCardFacts::metricsLine() const {
    const QStringList measures = measureTexts();
    return measures[2] + separator + measures[3];
}

QString RecordCardFacts::adherenceLine() const {
    return window ? adherenceText(*window) : QString();
}

QString RecordCardFacts::summaryText() const {
    QStringList lines = {measureText("SLEEP", ui::durationText(sleepMinutes)),
                         measureText("IN_BED", ui::durationText(inBedMinutes))};
    // The line depends on window, not on judged, so a night whose times did not read gets none.
    // The label holds the window's own bedtime and rise, the value how the night kept to them.
    if (window) {
        lines << ui::labeledText(
            ui::text("ADHERENCE_WINDOW")
                .arg(ui::clockText(window->period.bedtime), ui::clockText(window->period.rise)),
            adherenceLine());
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace velmoria
