// The chart painter on a QImage: what lands where, in which colour.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <optional>
#include <vector>

#include "app/ui/palette.h"
#include "app/widgets/sleep_chart_painter.h"

namespace velmoria {
namespace {

using namespace std::chrono;

// A 300 x 185 area over 7 days: plot from x 35 to 290, baseline at y 156, day i centred at
// 35 + (i + 0.5) * 255 / 7 (day 3 at 162.5), bars 24 wide.
constexpr int width = 300;
// The plot is 144 high, from the top grid line at y 12 down to the baseline at y 156, so a value
// at share s of its scale lies at 156 - s * 144.
constexpr int height = 185;
constexpr int baseline = 156;

// The 45 taken from the width is the 35 left of the plot and the 10 right of it. Day 2 of 7 lands
// at 35 + 2.5 * 255 / 7 = 126.1.
qreal dayX(int day, int days = 7) {
    return 35 + (day + 0.5) * (width - 45) / days;
}

// Value i belongs to the i-th day from 1 March 2024, and nullopt makes a day without a value. Each
// call allocates a list of its own, which the repaint test relies on to get an equal but different
// list.
SleepChartPainter::Points series(const std::vector<std::optional<double>>& values) {
    SleepChartSeriesList points;
    for (size_t i = 0; i < values.size(); ++i) {
        points.push_back({Day{sys_days(2024y / March / 1) + days(i)}, values[i]});
    }
    return std::make_shared<const SleepChartSeriesList>(std::move(points));
}

// A new QImage holds undefined pixels, so it is cleared first. After that an alpha of 0 means that
// nothing was painted there.
QImage blank(QSize size = {width, height}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage draw(const SleepChartPainter& chart) {
    QImage image = blank();
    QPainter painter(&image);
    chart.paint(painter, QRectF(0, 0, width, height));
    return image;
}

// Fractions are cut off, so x 162.5 reads pixel column 162.
QColor at(const QImage& image, qreal x, qreal y) {
    return image.pixelColor(static_cast<int>(x), static_cast<int>(y));
}

// Same colour within anti-aliasing noise, alpha included.
::testing::AssertionResult near(QColor actual, QColor expected, int tolerance = 10) {
    // The channel that is furthest off decides, so a match in the other three cannot hide it.
    int worst = std::max(
        {std::abs(actual.red() - expected.red()), std::abs(actual.green() - expected.green()),
         std::abs(actual.blue() - expected.blue()), std::abs(actual.alpha() - expected.alpha())});
    if (worst <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual.name(QColor::HexArgb).toStdString() << " is not "
                                         << expected.name(QColor::HexArgb).toStdString();
}

QColor chartColor(int chart) {
    return QColor::fromRgba(ui::palette::chartColor(static_cast<Chart>(chart)).light);
}

// The colour is taken by value, so the caller's own keeps its alpha.
QColor withAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

TEST(ChartsPainterTest, NothingAtAllWithoutAValue) {
    // The three ways to have no value: no list, a list without days, and days that are all empty.
    // Comparing with a blank image also proves that the grid is left out.
    const std::vector<SleepChartPainter::Points> empties = {
        nullptr, series({}), series({std::nullopt, std::nullopt, std::nullopt})};
    for (int chart = 0; chart < SleepChartSeries::chartCount; ++chart) {
        for (const auto& points : empties) {
            SleepChartPainter painter(points, chartAt(chart));
            EXPECT_FALSE(painter.hasValues());
            EXPECT_EQ(draw(painter), blank()) << "chart " << chart;
        }
    }
}

TEST(ChartsPainterTest, BarRisesFromTheBaselineWithAGradient) {
    // 8 hours on a 0..9.2 scale: the bar's top at 156 - 8 / 9.2 * 144 = 30.8.
    QImage image = draw(SleepChartPainter(series({{}, {}, {}, 8.0, {}, {}, {}}), Chart::duration));
    const qreal x = dayX(3);
    EXPECT_TRUE(near(at(image, x, baseline - 2), chartColor(0), 12)) << "opaque at its foot";
    // Two pixels below the top at 30.8, where the gradient has hardly begun: 0.68 * 255 is 173.
    EXPECT_TRUE(near(at(image, x, 33), withAlpha(chartColor(0), 173), 12)) << "0.68 at its top";
    EXPECT_EQ(at(image, x, 26).alpha(), 0) << "nothing above the bar";
    // Ten from the centre is inside the half width of 12. At y 100 the point is (100 - 30.8) /
    // 125.2 = 0.55 of the way down, so the opacity is 0.68 + 0.32 * 0.55 = 0.86, or about 218 of
    // 255.
    EXPECT_TRUE(near(at(image, x + 10, 100), withAlpha(chartColor(0), 218), 15)) << "24 wide";
    EXPECT_EQ(at(image, x + 14, 100).alpha(), 0);
    EXPECT_EQ(at(image, dayX(2), baseline - 2).alpha(), 0) << "an empty day keeps its slot empty";
    // The grid comes with it: its top line in its own grey.
    QColor grid = at(image, 100, 12);
    // The line's alpha only has to exceed 100. It is then replaced by 255, so the next check
    // compares red, green and blue alone.
    EXPECT_GT(grid.alpha(), 100);
    EXPECT_TRUE(near(withAlpha(grid, 255), QColor::fromRgba(0xFFE8ECE7), 4));
}

TEST(ChartsPainterTest, ZeroIsAThinLineOnTheBaseline) {
    // The baseline is also a grid line, so compare with the same grid and nothing on day 3.
    QImage line = draw(SleepChartPainter(series({{}, {}, {}, 0.0, {}, {}, {}}), Chart::latency));
    // This chart needs a value too, because without one not even the grid is drawn. Its zero is on
    // day 0, centred at x 53.2, far from the pixels compared around day 3.
    QImage gridOnly =
        draw(SleepChartPainter(series({0.0, {}, {}, {}, {}, {}, {}}), Chart::latency));
    auto marked = [&](qreal x, qreal y) { return at(line, x, y) != at(gridOnly, x, y); };
    const qreal x = dayX(3);
    EXPECT_TRUE(marked(x, baseline - 1));
    // The grid's grey has a green of 0xEC, so anything below 0xC0 cannot be the grid.
    EXPECT_LT(at(line, x, baseline - 1).green(), 0xC0) << "in the chart colour, not the grid's";
    EXPECT_TRUE(marked(x + 11, baseline - 1)) << "as wide as a bar";
    // The mark ends 12 from its centre. A cap reaching past the end of the line would show up
    // here.
    EXPECT_FALSE(marked(x + 14, baseline - 1)) << "flat ends";
    EXPECT_FALSE(marked(x, baseline - 4)) << "no bar above it";
}

TEST(ChartsPainterTest, AwakeLineBridgesDaysWithoutValue) {
    // 30 minutes on days 1 and 5 of a 0..34.5 scale: both at y = 156 - 30 / 34.5 * 144 = 30.8.
    QImage image =
        draw(SleepChartPainter(series({{}, 30.0, {}, {}, {}, 30.0, {}}), Chart::wakefulness));
    // Both values are equal, so the line between them is level and crosses day 3 at the same
    // height, 30.8.
    EXPECT_TRUE(near(at(image, dayX(3), 31), chartColor(5), 30)) << "the segment across the gap";
    const QColor column = QColor::fromRgba(0x4485A8C8);
    EXPECT_TRUE(near(at(image, dayX(1) + 8, 100), column, 6)) << "a column under a value";
    EXPECT_TRUE(near(at(image, dayX(5) - 8, 100), column, 6));
    EXPECT_EQ(at(image, dayX(3), 100).alpha(), 0) << "none under the gap";
    // A slot is 255 / 7 = 36.4 wide and 0.7 of it is 25.5, so a column reaches 12.75 from its
    // centre: 8 is inside it and 16 is outside.
    EXPECT_EQ(at(image, dayX(1) + 16, 100).alpha(), 0) << "0.7 of the slot wide";
}

TEST(ChartsPainterTest, QualityDotTakesTheRatingColourItWasGiven) {
    // Five colours that are easy to tell apart, with rating r at index r - 1, so that a dot in a
    // neighbouring rating's colour fails.
    const SleepChartPainter::RatingColors ratings = {QColor(Qt::red), QColor(Qt::green),
                                                     QColor(Qt::blue), QColor(Qt::yellow),
                                                     QColor(Qt::magenta)};
    struct Case {
        double value;
        int rating;
    };
    // The value is rounded to pick the rating, with halves going up: 2.5 must take colour 3, which
    // rounding half to even would miss, while 3.49 stays at 3.
    for (const Case& c : std::vector<Case>{{4.5, 5}, {1.4, 1}, {1.5, 2}, {2.5, 3}, {3.49, 3}}) {
        QImage image = draw(SleepChartPainter(series({{}, {}, {}, c.value, {}, {}, {}}),
                                              Chart::quality, chartColor(2), ratings));
        // Ratings run from 1 on the baseline to 5 at the top of the plot, so 4.5 lies at 156 - 3.5
        // / 4 * 144 = 30.
        const qreal y = baseline - (c.value - 1) / 4 * 144;
        EXPECT_TRUE(near(at(image, dayX(3), y), ratings[static_cast<size_t>(c.rating - 1)]))
            << c.value;
        // A single value is a dot of radius 5 and nothing else: no line leaves it.
        EXPECT_EQ(at(image, dayX(3) + 8, y).alpha(), 0) << c.value;
        EXPECT_EQ(at(image, dayX(3) - 8, y).alpha(), 0) << c.value;
    }
}

TEST(ChartsPainterTest, DrawsIntoAnyAreaAndScale) {
    // The screen paints at its card's place; the report paints 480 x 185 at twice the pixels.
    struct Case {
        QPointF origin;
        qreal scale;
        QSize image;
    };
    const auto points = series({{}, {}, {}, 8.0, {}, {}, {}});
    // The second image is larger than origin plus chart, 340 x 210, so the shifted chart fits
    // inside it whole.
    for (const Case& c : std::vector<Case>{{{0, 0}, 2, {960, 370}}, {{40, 25}, 1, {360, 230}}}) {
        QImage image = blank(c.image);
        QPainter painter(&image);
        painter.scale(c.scale, c.scale);
        SleepChartPainter(points, Chart::duration)
            .paint(painter, QRectF(c.origin, QSizeF(width, height)));
        painter.end();
        // The painter's scale applies to the origin as well, so the sum is scaled as a whole. At
        // scale 2 the foot of day 3 is (162.5, 154) * 2 = (325, 308).
        const QPointF foot = (c.origin + QPointF(dayX(3), baseline - 2)) * c.scale;
        EXPECT_TRUE(near(at(image, foot.x(), foot.y()), chartColor(0), 12)) << c.scale;
        const QPointF beside = (c.origin + QPointF(dayX(2), baseline - 2)) * c.scale;
        EXPECT_EQ(at(image, beside.x(), beside.y()).alpha(), 0) << c.scale;
    }
}

TEST(ChartsPainterTest, RepaintsForAnotherListOrChartButNotForAColour) {
    const auto points = series({1.0, 2.0});
    const SleepChartPainter previous(points, Chart::efficiency);
    // The same shared list and the same chart, with only the chart colour changed. The question is
    // put to the new painter, with the old one as the argument.
    EXPECT_FALSE(SleepChartPainter(points, Chart::efficiency, QColor(Qt::red),
                                   previous.standardRatingColors())
                     .shouldRepaint(previous));
    EXPECT_TRUE(SleepChartPainter(series({1.0, 2.0}), Chart::efficiency).shouldRepaint(previous))
        << "an equal list is still another list";
    EXPECT_TRUE(SleepChartPainter(points, Chart::wakefulness).shouldRepaint(previous));
}

TEST(ChartsPainterTest, RefusesAChartOutsideTheSeven) {
    // 7 is the first index past the last chart and -1 the one before the first, so both ends of
    // the range are tried.
    EXPECT_THROW(SleepChartPainter(series({1.0}), static_cast<Chart>(7)), ArgumentError);
    EXPECT_THROW(SleepChartPainter(series({1.0}), static_cast<Chart>(-1)), ArgumentError);
}

}  // namespace
}  // namespace velmoria
