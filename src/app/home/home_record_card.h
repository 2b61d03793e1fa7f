#pragma once

// The record card of the Feed and the calendar: what it shows of one record, its texts, and
// its drawing. Cards are painted, not built from widgets, so that a list of every record stays
// cheap; the list that shows them is HomeCardList.

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/json.h"
#include "core/sleep_window/night_adherence.h"
#include "core/storage/diary_records.h"

class QPainter;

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

// What the home screen shows of the diary's records: a card per record, in the diary's order,
// and the records of each day.
class HomeRecords {
  public:
    // Takes the cards of `records` in place of those held so far.
    void reset(const std::vector<StoredRecord>& records);
    // The sleep window periods the cards are judged against, from the next reset on.
    void setWindowPeriods(std::vector<SleepWindowPeriod> periods);

    int size() const { return static_cast<int>(cards.size()); }
    bool empty() const { return cards.empty(); }
    const RecordCardFacts& facts(int index) const { return cards[static_cast<size_t>(index)]; }
    int rating(int index) const { return cards[static_cast<size_t>(index)].rating; }
    bool judged(int index) const { return cards[static_cast<size_t>(index)].judged; }

    // Indexes of the records on `day`, in the diary's order.
    std::vector<int> on(Day day) const;
    bool hasRecordOn(Day day) const;
    // The rating of the first record on `day`, if there is one.
    std::optional<int> firstRatingOn(Day day) const;

  private:
    std::vector<SleepWindowPeriod> windowPeriods;
    std::vector<RecordCardFacts> cards;
    std::vector<std::pair<int, int>> byDay;  // (days since the epoch, index), sorted
};

enum class CardAction { open, edit, share, remove };

// The geometry and drawing of one card in the band of a list row (margins included).
class RecordCardPainter {
  public:
    static constexpr int sideMargin = 16;
    static constexpr int verticalMargin = 4;
    static constexpr int stripeWidth = 6;
    static constexpr int actionSide = 32;

    // The height of a row: the face line is taller than the text when there is a face; a
    // night judged against a sleep window has one more line.
    static int rowHeight(bool hasFace, bool judged = false);
    // Where an action button sits in a row; an empty rect for `open`.
    static QRect actionRect(const QRect& row, CardAction action, Qt::LayoutDirection direction);
    // The action under `point` in a row: a button, the card, or nothing (the margins).
    static std::optional<CardAction> actionAt(const QRect& row, const QPoint& point,
                                              Qt::LayoutDirection direction);
    // The hover hint of an action button.
    static QString actionHint(CardAction action);

    // `hovered` washes one button; `focused` rings the card.
    static void paint(QPainter& painter, const QRect& row, const RecordCardFacts& facts,
                      Qt::LayoutDirection direction, std::optional<CardAction> hovered,
                      bool focused);
};

}  // namespace velmoria
