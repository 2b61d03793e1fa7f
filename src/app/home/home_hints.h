#pragma once

// The empty-state hints of the home screen: a grey box with an italic text, and the curved
// arrow below it that points at the round add button and pulses.

#include <QLabel>
#include <QVariantAnimation>
#include <QWidget>

#include "app/home/home_illustrations.h"

namespace velmoria {

class HintBox : public QLabel {
    Q_OBJECT

  public:
    // Text size, line height (1.45 = 145 %), horizontal and vertical padding.
    HintBox(qreal textSize, qreal lineHeight, int padX, int padY, QWidget* parent = nullptr);
    void setHint(const QString& text);

  private:
    qreal lineHeight;
};

// The arrow in a fixed box. It pulses only while it is shown: the pulse only changes the
// opacity, the drawing is kept, and a hidden arrow costs no timer.
class HintArrow : public QWidget {
    Q_OBJECT

  public:
    HintArrow(QSize box, QWidget* parent = nullptr);
    // The animation value 0..1; the arrow shows at 0.3 + 0.7 x value.
    void setPulse(qreal value);
    qreal opacity() const { return 0.3 + 0.7 * pulse; }
    bool pulsing() const { return animation.state() == QAbstractAnimation::Running; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    qreal pulse = 0;
    int shownStep = 0;
    QVariantAnimation animation;
    CachedDrawing<CurvedHintArrowPainter> drawing;
};

}  // namespace velmoria
