/*
 * Makes a plain Qt button fit the form: focusable by click and Tab, stretching in width with a
 * height that follows the scale, pressed by Return and Enter, and repainted when the pointer comes
 * or goes.
 */
#include "app/report/pdf_form_button.h"

#include <QKeyEvent>

namespace velmoria::pdf_detail {

FormButton::FormButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FormButton::setScale(qreal factor) {
    scale = factor;
    // The factor is stored first, since sizeHint() reads it and scaled() runs after it; 0.8 gives
    // 41.6, rounded to 42.
    setFixedHeight(qRound(52 * scale));
    scaled();
    update();
}

void FormButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (isEnabled()) {
            animateClick();
        }
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void FormButton::enterEvent(QEnterEvent* event) {
    update();
    QAbstractButton::enterEvent(event);
}

void FormButton::leaveEvent(QEvent* event) {
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace velmoria::pdf_detail
