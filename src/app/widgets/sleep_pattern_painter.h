#pragma once

// Draws the sleep pattern (core/charts/sleep_pattern.h): hour lines across the top, a row per
// night with the date at its start, a bar from getting into bed to getting out of bed (the time
// to fall asleep and the time from the final awakening to getting up lighter), the awakenings
// and the minutes awake at the row's end behind the night's quality dot (hollow for a night
// entered late, "!" for answers that exceed the night), the sleep window as a band behind the
// rows, and a legend underneath. It needs nothing but a QPainter, so the charts tab and the
// PDF pages get the same picture.
//
//   auto view = SleepPatternView::make(SleepPattern::lastNights(records, today, windows));
//   SleepPatternPainter(view).paint(painter, QRectF(0, 0, 440, 420));
//
// The texts are made by make() on the interface thread, in the interface language; drawing
// reads no language, so a worker may draw. The clock runs left to right in every language.

#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "core/charts/sleep_pattern.h"

class QPainter;

namespace velmoria {

// The words of the pattern, ready to draw and to speak.
struct SleepPatternView {
    SleepPattern pattern;
    std::vector<QString> dates;   // each row's date label: "Tue 5/3"
    std::vector<QString> ends;    // what follows the row's quality dot: "2× · 40 min"
    std::vector<QString> spoken;  // "3 March: in bed 23:10 to 07:05, asleep after 25 min, ..."
    QString endSample;            // the legend's sample of a row end
    QString legendInBed;
    QString legendLight;
    QString legendWindow;
    QString legendLate;
    QString legendEnd;
    QString legendExceeds;

    // Reads the interface language: call it on the interface thread.
    static std::shared_ptr<const SleepPatternView> make(SleepPattern pattern);
};

class SleepPatternPainter {
  public:
    using View = std::shared_ptr<const SleepPatternView>;

    // The margins of the rows inside the paint area, in its units.
    static constexpr qreal dateColumn = 58;
    static constexpr qreal endColumn = 90;
    static constexpr qreal axisHeight = 18;
    static constexpr qreal legendHeight = 50;

    explicit SleepPatternPainter(View view);

    // Draws into `area`, whose top left is the pattern's origin; leaves the painter as it was.
    void paint(QPainter& painter, const QRectF& area) const;
    // Whether a place that `previous` drew must be drawn again (another view, by identity).
    bool shouldRepaint(const SleepPatternPainter& previous) const { return view != previous.view; }
    // Where row `row` lies in a paint area of `size`, with the area's top left at 0, 0.
    static QRectF rowRect(int row, int rows, QSizeF size);

    const View& shown() const { return view; }

  private:
    void drawHours(QPainter& painter, QSizeF size) const;
    void drawRow(QPainter& painter, int row, QSizeF size) const;
    void drawLegend(QPainter& painter, QSizeF size) const;
    qreal xOf(int place, QSizeF size) const;

    View view;
};

// How the report, the table and the pattern mark a night: "entered 3 days later", and "answers
// add up to more than the night".
QString enteredLaterText(int days);
QString exceedsNightText();

}  // namespace velmoria
