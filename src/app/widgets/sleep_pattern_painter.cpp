/*
 * Draws a sleep diary as one row per night against a shared clock axis, with a date on the left
 * and a short summary on the right. SleepPatternView::make() prepares the dates, summaries, spoken
 * texts and legend words once, in the order of the nights, so that painting can look them up by
 * row number. The painter then works from back to front: stripes and window bands, hour lines, the
 * nights themselves and finally the legend. rowRect() and xOf() supply the shared coordinates, so
 * bands, hour lines and bars line up.
 */
#include "app/widgets/sleep_pattern_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/ui/measure_text.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"

namespace velmoria {

namespace {

namespace colors = ui::palette::charts;

QString dateLabel(Day day) {
    // c_encoding() runs from 0 for Sunday to 6 for Saturday, and weekdayLabel() is given that
    // number.
    const auto weekday = std::chrono::weekday(std::chrono::sys_days(day));
    return ui::weekdayLabel(static_cast<int>(weekday.c_encoding())) + QLatin1Char(' ') +
           ui::axisDateText(day);
}

// Empty when the night has no entry or neither figure is known. With only one known, the other is
// written as the missing text, so 2 awakenings without minutes still show the 2.
QString endText(const SleepPatternNight& night) {
    if (!night.recorded || (!night.awakenings && !night.awakeMinutes)) {
        return {};
    }
    // Minutes alone keep the row's end short.
    return ui::text("PATTERN_ROW_END")
        .arg(night.awakenings ? QString::number(*night.awakenings) : ui::missingText(),
             night.awakeMinutes ? ui::text("DURATION_MINUTES").arg(*night.awakeMinutes)
                                : ui::missingText());
}

// Puts into words what the row shows by colour and position. Unanswered questions are left out,
// while an answer of 0 is still spoken, since the tests ask only whether a value is present.
QString spokenText(const SleepPatternNight& night) {
    QStringList parts;
    if (!night.recorded) {
        parts << ui::text("PATTERN_NO_ENTRY");
    } else {
        // The time in bed needs both ends. A bedtime alone gets its own wording, and a rise time
        // alone is not mentioned.
        if (night.bed && night.rise) {
            parts << ui::text("PATTERN_SPOKEN_IN_BED")
                         .arg(ui::clockText(SleepPattern::clockOf(*night.bed)),
                              ui::clockText(SleepPattern::clockOf(*night.rise)));
        } else if (night.bed) {
            parts << ui::text("PATTERN_SPOKEN_BEDTIME")
                         .arg(ui::clockText(SleepPattern::clockOf(*night.bed)));
        }
        if (night.latency) {
            parts << ui::text("PATTERN_SPOKEN_LATENCY")
                         .arg(ui::durationText(*night.latency, ui::DurationStyle::compact));
        }
        if (night.awakenings) {
            parts << ui::countedText("AWAKENINGS", *night.awakenings);
        }
        if (night.awakeMinutes) {
            parts << ui::text("PATTERN_SPOKEN_AWAKE")
                         .arg(ui::durationText(*night.awakeMinutes, ui::DurationStyle::compact));
        }
        if (night.quality) {
            parts << ui::text("PATTERN_SPOKEN_QUALITY").arg(ui::ratingText(*night.quality));
        }
        if (night.lateBy) {
            parts << enteredLaterText(*night.lateBy);
        }
        if (night.exceedsNight) {
            parts << exceedsNightText();
        }
    }
    // Outside the branch above, so a night without an entry still has its window read out.
    if (night.window) {
        parts << ui::text("PATTERN_SPOKEN_WINDOW")
                     .arg(ui::clockRangeText(night.window->bedtime, night.window->rise));
    }
    return ui::labeledText(ui::dayMonthLabel(night.day), parts.join(QStringLiteral(", ")));
}

void drawText(QPainter& painter, const QRectF& box, const QString& text, quint32 argb,
              qreal pixelSize, Qt::Alignment align, bool bold = false) {
    painter.setFont(ui::font(pixelSize, bold ? 700 : 400));
    painter.setPen(ui::color(argb));
    // Every text of the pattern reads left to right, the row's end "2× · 40 min" too.
    painter.drawText(
        box,
        static_cast<int>(align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextForceLeftToRight),
        text);
}

// A quality dot: filled in its rating colour, hollow for a night entered late.
void drawDot(QPainter& painter, QPointF centre, qreal radius, std::optional<int> quality,
             bool hollow) {
    // Ratings are forced into 1 to 5 before indexing, so 5 reads index 4 and a 7 would read the
    // same one. No rating takes the colour for missing ones.
    const QColor ink =
        quality ? ui::color(
                      ui::palette::ratingScale[static_cast<size_t>(std::clamp(*quality, 1, 5) - 1)])
                : ui::color(ui::palette::missingRating);
    if (hollow) {
        painter.setPen(QPen(ink, 1.8));
        painter.setBrush(ui::color(ui::palette::white));
        // Half of the 1.8 pen falls outside the ellipse, so the radius shrinks by 0.9 to keep both
        // kinds of dot equally large: 3.6 + 0.9 = 4.5.
        painter.drawEllipse(centre, radius - 0.9, radius - 0.9);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(centre, radius, radius);
    }
}

}  // namespace

QString enteredLaterText(int days) {
    return ui::countedText("ENTERED_LATER", days);
}

QString exceedsNightText() {
    return ui::text("EXCEEDS_NIGHT");
}

// Each night adds exactly one entry to each of the three lists, an empty text included. drawRow()
// relies on this when it indexes them by row without a check.
std::shared_ptr<const SleepPatternView> SleepPatternView::make(SleepPattern pattern) {
    auto view = std::make_shared<SleepPatternView>();
    for (const SleepPatternNight& night : pattern.nights) {
        view->dates.push_back(dateLabel(night.day));
        view->ends.push_back(endText(night));
        view->spoken.push_back(spokenText(night));
    }
    view->endSample = ui::leftToRightRun(
        ui::text("PATTERN_ROW_END").arg(QStringLiteral("2"), ui::text("DURATION_MINUTES").arg(40)));
    view->legendInBed = ui::text("PATTERN_LEGEND_IN_BED");
    view->legendLight = ui::text("PATTERN_LEGEND_LIGHT");
    view->legendWindow = ui::text("PATTERN_LEGEND_WINDOW");
    view->legendLate = ui::text("PATTERN_LEGEND_LATE");
    view->legendEnd = ui::text("PATTERN_LEGEND_END");
    view->legendExceeds = ui::text("PATTERN_LEGEND_EXCEEDS");
    // Moved last, because the loop above still reads the nights from it.
    view->pattern = std::move(pattern);
    return view;
}

SleepPatternPainter::SleepPatternPainter(View view) : view(std::move(view)) {}

// Splits the height between the axis and the legend evenly. With 280 left for 14 rows each is 20
// high, and row 3 starts 60 below the axis. An empty pattern counts as one row, which avoids a
// division by zero.
QRectF SleepPatternPainter::rowRect(int row, int rows, QSizeF size) {
    const qreal height = (size.height() - axisHeight - legendHeight) / std::max(rows, 1);
    return {0, axisHeight + row * height, size.width(), height};
}

// Maps a place in minutes linearly onto the width between the date and end columns. If the axis
// spans 600 minutes over 300 pixels, a place 120 minutes after its start lies 60 to the right of
// the date column. A place outside the axis is not clamped, and an axis without length is divided
// by 1 instead of 0.
qreal SleepPatternPainter::xOf(int place, QSizeF size) const {
    const SleepPattern& pattern = view->pattern;
    const qreal width = size.width() - dateColumn - endColumn;
    return dateColumn +
           (place - pattern.axisStart) * width / std::max(1, pattern.axisEnd - pattern.axisStart);
}

void SleepPatternPainter::paint(QPainter& painter, const QRectF& area) const {
    if (!view) {
        return;
    }
    painter.save();
    painter.translate(area.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The clock reads left to right in every interface language.
    painter.setLayoutDirection(Qt::LeftToRight);
    const QSizeF size = area.size();
    const int rows = static_cast<int>(view->pattern.nights.size());
    // Every other row shaded, then the window's band, then the hours over both.
    for (int row = 1; row < rows; row += 2) {
        painter.fillRect(rowRect(row, rows, size), ui::color(colors::patternStripe));
    }
    for (int row = 0; row < rows; ++row) {
        const SleepPatternNight& night = view->pattern.nights[static_cast<size_t>(row)];
        if (night.windowSpan) {
            // Starts as the full row and is then narrowed to the window's two places, so the bands
            // of neighbouring rows touch and read as one.
            QRectF band = rowRect(row, rows, size);
            band.setLeft(xOf(night.windowSpan->first, size));
            band.setRight(xOf(night.windowSpan->second, size));
            painter.fillRect(band, ui::color(colors::patternWindow));
            // Both edge lines lie inside the band, the right one starting 1 before its end, so
            // they do not widen the window.
            painter.fillRect(QRectF(band.left(), band.top(), 1, band.height()),
                             ui::color(colors::patternWindowEdge));
            painter.fillRect(QRectF(band.right() - 1, band.top(), 1, band.height()),
                             ui::color(colors::patternWindowEdge));
        }
    }
    drawHours(painter, size);
    // The nights come after the hour lines, so the bars cover the lines instead of being cut by
    // them.
    for (int row = 0; row < rows; ++row) {
        drawRow(painter, row, size);
    }
    drawLegend(painter, size);
    painter.restore();
}

void SleepPatternPainter::drawHours(QPainter& painter, QSizeF size) const {
    const std::vector<int> hours = view->pattern.hours();
    // The difference of two places cancels the axis start and the date column, leaving the width
    // of 60 minutes. At 15 pixels an hour, every second hour gets a label; below 9, only every
    // sixth.
    const qreal hourWidth = xOf(60, size) - xOf(0, size);
    // Labels as often as they fit: every hour, two or three.
    const int every = hourWidth >= 26 ? 1 : hourWidth >= 13 ? 2 : hourWidth >= 9 ? 3 : 6;
    const qreal bottom = size.height() - legendHeight;
    for (int place : hours) {
        const qreal x = xOf(place, size);
        const int clock = SleepPattern::clockOf(place);
        const bool midnight = clock == 0;
        painter.fillRect(QRectF(x - 0.5, axisHeight, midnight ? 1.2 : 0.8, bottom - axisHeight),
                         ui::color(midnight ? colors::patternMidnight : colors::grid));
        // Goes by the hour on the clock and not by the position on the axis, so midnight, hour 0,
        // is labelled at every spacing and the labels stay on the same hours when the axis starts
        // elsewhere.
        if ((clock / 60) % every == 0) {
            drawText(painter, QRectF(x - 14, 0, 28, axisHeight - 3), QString::number(clock / 60),
                     colors::gridLabel, 10, Qt::AlignHCenter);
        }
    }
}

void SleepPatternPainter::drawRow(QPainter& painter, int row, QSizeF size) const {
    const SleepPatternNight& night = view->pattern.nights[static_cast<size_t>(row)];
    const int rows = static_cast<int>(view->pattern.nights.size());
    const QRectF box = rowRect(row, rows, size);
    // The text shrinks with its row: a row 12 high gives 6.6 pixels, and from about 18 upwards it
    // stays at 10. A night without an entry has its date in a different ink.
    drawText(painter, QRectF(2, box.top(), dateColumn - 6, box.height()),
             view->dates[static_cast<size_t>(row)],
             night.recorded ? ui::palette::bodyInk : colors::dateLabel,
             std::min<qreal>(10, box.height() * 0.55), Qt::AlignLeft);
    // Without an entry the row ends here, with no bar, dot or summary; any window band behind it
    // is already painted.
    if (!night.recorded) {
        return;
    }
    // A row 20 high gets a bar of 11.2; from 25 upwards the bar stays at 14.
    const qreal barHeight = std::min<qreal>(box.height() * 0.56, 14);
    const qreal top = box.center().y() - barHeight / 2;
    if (night.bed && night.wake) {
        const qreal bed = xOf(*night.bed, size);
        const qreal wake = xOf(*night.wake, size);
        // Missing answers fall back to their neighbour: without a rise time the bar ends at
        // waking, and without a time of falling asleep the dark part starts at bedtime.
        const qreal rise = night.rise ? xOf(*night.rise, size) : wake;
        const qreal asleep = night.asleep ? xOf(*night.asleep, size) : bed;
        QPainterPath whole;
        // At least 1.5 wide, so a night whose rise falls on its bedtime still leaves a mark.
        whole.addRoundedRect(QRectF(bed, top, std::max<qreal>(rise - bed, 1.5), barHeight), 2.5,
                             2.5);
        painter.fillPath(whole, ui::color(colors::patternLight));
        // The dark part is a plain rectangle, so it is clipped to the rounded outline to keep the
        // corners. Light colour remains before falling asleep and after waking. Restoring removes
        // the clip, which would otherwise cut off everything drawn later in the row.
        painter.save();
        painter.setClipPath(whole);
        // Waking before falling asleep would give a negative width, so it counts as no sleep.
        painter.fillRect(QRectF(asleep, top, std::max<qreal>(wake - asleep, 0), barHeight),
                         ui::color(colors::patternBar));
        painter.restore();
    } else if (night.bed) {
        // Only the bedtime reads: a tick where the night began.
        const qreal bed = xOf(*night.bed, size);
        painter.fillRect(QRectF(bed - 1, top, 2, barHeight), ui::color(colors::patternBar));
    }
    // The row's end: "!" for answers that exceed the night, the quality dot, the awakenings.
    const qreal right = size.width() - endColumn;
    if (night.exceedsNight) {
        drawText(painter, QRectF(right + 1, box.top(), 8, box.height()), QStringLiteral("!"),
                 colors::worseInk, std::min<qreal>(11, box.height() * 0.6), Qt::AlignHCenter, true);
    }
    // The dot shrinks in low rows: a row 10 high gives a radius of 2.8, and from about 16 upwards
    // it stays at 4.5.
    const qreal radius = std::min<qreal>(4.5, box.height() * 0.28);
    drawDot(painter, QPointF(right + 11 + radius, box.center().y()), radius, night.quality,
            night.lateBy.has_value());
    // The dot spans from right + 11 to right + 11 + 2 * radius, so the text begins 4 after it
    // whatever the dot's size.
    const qreal textLeft = right + 15 + 2 * radius;
    drawText(painter, QRectF(textLeft, box.top(), size.width() - textLeft, box.height()),
             view->ends[static_cast<size_t>(row)], ui::palette::bodyInk,
             std::min<qreal>(9.5, box.height() * 0.52), Qt::AlignLeft);
}

void SleepPatternPainter::drawLegend(QPainter& painter, QSizeF size) const {
    // Up to three lines of swatches with their words, flowing left to right.
    const qreal lineHeight = (legendHeight - 4) / 3;
    qreal x = 2;
    qreal y = size.height() - legendHeight + 3;
    // Used only for measuring. It has to match the size 9 that the legend's texts are drawn with,
    // or the widths below would be wrong.
    const QFont font = ui::font(9);
    const QFontMetricsF metrics(font);
    // Places one swatch with its words and moves on, keeping x and y between calls, so the order
    // of the calls is the order in the legend.
    auto next = [&](qreal swatch, const QString& words, auto drawSwatch) {
        const qreal width = swatch + 4 + metrics.horizontalAdvance(words) + 12;
        // Wraps before an item that does not fit. With a width of 300 and x at 240, an item of 16
        // + 4 + 50 + 12 = 82 would end at 322, so it starts the next line. The first item of a
        // line never wraps, however wide, which avoids an empty line.
        if (x > 2 && x + width > size.width()) {
            x = 2;
            y += lineHeight;
        }
        drawSwatch(QRectF(x, y + 3, swatch, lineHeight - 6));
        drawText(painter, QRectF(x + swatch + 4, y, width, lineHeight), words, colors::gridLabel, 9,
                 Qt::AlignLeft);
        x += width;
    };
    next(16, view->legendInBed,
         [&](const QRectF& swatch) { painter.fillRect(swatch, ui::color(colors::patternBar)); });
    next(16, view->legendLight,
         [&](const QRectF& swatch) { painter.fillRect(swatch, ui::color(colors::patternLight)); });
    next(16, view->legendWindow,
         [&](const QRectF& swatch) { painter.fillRect(swatch, ui::color(colors::patternWindow)); });
    // The sample uses rating 4 and the hollow form, so drawDot() shows it just as in a row.
    next(10, view->legendLate,
         [&](const QRectF& swatch) { drawDot(painter, swatch.center(), 4.5, 4, true); });
    // Here the swatch is itself a text, so its measured width decides where the explaining words
    // begin.
    const qreal sampleWidth = metrics.horizontalAdvance(view->endSample);
    next(sampleWidth, view->legendEnd, [&](const QRectF& swatch) {
        // The swatch is inset by 3 at top and bottom; adding that back gives the text the full
        // line height, level with its words.
        drawText(painter, swatch.adjusted(0, -3, 0, 3), view->endSample, ui::palette::bodyInk, 9,
                 Qt::AlignLeft);
    });
    next(6, view->legendExceeds, [&](const QRectF& swatch) {
        // Also widened by 2 on each side, so the bold sign has 10 to be centred in while the
        // legend reserves only 6.
        drawText(painter, swatch.adjusted(-2, -3, 2, 3), QStringLiteral("!"), colors::worseInk, 11,
                 Qt::AlignHCenter, true);
    });
}

}  // namespace velmoria
