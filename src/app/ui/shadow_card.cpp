/*
 * Draws a rounded card over a soft shadow. CardPainter::panel() leaves room for the shadow within
 * the given size, and ShadowCard takes both its painted area and its contents margins from it, so
 * the two agree.
 */
#include "app/ui/shadow_card.h"

#include <QPainter>

#include "app/ui/palette.h"
#include "app/ui/style.h"

namespace velmoria::ui {

namespace {

constexpr qreal shadowBlur = 6;
constexpr qreal shadowDrop = 2;
constexpr ui::Colour shadowTint = ui::palette::toolkit::cardShadowTint;
constexpr ui::Colour border = ui::palette::toolkit::cardBorder;

}  // namespace

QRectF CardPainter::panel(QSize size) {
    // Moved up by shadowDrop: the top margin is shadowRoom - 2 and the bottom one shadowRoom + 2,
    // as the shadow falls lower than the card.
    return QRectF(QPointF(0, 0), QSizeF(size))
        .adjusted(shadowRoom, shadowRoom - shadowDrop, -shadowRoom, -shadowRoom - shadowDrop);
}

void CardPainter::paint(QPainter& painter, const QRectF& panel, ui::Colour fill) {
    // The shadow image is kept between paints and made again when the panel's size changes.
    if (shadowSize != panel.size() || shadow.image.isNull()) {
        shadowSize = panel.size();
        shadow = SoftShadow::make(panel.size(), radius, shadowBlur, color(shadowTint),
                                  painter.device()->devicePixelRatioF());
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(panel.topLeft() + QPointF(0, shadowDrop) - shadow.offset(), shadow.image);
    painter.setPen(QPen(color(border), 1));
    painter.setBrush(color(fill));
    // Half a pixel inwards keeps the 1-wide border, centred on its path, inside the panel.
    painter.drawRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

ShadowCard::ShadowCard(QWidget* parent) : QWidget(parent) {
    // The margins do not depend on the size, so any sample gives them; 100 by 100 serves here.
    QRectF inner = CardPainter::panel(QSize(100, 100));
    setContentsMargins(qRound(inner.left()), qRound(inner.top()), qRound(100 - inner.right()),
                       qRound(100 - inner.bottom()));
}

void ShadowCard::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    painter.paint(canvas, CardPainter::panel(size()));
}

}  // namespace velmoria::ui
