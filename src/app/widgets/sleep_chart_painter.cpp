/*
 * Draws one chart from a shared list of points, using a plain QPainter. The constructor fixes the
 * chart, the colours and the decimal sign; paint() then builds a geometry for the size of the
 * area, which turns days and values into coordinates for the draw methods. They run from back to
 * front: grid, date labels, then either bars or optional columns, a line and its dots. A day's
 * number is both its index in the list and its position on the horizontal axis.
 */
#include "app/widgets/sleep_chart_painter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/ui/measure_text.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"

namespace velmoria {

namespace {

constexpr quint32 gridColor = ui::palette::charts::grid;
constexpr quint32 gridLabelColor = ui::palette::charts::gridLabel;
constexpr quint32 dateLabelColor = ui::palette::charts::dateLabel;
constexpr quint32 columnColor = ui::palette::charts::column;

// Single-line text with its top left corner at `topLeft`, always left to right.
void drawLabel(QPainter& painter, QPointF topLeft, const QString& text, quint32 argb,
               qreal pixelSize) {
    QFont font = ui::font(pixelSize);
    painter.setFont(font);
    painter.setPen(ui::color(argb));
    // drawText() takes the baseline, not the top edge, so the ascent is added: a top of 10 with an
    // ascent of 9 draws at 19.
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + QFontMetricsF(font).ascent()), text);
}

}  // namespace

SleepChartPainter::SleepChartPainter(Points points, Chart chart, QColor chartColor,
                                     RatingColors ratingColors)
    : series(std::move(points)),
      shown(chart),
      ink(chartColor),
      ratings(ratingColors),
      decimalSeparator(ui::localNumber(QStringLiteral("."))) {
    // A chart outside the table throws here, so drawing never meets one.
    SleepChartSeries::checkedIndex(chart);
}

SleepChartPainter::SleepChartPainter(Points points, Chart chart)
    : SleepChartPainter(std::move(points), chart, ui::color(ui::palette::chartColor(chart)),
                        standardRatingColors()) {}

SleepChartPainter::RatingColors SleepChartPainter::standardRatingColors() {
    RatingColors colors;
    // Writes one colour for each entry of the scale without a bounds check, so the scale may not
    // hold more than the five that RatingColors has room for. Rating 1 lands at index 0.
    std::transform(ui::palette::ratingScale.begin(), ui::palette::ratingScale.end(), colors.begin(),
                   [](std::uint32_t argb) { return ui::color(argb); });
    return colors;
}

// Tests whether a value is present, not whether it is non-zero, so a series of zeros still counts.
// A null list has no values.
bool SleepChartPainter::hasValues() const {
    return series && std::any_of(series->begin(), series->end(),
                                 [](const SleepChartPoint& point) { return point.value; });
}

bool SleepChartPainter::shouldRepaint(const SleepChartPainter& previous) const {
    // Compares the list pointers, so the cost does not grow with the number of points, and an
    // equal copy still counts as a change.
    return series != previous.series || shown != previous.shown;
}

