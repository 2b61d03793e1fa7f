/*
 * Draws a rating from 1 to 5 as a face: a tinted disc, two eyes and a mouth whose bend follows the
 * rating. SleepFacePainter holds rating, colour and style and paints into whatever rectangle it is
 * given, so it also works without a widget. SleepRatingFace keeps such a painter as its state:
 * setRating replaces it and asks for a repaint when something visible changed, and paintEvent
 * later hands it the area to fill. Painting and visibility both depend on hasRatingFace, so a
 * rating outside the range is neither drawn nor shown.
 */
#include "app/widgets/sleep_rating_face.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

#include "core/charts/sleep_chart_series.h"

namespace velmoria {

namespace {

constexpr ui::Colour largeFeatureColor = ui::palette::captionInk;

QPen roundPen(const QColor& color, qreal width) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A mouth from `from` to `to`: straight for the middle rating, else bent through `control`.
void drawMouth(QPainter& painter, int rating, QPointF from, QPointF to, QPointF control) {
    QPainterPath mouth(from);
    // Both callers put the control point level with the mouth's ends for rating 3, so the line and
    // the curve would coincide.
    if (rating == 3) {
        mouth.lineTo(to);
    } else {
        mouth.quadTo(control, to);
    }
    painter.drawPath(mouth);
}

// The face's disc: a wash of the colour and a ring around it.
void drawDisc(QPainter& painter, QPointF centre, qreal radius, const QColor& color, qreal wash,
              qreal ring) {
    QColor fill = color;
    // The wash scales the colour's own alpha, so a half-transparent colour with a wash of 0.28
    // fills at 0.14.
    fill.setAlphaF(static_cast<float>(color.alphaF() * wash));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(centre, radius, radius);
    // The pen straddles the outline, so the disc reaches half the ring's width beyond the radius.
    painter.setPen(QPen(color, ring));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
}

}  // namespace

QColor ratingColor(int rating) {
    return ui::color(ui::palette::ratingColor(rating));
}

bool hasRatingFace(int rating) {
    return rating >= 1 && rating <= 5;
}

void SleepFacePainter::paint(QPainter& painter, const QRectF& area) const {
    // The mouth tables are indexed with rating - 1, so this check also keeps the index within
    // 0..4.
    if (!hasRatingFace(rating)) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (style == Style::small) {
        paintSmall(painter, area);
    } else {
        paintLarge(painter, area);
    }
    painter.restore();
}

void SleepFacePainter::paintSmall(QPainter& painter, const QRectF& area) const {
    qreal w = area.width();
    qreal h = area.height();
    // Maps fractions of the area to painter coordinates. Eye radius and pen widths are fixed
    // instead, so the proportions suit an area of about smallSide.
    auto at = [&](qreal x, qreal y) { return area.topLeft() + QPointF(x * w, y * h); };
    drawDisc(painter, at(0.5, 0.5), 0.44 * w, color, 0.28, 1.5);

    // The features: the colour taken 42 % of the way to black.
    QColor feature = QColor::fromRgbF(color.redF() * 0.58f, color.greenF() * 0.58f,
                                      color.blueF() * 0.58f, color.alphaF());
    painter.setPen(Qt::NoPen);
    painter.setBrush(feature);
    painter.drawEllipse(at(0.37, 0.4), 1.05, 1.05);
    painter.drawEllipse(at(0.63, 0.4), 1.05, 1.05);

    // Height of the mouth's control point for ratings 1 to 5. The ends lie at 0.7 and y grows
    // downwards, so 0.4 gives a frown and 0.93 a smile. The curve goes halfway to its control
    // point: for rating 5 it bottoms out at 0.815.
    static constexpr std::array<qreal, 5> bend = {0.4, 0.57, 0.7, 0.83, 0.93};
    painter.setPen(roundPen(feature, 1.5));
    painter.setBrush(Qt::NoBrush);
    drawMouth(painter, rating, at(0.3, 0.7), at(0.7, 0.7),
              at(0.5, bend[static_cast<size_t>(rating - 1)]));
}

void SleepFacePainter::paintLarge(QPainter& painter, const QRectF& area) const {
    qreal side = std::min(area.width(), area.height());
    QPointF centre = area.center();
    qreal r = 0.43 * side;
    // Here the unit is the disc's radius, counted from the centre, so a non-square area still gets
    // an undistorted face.
    auto at = [&](qreal x, qreal y) { return centre + QPointF(x * r, y * r); };
    drawDisc(painter, centre, r, color, 0.18, 2.0);

    QColor feature = ui::color(largeFeatureColor);
    painter.setPen(Qt::NoPen);
    painter.setBrush(feature);
    painter.drawEllipse(at(-0.35, -0.22), 0.085 * r, 0.085 * r);
    painter.drawEllipse(at(0.35, -0.22), 0.085 * r, 0.085 * r);

    static constexpr std::array<qreal, 5> bend = {-0.48, -0.22, 0.0, 0.22, 0.48};
    painter.setPen(roundPen(feature, 2.4));
    painter.setBrush(Qt::NoBrush);
    drawMouth(painter, rating, at(-0.43, 0.36), at(0.43, 0.36),
              at(0, 0.36 + bend[static_cast<size_t>(rating - 1)]));
}

SleepRatingFace::SleepRatingFace(SleepFacePainter::Style style, QWidget* parent)
    : QWidget(parent), face{0, ratingColor(0), style} {
    if (style == SleepFacePainter::Style::small) {
        setFixedSize(SleepFacePainter::smallSide, SleepFacePainter::smallSide);
    } else {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    setVisible(false);
}

void SleepRatingFace::setRating(int rating, const QColor& color) {
    SleepFacePainter next{rating, color, face.style};
    if (next.shouldRepaint(face)) {
        face = next;
        update();
    }
    // Set even when nothing changed, so a call with a valid rating also shows a face that was
    // hidden from outside.
    setVisible(hasRatingFace(rating));
}

QSize SleepRatingFace::sizeHint() const {
    int side = face.style == SleepFacePainter::Style::small ? SleepFacePainter::smallSide
                                                            : SleepFacePainter::largeSide;
    return {side, side};
}

QSize SleepRatingFace::minimumSizeHint() const {
    return face.style == SleepFacePainter::Style::small ? sizeHint() : QSize(16, 16);
}

void SleepRatingFace::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRectF area = rect();
    if (face.style == SleepFacePainter::Style::large) {
        // In a 60 by 40 widget this gives a 40 by 40 square starting at x = 10.
        qreal side = std::min(area.width(), area.height());
        QRectF square(0, 0, side, side);
        square.moveCenter(area.center());
        area = square;
    }
    face.paint(painter, area);
}

}  // namespace velmoria
