#pragma once

// The record card of the Feed and the calendar: what it shows of one record, its texts, and
// its drawing. Cards are painted, not built from widgets, so that a list of every record stays
// cheap; the list that shows them is HomeCardList.

#include <QColor>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

#include "core/json.h"
#include "core/sleep_window/night_adherence.h"

class QPainter;

namespace velmoria {

// Whole-minute durations as "7 h 30 min" in the interface language.
QString durationText(long long minutes);
// 05.03.2025: the card's date.
QString cardDateText(Day day);
// 5.3.2025: the summary's title.
QString summaryDateText(Day day);
// The efficiency rounded to a whole percent (halves upwards), or the em dash when absent.
QString efficiencyText(std::optional<double> efficiency);

// What a card shows of one record; every field is defined whatever the record holds.
struct RecordCardFacts {
    Day day;  // the record date, or today when "date" does not read
    int rating = 0;
    bool draft = true;
    int sleepMinutes = 0;
    int inBedMinutes = 0;
    std::optional<double> efficiency;
    // A sleep window applied to this finished night: the card has a line for it.
    bool judged = false;
    // How the night kept to its window, when its times read.
    std::optional<NightAdherence> window;

    static RecordCardFacts of(const Json& record, Day today,
                              const std::vector<SleepWindowPeriod>& periods = {});
    // Only what the list layout and the calendar need, without the measures.
    static RecordCardFacts brief(const Json& record, Day today,
                                 const std::vector<SleepWindowPeriod>& periods = {});

    QString title() const;
    // "Sleep: 7 h 30 min   ·   In bed: 8 h 0 min"
    QString durationLine() const;
    // "Efficiency: 85%   ·   Quality: 4/5"
    QString metricsLine() const;
    // "bed 40 min early · up on time", or empty without a window.
    QString adherenceLine() const;
    // The lines of the summary dialog.
    QString summaryText() const;
};

// The loaded records with what the home screen derives from them. Days and ratings are read
// for every record at once; the measures only when a card is first painted.
class HomeRecords {
  public:
    // Takes `loaded` in place of the records held so far and returns those.
    std::vector<Json> reset(std::vector<Json> loaded, Day today);
    // The sleep window periods the cards are judged against, from the next reset on.
    void setWindowPeriods(std::vector<SleepWindowPeriod> periods);

    const std::vector<Json>& all() const { return records; }
    int size() const { return static_cast<int>(records.size()); }
    bool empty() const { return records.empty(); }
    const Json& record(int index) const { return records[static_cast<size_t>(index)]; }
    // Day, rating and draft of a record; the measures filled in on first use.
    const RecordCardFacts& facts(int index) const;
    int rating(int index) const { return cards[static_cast<size_t>(index)].rating; }
    bool judged(int index) const { return cards[static_cast<size_t>(index)].judged; }

    // Indexes of the records on `day`, in load order.
    std::vector<int> on(Day day) const;
    bool hasRecordOn(Day day) const;
    // The rating of the first record on `day`, if there is one.
    std::optional<int> firstRatingOn(Day day) const;

  private:
    std::vector<Json> records;
    Day loadedToday;
    std::vector<SleepWindowPeriod> windowPeriods;
    mutable std::vector<RecordCardFacts> cards;
    mutable std::vector<bool> measured;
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
