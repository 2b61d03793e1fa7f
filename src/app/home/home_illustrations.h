#pragma once

// The home screen's three drawings. Each paints into a box of any size with its origin at the
// top left and ignores the reading direction.
//
//   SleepPuzzlePainter piece{ratingColor(4), 17};
//   piece.paint(painter, QSizeF(130, 130));
//
// A widget that shows one keeps it in a CachedDrawing, which redraws the pixmap only when the
// painter's inputs (or the size) changed; the hint arrow's pulse only changes the opacity.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSizeF>
#include <array>
#include <optional>
#include "app/ui/palette.h"

namespace velmoria {

// The bottom bar's Diary icon: a person asleep in bed, on a 29 by 27 design grid.
struct SleepingPersonIconPainter {
    static constexpr QSizeF designSize{29, 27};

    QColor color;

    void paint(QPainter& painter, const QSizeF& size) const;
    bool shouldRepaint(const SleepingPersonIconPainter& previous) const {
        return previous.color != color;
    }
};

// The faint puzzle piece behind a record card; its knobs depend on the day of the month.
struct SleepPuzzlePainter {
    QColor color;
    int day = 1;

    // (day mod 14) + 1: bit i set means edge i (0 top, 1 right, 2 bottom, 3 left) has a tab.
    static int knobPattern(int day);
    // Whether each edge, top, right, bottom, left, carries an outward tab (else a blank).
    static std::array<bool, 4> tabs(int day);
    // The closed outline of the piece for `day` in a box of `size`.
    static QPainterPath outline(int day, const QSizeF& size);

    void paint(QPainter& painter, const QSizeF& size) const;
    bool shouldRepaint(const SleepPuzzlePainter& previous) const {
        return previous.color != color || knobPattern(previous.day) != knobPattern(day);
    }
};

// The curved arrow from the empty-state hints down to the round add button.
struct CurvedHintArrowPainter {
    static constexpr ui::Colour arrowColor = ui::palette::green;

    // The shaft and the two strokes of the head, in a box of `size`.
    static QPainterPath outline(const QSizeF& size);

    void paint(QPainter& painter, const QSizeF& size) const;
    bool shouldRepaint(const CurvedHintArrowPainter&) const { return false; }
};

// A drawing kept as a pixmap at the device's pixel ratio.
template <class Painter>
class CachedDrawing {
  public:
    void paint(QPainter& target, const QRectF& box, const Painter& painter, qreal opacity = 1.0) {
        qreal ratio = target.device() != nullptr ? target.device()->devicePixelRatioF() : 1.0;
        if (!last || painter.shouldRepaint(*last) || box.size() != drawnSize ||
            ratio != drawnRatio) {
            redraw(box.size(), painter, ratio);
        }
        target.save();
        target.setOpacity(target.opacity() * opacity);
        target.drawPixmap(box.topLeft(), pixmap);
        target.restore();
    }

    // How many times the pixmap was drawn (tests: the pulse never redraws).
    int redrawCount() const { return redraws; }

  private:
    void redraw(const QSizeF& size, const Painter& painter, qreal ratio) {
        pixmap = QPixmap((size * ratio).toSize());
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        painter.paint(p, size);
        last = painter;
        drawnSize = size;
        drawnRatio = ratio;
        ++redraws;
    }

    std::optional<Painter> last;
    QPixmap pixmap;
    QSizeF drawnSize;
    qreal drawnRatio = 0;
    int redraws = 0;
};

}  // namespace velmoria
