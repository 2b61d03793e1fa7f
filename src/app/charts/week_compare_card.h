#pragma once

// The card at the top of the charts tab: the last seven days against the seven before, for total
// sleep, time in bed, efficiency, time to fall asleep and time awake during the night, each with
// its change as an arrow and the difference. With fewer than two diaries in either week it says
// so instead. A line under the table says how the card's efficiency is worked out (the week's
// total sleep over its time in bed), unlike the chart below, which averages the nights. A change
// is coloured by what it means: more sleep, higher efficiency, less time falling asleep or awake
// is better; time in bed has no better direction. Under it, when a sleep window applied to the
// last week: the window, the nights within it and what the therapist's titration rule says of
// the week's efficiency, with the rule named.
//
//   auto* card = new WeekCompareCard(parent);
//   card->setWeeks(SleepWeekSummary::of(records, today - 13 days, today),    // two weeks
//                  WeekAdherence::of(lastSevenDays, periods), rule);
//
// The card takes the keyboard focus; its accessible description reads out what it shows.
// Object names for tests: "weekCompareCard", "weekCompareFew", "weekCompareWindow",
// "weekCompareEfficiencyNote", "weekCompareNights", and per measure
// 0..4 "weekCompareBefore0", "weekCompareLast0", "weekCompareChange0" and so on.

#include <QWidget>
#include <array>

#include "core/charts/sleep_week_summary.h"
#include "core/sleep_window/night_adherence.h"

class QGridLayout;
class QLabel;

namespace velmoria {

class WeekCompareCard : public QWidget {
  public:
    static constexpr int measureCount = 5;

    explicit WeekCompareCard(QWidget* parent = nullptr);

    // `summary` holds the week before and the last week, in that order; `lastWeek` is how the
    // last week kept to the sleep window (nothing is said without a judged night), weighed by
    // `rule`.
    void setWeeks(const SleepWeekSummary& summary, const WeekAdherence& lastWeek = {},
                  const TitrationRule& rule = {});
    void retranslate();

    // What a change means for the sleep.
    enum class Tone { better, worse, neutral };

    // The texts of one measure: "6 h 40 min", "86.4%", "18 min"; and the change between two
    // values: "↑ 25 min", "↓ 1.5 pp" (efficiency in percentage points), "= 0 min"; "—" where a
    // value is missing.
    static QString valueText(int measure, const SleepSummaryBlock& block);
    static QString changeText(int measure, const SleepSummaryBlock& before,
                              const SleepSummaryBlock& last);
    // The change as it is written, judged by the measure's better direction; neutral for time
    // in bed, for no change and where a value is missing.
    static Tone changeTone(int measure, const SleepSummaryBlock& before,
                           const SleepSummaryBlock& last);
    static quint32 toneColor(Tone tone);
    static QString measureName(int measure);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void fill();

    std::optional<SleepWeekSummary> shown;
    WeekAdherence window;
    TitrationRule rule;
    QLabel* title;
    QLabel* hint;
    QLabel* few;
    QWidget* table;
    QLabel* efficiencyNote;
    QLabel* nightsNote;
    QLabel* windowLines;
    std::array<QLabel*, 3> headings{};
    struct Row {
        QLabel* name;
        QLabel* before;
        QLabel* last;
        QLabel* change;
    };
    std::array<Row, measureCount> rows{};
};

}  // namespace velmoria
