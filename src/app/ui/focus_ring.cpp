#include "app/ui/focus_ring.h"

#include <QPainter>
#include <QPen>

#include "app/ui/palette.h"
#include "app/ui/style.h"

namespace velmoria::ui {

namespace {

QRectF inset(const QRectF& box) {
    qreal half = focusRingWidth / 2;
    return box.adjusted(half, half, -half, -half);
}

void usePen(QPainter& painter) {
    painter.setPen(QPen(color(palette::focusRing), focusRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing);
}

}  // namespace

void drawFocusRing(QPainter& painter, const QRectF& box, qreal radius) {
    painter.save();
    usePen(painter);
    QRectF ring = inset(box);
    qreal r = std::min({radius, ring.width() / 2, ring.height() / 2});
    painter.drawRoundedRect(ring, r, r);
    painter.restore();
}

void drawFocusRingEllipse(QPainter& painter, const QRectF& box) {
    painter.save();
    usePen(painter);
    painter.drawEllipse(inset(box));
    painter.restore();
}

QString focusRingRule(const QString& selector) {
    return styleSheet(QStringLiteral("%1:focus { outline: none; }"
                                     "%1[keyboardFocus=\"true\"] { border: 2px solid @focusRing; }")
                          .arg(selector));
}

}  // namespace velmoria::ui
