/*
 * Paints a button with a symbol and a text centred as one group, and lays a small ring over the
 * symbol's place while busy. Painting and ring placement both take their geometry from layOut, so
 * the two agree. The ring is a child widget and doesn't follow the painting: whatever moves the
 * symbol, such as a new size, scale or layout direction, has to call placeRing.
 */
#include "app/report/pdf_create_button.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "app/ui/busy_indicator.h"
#include "app/ui/focus_ring.h"
#include "app/ui/icons.h"
#include "app/ui/input_guard.h"
#include "app/ui/style.h"

namespace velmoria::pdf_detail {

CreateButton::CreateButton(QWidget* parent, QString symbol, bool filled)
    : FormButton(parent), symbol(std::move(symbol)), filled(filled) {
    ring = new ui::BusyIndicator(this, 20, ui::palette::white);
    ring->setObjectName(QStringLiteral("pdfCreateBusy"));
    ring->setRunning(false);
}

// Changes only the look; enabling and disabling stay with the caller. A filled button disabled
// while busy keeps its normal fill, not the disabled one. The ring is placed again because the
// text, and with it the symbol's spot, may have changed since the last time.
void CreateButton::setBusy(bool on) {
    busy = on;
    ring->setRunning(on);
    placeRing();
    update();
}

void CreateButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Filled as the wide buttons are, where white text reads at 3.3:1.
    QColor fill = ui::color(!isEnabled() && !busy ? disabledFill
                            : isDown()            ? ui::palette::filledPressed
                            : underMouse()        ? ui::palette::filledHover
                                                  : ui::palette::greenHover);
    QColor ink = ui::color(ui::palette::white);
    QPen border(Qt::NoPen);
    // The outlined kind replaces all three colours, and its disabled look doesn't depend on busy.
    if (!filled) {
        ink = ui::color(isEnabled() ? accentDark : disabledFill);
        fill = ui::color(isDown()       ? ui::palette::palePressed
                         : underMouse() ? ui::palette::paleHover
                                        : ui::palette::white);
        border = QPen(ui::color(isEnabled() ? accent : disabledFill), 1.5);
    }
    painter.setPen(border);
    painter.setBrush(fill);
    // The 1.5 pen reaches 0.75 to each side of its path, so an inset of 1.25 leaves half a pixel
    // free at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.25, 1.25, -1.25, -1.25), 16 * scale,
                            16 * scale);
    if (ui::showsFocusRing(this)) {
        ui::drawFocusRing(painter, rect(), 16 * scale);
    }
    QRectF icon;
    QRectF label;
    layOut(&icon, &label);
    // Only the symbol is left out; its space remains, so the text doesn't jump when the ring
    // appears.
    if (!busy) {
        ui::Icons::draw(painter, icon, symbol, ink);
    }
    painter.setFont(labelFont());
    painter.setPen(ink);
    painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, text());
}

void CreateButton::resizeEvent(QResizeEvent* event) {
    FormButton::resizeEvent(event);
    placeRing();
}

void CreateButton::changeEvent(QEvent* event) {
    FormButton::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        placeRing();
    }
}

QFont CreateButton::labelFont() const {
    return ui::font(17 * scale, 600);
}

// At scale 1, a button 300 wide with a text of 102 has (300 - 22 - 10 - 102) / 2 = 83 free on each
// side: left to right, the symbol starts at 83 and the text at 115; mirrored, the text starts at
// 83 and the symbol at 195.
void CreateButton::layOut(QRectF* icon, QRectF* label) const {
    qreal iconSize = 22 * scale;
    qreal gap = 10 * scale;
    // The cap keeps 12 scaled pixels free on each side when the text is too long.
    qreal textWidth = std::min<qreal>(QFontMetricsF(labelFont()).horizontalAdvance(text()) + 2,
                                      width() - iconSize - gap - 24 * scale);
    qreal left = (width() - iconSize - gap - textWidth) / 2;
    qreal top = (height() - iconSize) / 2;
    if (layoutDirection() == Qt::RightToLeft) {
        *label = QRectF(left, 0, textWidth, height());
        *icon = QRectF(left + textWidth + gap, top, iconSize, iconSize);
    } else {
        *icon = QRectF(left, top, iconSize, iconSize);
        *label = QRectF(left + iconSize + gap, 0, textWidth, height());
    }
}

void CreateButton::placeRing() {
    QRectF icon;
    QRectF label;
    layOut(&icon, &label);
    QSize size = ring->sizeHint();
    ring->setGeometry(QRect(qRound(icon.center().x() - size.width() / 2.0),
                            qRound(icon.center().y() - size.height() / 2.0), size.width(),
                            size.height()));
}

}  // namespace velmoria::pdf_detail