void SleepChartPainter::paint(QPainter& painter, const QRectF& area) const {
    if (!hasValues()) {
        return;
    }
    // hasValues() has ruled out a null list, so `*series` can be dereferenced from here on, in the
    // draw methods too.
    const SleepChartGeometry geometry =
        SleepChartGeometry::of(shown, *series, area.width(), area.height());
    painter.save();
    // The geometry counts from 0, 0; moving the origin puts the chart at the area's corner without
    // adding an offset to each coordinate.
    painter.translate(area.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Numbers and dates read left to right in every interface language.
    painter.setLayoutDirection(Qt::LeftToRight);
    drawGrid(painter, geometry);
    drawDateLabels(painter, geometry);
    if (SleepChartSeries::drawsBars(shown)) {
        drawBars(painter, geometry);
    } else {
        // Columns go first so that the line and dots stay visible on top of them.
        if (chartInfo(shown).columns) {
            drawColumns(painter, geometry);
        }
        drawLine(painter, geometry);
        drawDots(painter, geometry);
    }
    painter.restore();
}

void SleepChartPainter::drawGrid(QPainter& painter, const SleepChartGeometry& geometry) const {
    for (int line = 0; line < 5; ++line) {
        const qreal y = geometry.gridY(line);
        painter.setPen(QPen(ui::color(gridColor), 1));
        painter.drawLine(QPointF(SleepChartGeometry::plotLeft, y),
                         QPointF(geometry.plotRight(), y));
        // Starting 7 above the line puts the 11 pixel label roughly level with it. The label text
        // comes with a dot, which is swapped for the decimal sign stored at construction.
        drawLabel(
            painter, QPointF(0, y - 7),
            ui::qstr(geometry.gridLabel(shown, line)).replace(QLatin1Char('.'), decimalSeparator),
            gridLabelColor, 11);
    }
}

void SleepChartPainter::drawDateLabels(QPainter& painter,
                                       const SleepChartGeometry& geometry) const {
    for (int day = 0; day < geometry.days; ++day) {
        if (geometry.hasDateLabel(day)) {
            // The label starts 12 to the left of the day's position, to sit roughly centred under
            // it. In a chart 185 high its top is at 164.
            drawLabel(painter, QPointF(geometry.x(day) - 12, geometry.height - 21),
                      ui::axisDateText((*series)[static_cast<size_t>(day)].date), dateLabelColor,
                      10);
        }
    }
}

void SleepChartPainter::drawBars(QPainter& painter, const SleepChartGeometry& geometry) const {
    const qreal half = geometry.barWidth() / 2;
    const qreal radius = geometry.barCornerRadius();
    const qreal base = geometry.baseline();
    // Bars fade towards their top: with an opaque ink, the top has an alpha of 0.68 and the base
    // the full 1.
    QColor top = ink;
    top.setAlphaF(static_cast<float>(ink.alphaF() * 0.68));
    for (int day = 0; day < geometry.days; ++day) {
        const std::optional<double>& value = (*series)[static_cast<size_t>(day)].value;
        // No value leaves the day empty, unlike a value of 0, which gets a flat mark below.
        if (!value) {
            continue;
        }
        const qreal x = geometry.x(day);
        if (*value == 0) {
            // A night with nothing to show still marks its day on the baseline.
            painter.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(x - half, base), QPointF(x + half, base));
            continue;
        }
        // y grows downwards, so the value gives the top edge and the baseline the bottom one. The
        // gradient runs over this bar's own height, so a short bar shows the whole fade too.
        const QRectF bar(QPointF(x - half, geometry.y(*value)), QPointF(x + half, base));
        QLinearGradient gradient(QPointF(x, bar.top()), QPointF(x, base));
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, ink);
        QPainterPath path;
        path.addRoundedRect(bar, radius, radius);
        painter.fillPath(path, gradient);
    }
}

void SleepChartPainter::drawColumns(QPainter& painter, const SleepChartGeometry& geometry) const {
    const qreal half = geometry.columnHalfWidth();
    for (int day = 0; day < geometry.days; ++day) {
        const std::optional<double>& value = (*series)[static_cast<size_t>(day)].value;
        if (value) {
            const qreal x = geometry.x(day);
            painter.fillRect(QRectF(QPointF(x - half, geometry.y(*value)),
                                    QPointF(x + half, geometry.baseline())),
                             ui::color(columnColor));
        }
    }
}

void SleepChartPainter::drawLine(QPainter& painter, const SleepChartGeometry& geometry) const {
    // The round caps make neighbouring segments, drawn one by one, join without notches.
    painter.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    // Holds the last day that had a value. With values on days 0, 1 and 3 the segments are 0 to 1
    // and 1 to 3. A single value gives no segment, and only its dot shows it.
    std::optional<QPointF> previous;
    for (int day = 0; day < geometry.days; ++day) {
        const std::optional<double>& value = (*series)[static_cast<size_t>(day)].value;
        if (!value) {
            continue;  // bridged by the segment between its neighbours
        }
        const QPointF point(geometry.x(day), geometry.y(*value));
        if (previous) {
            painter.drawLine(*previous, point);
        }
        previous = point;
    }
}

void SleepChartPainter::drawDots(QPainter& painter, const SleepChartGeometry& geometry) const {
    const qreal radius = geometry.dotRadius(shown);
    // Without this the pen left by drawLine() would outline each dot.
    painter.setPen(Qt::NoPen);
    for (int day = 0; day < geometry.days; ++day) {
        const std::optional<double>& value = (*series)[static_cast<size_t>(day)].value;
        if (value) {
            painter.setBrush(dotColor(*value));
            painter.drawEllipse(QPointF(geometry.x(day), geometry.y(*value)), radius, radius);
        }
    }
}

// Charts with rating dots use the colours given to the constructor, other rating charts ask the
// palette, and the rest use the chart's ink.
QColor SleepChartPainter::dotColor(double value) const {
    if (chartInfo(shown).ratingDots) {
        std::optional<int> level = SleepChartGeometry::ratingLevel(value);
        // Levels count from 1 and the array from 0, so level 3 reads index 2. The index is not
        // checked, so a level has to be within 1 to 5.
        return level ? ratings[static_cast<size_t>(*level) - 1]
                     : ui::color(ui::palette::missingRating);
    }
    if (SleepChartSeries::isRatingChart(shown)) {
        return ui::color(ui::palette::chartDotColor(shown, value));
    }
    return ink;
}

}  // namespace velmoria
