#pragma once

// The charts tab's card of the sleep pattern: the last 14 nights drawn by the pattern painter,
// how many of them were recorded, and the usual times of getting into and out of bed over those.
//
// Keyboard: Tab reaches the pattern; there Up and Down (and Home, End) walk its rows for a
// screen reader, which sees each night as an item ("3 March: in bed 23:10 to 07:05, ...").
// Object names for tests: "patternCard", inside it "patternArea", "patternRecorded",
// "patternUsual".

#include <QWidget>
#include <optional>

#include "app/charts/chart_card.h"
#include "app/widgets/sleep_pattern_painter.h"

class QLabel;

namespace velmoria::charts_detail {

// The pattern itself; its items are its rows, one per night, recorded or not.
class PatternArea : public WalkedChartArea {
  public:
    explicit PatternArea(QWidget* parent);

    void setView(SleepPatternPainter::View view);
    int itemCount() const override;
    QRect rowRect(int row) const;
    QString rowText(int row) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<SleepPatternPainter> pattern;
};

class SleepPatternCard : public QWidget {
  public:
    explicit SleepPatternCard(QWidget* parent);

    // Shows the pattern; the texts are made in the interface language of the moment.
    void display(SleepPattern pattern);
    void retranslate();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<SleepPattern> shown;
    QLabel* title;
    QLabel* subtitle;
    PatternArea* area;
    QLabel* recorded;
    QLabel* usual;
};

}  // namespace velmoria::charts_detail
