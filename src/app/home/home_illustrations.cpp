/*
 * Builds three drawings as vector shapes that fill the box the caller passes, whatever its size.
 * The bed icon scales a fixed design grid, while the puzzle piece and the arrow use fractions of
 * the box. For the piece, the day gives a knob pattern, the pattern gives the tabs, and the
 * outline walks the four edges with one shared knob curve. Each paint saves and restores the
 * painter, so no pen, brush or scale leaks out.
 */
#include "app/home/home_illustrations.h"

#include <QPen>

#include "app/ui/style.h"

namespace velmoria {

namespace {

QPen outlinePen(const QColor& color, qreal width) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// One knob edge: (a, b) along the edge and inwards from the border, for a tab; a blank mirrors
// b across the side of the inner square (0.2).
struct EdgePoint {
    double a;
    double b;
};

// Each row is one cubic: two control points, then the end point where the next row starts. The
// knob runs from a = 0.455 to a = 0.545, both at b = 0.2, so it meets the straight parts of the
// edge.
constexpr std::array<std::array<EdgePoint, 3>, 6> knobCurves = {{
    {{{0.465, 0.185}, {0.46, 0.17}, {0.44, 0.16}}},
    {{{0.405, 0.145}, {0.395, 0.12}, {0.405, 0.09}}},
    {{{0.415, 0.055}, {0.45, 0.035}, {0.5, 0.035}}},
    {{{0.55, 0.035}, {0.585, 0.055}, {0.595, 0.09}}},
    {{{0.605, 0.12}, {0.595, 0.145}, {0.56, 0.16}}},
    {{{0.54, 0.17}, {0.535, 0.185}, {0.545, 0.2}}},
}};

// Turns edge coordinates clockwise into the box. (0.8, 0.2) ends edge 0 at (0.8w, 0.2h), exactly
// where (0.2, 0.2) on edge 1 lies, so the edges join.
QPointF edgeToPaint(int edge, EdgePoint point, const QSizeF& size) {
    double w = size.width();
    double h = size.height();
    switch (edge) {
        case 0:
            return {point.a * w, point.b * h};
        case 1:
            return {(1 - point.b) * w, point.a * h};
        case 2:
            return {(1 - point.a) * w, (1 - point.b) * h};
        default:
            return {point.b * w, (1 - point.a) * h};
    }
}

}  // namespace

void SleepingPersonIconPainter::paint(QPainter& painter, const QSizeF& size) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen width scales too: in a 58 by 54 box the 2.1 stroke is 4.2 wide.
    painter.scale(size.width() / designSize.width(), size.height() / designSize.height());

    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QPointF(8.2, 11.1), 3.1, 3.1);

    painter.setPen(outlinePen(color, 2.1));
    // Without this the head's brush would fill the shapes below.
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(QPointF(3.2, 14.2), QPointF(12.4, 17.4)), 1.4, 1.4);

    QPainterPath body(QPointF(12.6, 11.5));
    body.quadTo(QPointF(17.5, 8.9), QPointF(23.9, 13.3));
    body.lineTo(25.5, 18.2);
    body.lineTo(12.6, 18.2);
    body.closeSubpath();
    painter.drawPath(body);

    painter.drawLine(QPointF(2.4, 19.4), QPointF(27.0, 19.4));
    painter.drawLine(QPointF(2.4, 7.1), QPointF(2.4, 23.0));
    painter.drawLine(QPointF(26.5, 19.4), QPointF(26.5, 23.0));
    painter.restore();
}

int SleepPuzzlePainter::knobPattern(int day) {
    // The second modulo handles negative days, as % keeps the sign: -1 gives 13, then 14. The
    // result is 1 to 14, so a piece has at least one tab and one blank.
    return ((day % 14) + 14) % 14 + 1;
}

std::array<bool, 4> SleepPuzzlePainter::tabs(int day) {
    int pattern = knobPattern(day);
    return {(pattern & 1) != 0, (pattern & 2) != 0, (pattern & 4) != 0, (pattern & 8) != 0};
}

QPainterPath SleepPuzzlePainter::outline(int day, const QSizeF& size) {
    auto edgeTabs = tabs(day);
    QPainterPath path(QPointF(0.2 * size.width(), 0.2 * size.height()));
    for (int edge = 0; edge < 4; ++edge) {
        bool tab = edgeTabs[static_cast<size_t>(edge)];
        auto at = [&](EdgePoint point) {
            // A blank turns b = 0.035 into 0.365 but leaves 0.2 in place, so straight parts stay
            // put.
            return edgeToPaint(edge, tab ? point : EdgePoint{point.a, 0.4 - point.b}, size);
        };
        path.lineTo(at({0.455, 0.2}));
        for (const auto& curve : knobCurves) {
            path.cubicTo(at(curve[0]), at(curve[1]), at(curve[2]));
        }
        path.lineTo(at({0.8, 0.2}));
    }
    path.closeSubpath();
    return path;
}

void SleepPuzzlePainter::paint(QPainter& painter, const QSizeF& size) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline(day, size), color);
    painter.restore();
}

QPainterPath CurvedHintArrowPainter::outline(const QSizeF& size) {
    double w = size.width();
    double h = size.height();
    QPointF tip(0.52 * w, 0.95 * h);
    QPainterPath path(QPointF(0.18 * w, 0.08 * h));
    path.cubicTo(QPointF(0.98 * w, -0.02 * h), QPointF(0.94 * w, 0.48 * h), tip);
    // Lifts the pen back to the tip, so each head stroke starts there.
    path.moveTo(tip);
    path.lineTo(0.54 * w, 0.60 * h);
    path.moveTo(tip);
    path.lineTo(0.79 * w, 0.85 * h);
    return path;
}

void CurvedHintArrowPainter::paint(QPainter& painter, const QSizeF& size) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The width is fixed in painter units and does not grow with the box.
    painter.setPen(outlinePen(ui::color(arrowColor), 4.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline(size));
    painter.restore();
}

}  // namespace velmoria
