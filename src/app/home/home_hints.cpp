/*
 * Provides a rounded box of italic hint text and an arrow whose opacity pulses. The arrow's
 * animation runs only between its show and hide events, and its ticks pass through setPulse, which
 * decides whether a repaint is due.
 */
#include "app/home/home_hints.h"

#include <QPainter>

#include "app/ui/palette.h"
#include "app/ui/style.h"

namespace velmoria {

HintBox::HintBox(qreal textSize, qreal lineHeight, int padX, int padY, QWidget* parent)
    : QLabel(parent), lineHeight(lineHeight) {
    QFont italic = ui::font(textSize);
    italic.setItalic(true);
    setFont(italic);
    setWordWrap(true);
    setTextFormat(Qt::RichText);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    setAttribute(Qt::WA_StyledBackground);
    // Padding with two values is vertical first, then horizontal, hence padY before padX.
    setStyleSheet(
        ui::styleSheet(QStringLiteral("QLabel { background: @hintFill; color: @secondaryInk;"
                                      " border-radius: 20px; padding: %1px %2px; }"))
            .arg(padY)
            .arg(padX));
}

// Rich text is needed for the line height: 1.45 becomes 145%. Escaping makes characters such as <
// appear as written, and the text is filled in last, so a %1 inside it stays as it is.
void HintBox::setHint(const QString& text) {
    setText(QStringLiteral("<p align=\"center\" style=\"line-height: %1%;\">%2</p>")
                .arg(qRound(lineHeight * 100))
                .arg(text.toHtmlEscaped()));
}

namespace {

constexpr int pulseCycleMilliseconds = 4000;  // 2 s up, 2 s down
constexpr int pulseSteps = 40;

}  // namespace

HintArrow::HintArrow(QSize box, QWidget* parent) : QWidget(parent) {
    setFixedSize(box);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Starting and ending at 0 with the peak halfway lets the endless loop repeat without a jump.
    animation.setStartValue(0.0);
    animation.setKeyValueAt(0.5, 1.0);
    animation.setEndValue(0.0);
    animation.setDuration(pulseCycleMilliseconds);
    animation.setLoopCount(-1);
    connect(&animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setPulse(value.toReal()); });
}

void HintArrow::setPulse(qreal value) {
    // The opacity is drawn in steps of 1/40, a change too small to see, so the animation's
    // ticks between two steps repaint nothing: about 40 frames a second instead of 60.
    const int step = qRound(std::clamp(value, 0.0, 1.0) * pulseSteps);
    // For example 0.51 rounds to step 20 and 0.52 to step 21, so the opacity goes from 0.5 to
    // 0.525; a tick that lands on the same step ends here.
    if (step == shownStep) {
        return;
    }
    shownStep = step;
    pulse = static_cast<qreal>(step) / pulseSteps;
    if (isVisible()) {
        update();
    }
}

void HintArrow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    animation.start();
}

void HintArrow::hideEvent(QHideEvent* event) {
    // Keeps a hidden arrow from ticking; the next show starts the pulse from its beginning.
    animation.stop();
    QWidget::hideEvent(event);
}

void HintArrow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawing.paint(painter, QRectF(rect()), CurvedHintArrowPainter{}, opacity());
}

}  // namespace velmoria
