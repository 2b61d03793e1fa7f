/*
 * Paints the keyboard focus ring in three ways: straight into a control's painter, through an
 * overlay child for widgets whose children hide their own painting, or as a style sheet rule. The
 * painted forms share one pen and one inset, so they look alike. The drawing functions do not test
 * for focus themselves; the caller or the overlay asks showsFocusRing first.
 */
#include "app/ui/focus_ring.h"

#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include "app/ui/input_guard.h"

#include "app/ui/palette.h"
#include "app/ui/style.h"

namespace velmoria::ui {

namespace {

QRectF inset(const QRectF& box) {
    // A pen is centred on its path, so the path moves in by half the pen width. For a box from 0
    // to 40 it runs from 1 to 39, and the 2 px stroke ends exactly at the edge.
    qreal half = focusRingWidth / 2;
    return box.adjusted(half, half, -half, -half);
}

void usePen(QPainter& painter) {
    painter.setPen(QPen(color(palette::focusRing), focusRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing);
}

// Lies over its target, lets every click through and paints only the ring.
class RingOverlay : public QWidget {
  public:
    // As a child of the target, the overlay is deleted with it and needs no other owner.
    RingOverlay(QWidget* target, qreal radius) : QWidget(target), target(target), radius(radius) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        target->installEventFilter(this);
        setGeometry(target->rect());
        raise();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Resize:
                setGeometry(target->rect());
                break;
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::DynamicPropertyChange:
                // Children added since the last raise would lie above the ring. The property case
                // catches a change of keyboardFocus that comes without a focus event.
                raise();
                update();
                break;
            default:
                break;
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override {
        if (showsFocusRing(target)) {
            QPainter painter(this);
            drawFocusRing(painter, rect(), radius);
        }
    }

  private:
    QWidget* target;
    qreal radius;
};

}  // namespace

void ringOverChildren(QWidget* target, qreal radius) {
    new RingOverlay(target, radius);
}

void drawFocusRing(QPainter& painter, const QRectF& box, qreal radius) {
    painter.save();
    usePen(painter);
    QRectF ring = inset(box);
    // Limits the radius to half the smaller side: a 40 by 20 box with radius 50 gives a 38 by 18
    // ring and a radius of 9, a pill.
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
    // arg() fills in both places marked %1. The selector has to be a single one, as the suffixes
    // would attach only to the last part of a comma list.
    return styleSheet(QStringLiteral("%1:focus { outline: none; }"
                                     "%1[keyboardFocus=\"true\"] { border: 2px solid @focusRing; }")
                          .arg(selector));
}

}  // namespace velmoria::ui
