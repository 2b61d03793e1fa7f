/*
 * Draws a turning arc from a phase that a timer advances about sixty times a second. The request
 * to run is kept apart from the timer: hiding the widget stops the timer but not the request, so a
 * spinner on a page that comes back turns again.
 */
#include "app/ui/busy_indicator.h"

#include <QPainter>

namespace velmoria::ui {

BusyIndicator::BusyIndicator(QWidget* parent, int diameter, QColor color)
    : QWidget(parent), diameter(diameter), ink(color) {
    setObjectName(QStringLiteral("busyIndicator"));
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer.setInterval(16);
    connect(&timer, &QTimer::timeout, this, [this] {
        phase = (phase + 1) % 360;
        update();
    });
    hide();
}

void BusyIndicator::setRunning(bool on) {
    running = on;
    if (on) {
        show();
        raise();
        // Under a hidden parent show() does not make it visible yet; showEvent then starts the
        // timer later.
        if (isVisible()) {
            timer.start();
        }
    } else {
        timer.stop();
        hide();
    }
}

void BusyIndicator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (running) {
        timer.start();
    }
}

void BusyIndicator::hideEvent(QHideEvent* event) {
    timer.stop();
    QWidget::hideEvent(event);
}

QSize BusyIndicator::sizeHint() const {
    return {diameter, diameter};
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    qreal stroke = std::max(2.0, diameter / 9.0);
    QRectF box = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    QPen pen(ink, stroke, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // The arc grows and shrinks while it turns, like the platform's own spinners.
    int cycle = phase % 90;
    // The span goes from 30 degrees at cycle 0 to 255 at 45 and back.
    int span = 30 + (cycle < 45 ? cycle : 90 - cycle) * 5;
    // Eight degrees clockwise a tick. The wrap from 359 to 0 does not jump, as 360 * 8 is eight
    // full turns.
    int start = -phase * 8;
    painter.drawArc(box, start * 16, span * 16);
}

}  // namespace velmoria::ui
