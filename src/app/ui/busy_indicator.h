#pragma once

// A circular progress indicator for long work.
//
//   auto* busy = new ui::BusyIndicator(this);     // 36 px, accent green
//   busy->setRunning(true);                       // shows and spins; false hides it
//
// Screens pair it with disabling their action controls while the work runs.

#include <QColor>
#include <QTimer>
#include <QWidget>
#include "app/ui/palette.h"

namespace velmoria::ui {

class BusyIndicator : public QWidget {
    Q_OBJECT

  public:
    explicit BusyIndicator(QWidget* parent = nullptr, int diameter = 36,
                           QColor color = QColor::fromRgba(ui::palette::greenHover));
    void setRunning(bool on);
    bool isRunning() const { return running; }
    // Whether it turns now: only while it runs and is on screen, so that one on a hidden page
    // costs no timer.
    bool isSpinning() const { return timer.isActive(); }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    int diameter;
    QColor ink;
    QTimer timer;
    int phase = 0;
    bool running = false;
};

}  // namespace velmoria::ui
