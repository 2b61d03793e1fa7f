/*
 * Paints a button with a calendar symbol, a caption and a date in one row, mirrored in right to
 * left. The setters store their text, renew the accessible name and ask for a repaint. Painting
 * measures the date first and gives the caption what is left, so a lack of room shortens the
 * caption and not the date.
 */
#include "app/report/pdf_date_button.h"

#include <QPainter>
#include <algorithm>

#include "app/ui/focus_ring.h"
#include "app/ui/icons.h"
#include "app/ui/input_guard.h"
#include "app/ui/style.h"

namespace velmoria::pdf_detail {

void DateButton::setCaption(const QString& text) {
    caption = text;
    updateName();
    update();
}

void DateButton::setDate(const QString& text) {
    date = text;
    // The button's own text follows the date, though painting reads the field.
    setText(text);
    updateName();
    update();
}

void DateButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    bool enabled = isEnabled();
    QColor ink = ui::color(enabled ? accentDark : disabledFill);
    qreal border = 1.5;
    // Inset by half the pen's width, so the whole stroke falls inside the widget and isn't cut
    // off.
    QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(ui::color(enabled ? accent : disabledFill), border));
    painter.setBrush(ui::color(isDown()       ? ui::palette::palePressed
                               : underMouse() ? ui::palette::paleHover
                                              : ui::palette::white));
    painter.drawRoundedRect(box, 14 * scale, 14 * scale);
    if (ui::showsFocusRing(this)) {
        ui::drawFocusRing(painter, rect(), 14 * scale);
    }

    bool rtl = layoutDirection() == Qt::RightToLeft;
    qreal pad = 16 * scale;
    qreal iconSize = 22 * scale;
    QRectF inner = QRectF(rect()).adjusted(pad, 0, -pad, 0);
    QRectF icon(rtl ? inner.right() - iconSize : inner.left(), inner.center().y() - iconSize / 2,
                iconSize, iconSize);
    ui::Icons::draw(painter, icon, QStringLiteral("calendar_today"), ink);

    QFont dateFont = ui::font(15 * scale, 600);
    painter.setFont(dateFont);
    qreal dateWidth = QFontMetricsF(dateFont).horizontalAdvance(date) + 2;
    QRectF dateBox(rtl ? inner.left() : inner.right() - dateWidth, 0, dateWidth, height());
    painter.setPen(ink);
    // The forced direction keeps the parts of the date in order in a right to left interface.
    painter.drawText(dateBox, Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextForceLeftToRight, date);

    QFont captionFont = ui::font(15 * scale, 500);
    painter.setFont(captionFont);
    qreal gap = 10 * scale;
    // At scale 1 and a width of 300, the inner width is 268; a symbol of 22, a date of 82 and two
    // gaps of 10 leave 144 for the caption. On a very narrow button the result would be negative,
    // hence the floor of 0.
    qreal captionWidth = std::max<qreal>(0, inner.width() - iconSize - dateWidth - 2 * gap);
    QRectF captionBox(rtl ? dateBox.right() + gap : icon.right() + gap, 0, captionWidth, height());
    QString shown =
        QFontMetricsF(captionFont).elidedText(caption, Qt::ElideRight, captionBox.width());
    painter.setPen(ui::color(enabled ? titleInk : disabledFill));
    painter.drawText(
        captionBox, static_cast<int>(Qt::AlignVCenter | ui::leadingEdge(layoutDirection())), shown);
}

// Called from both setters, because the name joins the two texts and either may change alone.
void DateButton::updateName() {
    setAccessibleName(caption + QStringLiteral(" ") + ui::leftToRightRun(date));
}

}  // namespace velmoria::pdf_detail
