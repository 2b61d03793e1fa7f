#pragma once

// What a record card shows of one record, and its texts: the measures, the line about the sleep
// window and the summary dialog's lines.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/json.h"
#include "core/sleep_window/night_adherence.h"
#include "core/storage/diary_records.h"

namespace velmoria {

// What a card shows of one record; every field is defined whatever the record holds.
struct RecordCardFacts {
    Day day;  // the record date, or today when "date" does not read
    int rating = 0;
    bool draft = true;
    // Absent when the answers do not give them (shown as a dash, never as 0).
    std::optional<int> sleepMinutes;
    std::optional<int> inBedMinutes;
    std::optional<double> efficiency;
    // A sleep window applied to this finished night: the card has a line for it.
    bool judged = false;
    // How the night kept to its window, when its times read.
    std::optional<NightAdherence> window;

    static RecordCardFacts of(const Json& record, Day today,
                              const std::vector<SleepWindowPeriod>& periods = {});
    // The same from the fields the diary keeps of a listed record; the stored text is decoded
    // only for a night judged against a sleep window.
    static RecordCardFacts of(const StoredRecord& record,
                              const std::vector<SleepWindowPeriod>& periods = {});

    QString title() const;
    // Sleep, in bed, efficiency and quality, each with its label, as the card writes them.
    QStringList measureTexts() const;
    // "Sleep: 7 h 30 min   ·   In bed: 8 h 0 min"
    QString durationLine() const;
    // "Efficiency: 85%   ·   Quality: 4/5"; "Quality: —" before there is a rating.
    QString metricsLine() const;
    // "bed 40 min early · up on time", or empty without a window.
    QString adherenceLine() const;
    // The lines of the summary dialog.
    QString summaryText() const;
};

}  // namespace velmoria
