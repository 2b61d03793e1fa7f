#pragma once

// One card of the charts tab and its parts: the chart's symbol and title, the three period
// choices, the chart (or the note that the period has no value), the average and the number of
// entries.
//
// Keyboard: Tab reaches the chart itself after the period choices; there the arrows and
// Home/End walk its values from day to day for a screen reader, which sees each value as an item
// of the chart ("14 December: 7 h 25 min"). The card shows the focus ring while its chart has
// the keyboard focus.

#include <QAbstractButton>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "app/ui/palette.h"
#include "app/widgets/sleep_chart_painter.h"

class QLabel;

namespace velmoria::charts_detail {

inline constexpr quint32 headingGreen = ui::palette::charts::headingGreen;
inline constexpr quint32 grey = ui::palette::charts::grey;

// A label of the charts tab: leading-aligned, wrapped.
QLabel* makeLabel(QWidget* parent, const QFont& font, quint32 argb);

// One of the three period choices of a card: an outlined box, filled when it is the card's period.
class PeriodChoice : public QAbstractButton {
  public:
    PeriodChoice(int days, QWidget* parent);

    int period() const { return days; }
    void retranslate();
    QSize sizeHint() const override { return {72, 34}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int days;
};

// A card's painted chart whose items the keyboard walks one by one for a screen reader: Left and
// Right (or Up and Down for rows) step, Home and End go to the ends. The card around it draws the
// focus ring, so the card is drawn again whenever the focus or the ring comes or goes.
class WalkedChartArea : public QWidget {
  public:
    WalkedChartArea(Qt::Orientation steps, QWidget* parent);

    // The item the keyboard is on; the newest (the last) at first.
    int currentItem() const { return current; }
    virtual int itemCount() const = 0;

  protected:
    // The items changed: the walk starts again at the newest.
    void restartWalk();

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void setCurrent(int item);

    Qt::Orientation steps;
    int current = 0;
};

// The 185-high place of a card's picture. It writes the note when the period has no value; the
// chart itself is painted by the card underneath, because the last date label may reach a few
// units past the chart's right edge into the card's padding, and a widget cannot paint outside
// itself.
class ChartArea : public WalkedChartArea {
  public:
    static constexpr int labelOverhang = 12;

    explicit ChartArea(QWidget* parent);

    void setPainter(SleepChartPainter next);
    bool showsChart() const { return chart && chart->hasValues(); }
    // Paints the chart in this area's place on its card.
    void paintOnCard(QPainter& painter) const;
    QString emptyText() const;

    // The days that have a value, as indexes into the points, oldest first.
    const std::vector<int>& valuedDays() const { return valued; }
    const SleepChartPoint& point(int day) const;
    // The items are the values, as indexes into valuedDays().
    int itemCount() const override { return static_cast<int>(valued.size()); }
    // Where a day's slot lies in this area.
    QRect dayRect(int day) const;
    // "14 December: 7 h 25 min", in the interface language.
    QString valueText(int day) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<SleepChartPainter> chart;
    std::vector<int> valued;
};

class ChartCard : public QWidget {
  public:
    using PeriodHandler = std::function<void(int days)>;

    ChartCard(Chart chart, PeriodHandler onPeriod, QWidget* parent);

    void display(const SleepChartPainter::Points& points, int period);
    void retranslate();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Chart chart;
    PeriodHandler onPeriod;
    int shownPeriod;
    QLabel* title;
    std::array<PeriodChoice*, SleepChartSeries::periods.size()> choices{};
    ChartArea* area;
    QLabel* average;
    QLabel* entries;
};

// Installs, once, how a screen reader sees the charts tab's painted parts.
void installChartsAccessibility();

}  // namespace velmoria::charts_detail
