#pragma once

// Draws one chart series: the value grid with its labels, the date labels under the plot, and
// the values as bars or as a line with dots. It needs nothing but a QPainter, so the charts
// screen, a QImage for the report's PNGs and a PDF page get the same picture.
//
//   auto points = std::make_shared<const SleepChartSeriesList>(
//       series[chartIndex(Chart::duration)]);
//   SleepChartPainter chart(points, Chart::duration);   // its own colour and the rating scale
//   chart.paint(painter, QRectF(0, 0, 480, 185));
//
// The points are shared, and a repaint is due only when another list (by identity) or another
// chart arrives; a colour alone does not ask for one.

#include <QColor>
#include <QRectF>
#include <QString>
#include <array>
#include <memory>

#include "core/charts/sleep_chart_series.h"

class QPainter;

namespace velmoria {

class SleepChartPainter {
  public:
    using Points = std::shared_ptr<const SleepChartSeriesList>;
    using RatingColors = std::array<QColor, 5>;

    // ArgumentError for a chart outside the table. A null list draws like an empty one. The
    // grid's numbers take the decimal sign of the language current at construction, so a
    // painter made on the interface thread may draw on a worker.
    SleepChartPainter(Points points, Chart chart, QColor chartColor, RatingColors ratingColors);
    // With the chart's own colour and the standard rating colours.
    SleepChartPainter(Points points, Chart chart);

    // The rating colour scale for the ratings 1..5.
    static RatingColors standardRatingColors();

    // Draws into `area`, whose top left is the chart's origin. Draws nothing at all when no point
    // has a value. Leaves the painter's state as it found it.
    void paint(QPainter& painter, const QRectF& area) const;
    // Whether a place that `previous` drew must be drawn again for this painter.
    bool shouldRepaint(const SleepChartPainter& previous) const;

    bool hasValues() const;
    const Points& points() const { return series; }
    Chart chart() const { return shown; }
    QColor chartColor() const { return ink; }

  private:
    void drawGrid(QPainter& painter, const SleepChartGeometry& geometry) const;
    void drawDateLabels(QPainter& painter, const SleepChartGeometry& geometry) const;
    void drawBars(QPainter& painter, const SleepChartGeometry& geometry) const;
    void drawColumns(QPainter& painter, const SleepChartGeometry& geometry) const;
    void drawLine(QPainter& painter, const SleepChartGeometry& geometry) const;
    void drawDots(QPainter& painter, const SleepChartGeometry& geometry) const;
    QColor dotColor(double value) const;

    Points series;
    Chart shown;
    QColor ink;
    RatingColors ratings;
    QString decimalSeparator;
};

}  // namespace velmoria
