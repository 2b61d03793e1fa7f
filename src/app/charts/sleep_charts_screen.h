#pragma once

// The charts tab: a card comparing the last seven days with the seven before, the sleep pattern
// of the last 14 nights, then seven cards,
// one per sleep measure, each over its own period of the last 7, 30 or 90 days with the
// period's average and the number of days that have a value.
//
//   auto* charts = new SleepChartsScreen(diary, sleepWindow, this);
//   charts->followDiary();          // the diary's records now and after every change
//
// Every card starts at 7 days whenever the tab is shown again (showEvent); resetPeriods() does
// the same on demand. The screen reads the records of the diary model, or those it is given.
//
// Object names for tests: "chartCard0".."chartCard6", inside each "chartPeriod7", "chartPeriod30",
// "chartPeriod90", "chartArea", "chartAverage", "chartEntries". A chart area's accessible name is
// the chart's title while it shows a chart, and the "no data" note otherwise.

#include <array>
#include <optional>
#include <vector>

#include "app/ui/screen.h"
#include "core/charts/sleep_chart_series.h"
#include "core/json.h"

class QLabel;
class QScrollArea;

namespace velmoria {

namespace charts_detail {
class ChartCard;
class SleepPatternCard;
}  // namespace charts_detail
namespace ui {
class DayWatcher;
}
class DiaryModel;
class SleepWindowModel;
class WeekCompareCard;

class SleepChartsScreen : public ui::Screen {
    Q_OBJECT

  public:
    // The week card judges the nights against `sleepWindow` and follows it.
    SleepChartsScreen(DiaryModel& diary, SleepWindowModel& sleepWindow, QWidget* parent = nullptr);

    // Shows the diary model's records, and keeps showing them after every change.
    void followDiary();
    // Shows these records; the cards follow them at once.
    void setRecords(std::vector<Json> all);
    // Every card back to 7 days.
    void resetPeriods();
    // The period a card shows, in days (tests and the gallery).
    int period(int chart) const;
    void setPeriod(int chart, int days);
    // Tells the screen when the date changes (midnight, waking from sleep): the cards move on
    // to the new day by themselves.
    ui::DayWatcher* dayWatcher() const { return days; }

  protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

  private:
    // Works the series out afresh for today and shows every card.
    void refresh();
    void showCard(int chart);

    DiaryModel& diary;
    SleepWindowModel& sleepWindow;
    // The records that can count for the charts from the day of the last setRecords on.
    std::vector<Json> records;
    // The longest period of every chart ending on `seriesDay`, from one pass over the records;
    // each card cuts its own period from it.
    std::array<SleepChartSeriesList, SleepChartSeries::chartCount> longest;
    std::optional<Day> seriesDay;
    std::array<int, SleepChartSeries::chartCount> periods{};

    ui::DayWatcher* days;
    QScrollArea* scroll;
    QLabel* heading;
    QLabel* subtitle;
    WeekCompareCard* weeks;
    charts_detail::SleepPatternCard* pattern;
    std::array<charts_detail::ChartCard*, SleepChartSeries::chartCount> cards{};
};

}  // namespace velmoria
