#pragma once

// The phone-shaped device frame and its screen area.
//
//   auto* frame = new ui::DeviceFrame(window);       // paints the body, bars and shadow
//   frame->navigator()->push(new SplashScreen);      // screens live in the screen area
//   ui::showOverlay(myPopup, anyWidgetInTheFrame);   // dialogs/toasts go above the screens
//
// The screen area clips what it shows to rounded corners: an overlay on top of everything
// paints the body colour outside the rounded rectangle, anti-aliased, so content, dialogs and
// messages never draw over the corners.

#include <QImage>
#include <QWidget>

#include "app/ui/soft_shadow.h"

namespace velmoria::ui {

class Navigator;

// The screen area: the navigator's screens, and overlays (dialogs, messages) above them.
class ScreenArea : public QWidget {
    Q_OBJECT

  public:
    static constexpr qreal cornerRadius = 23;

    explicit ScreenArea(QWidget* parent = nullptr);
    Navigator* navigator() const { return nav; }
    // Puts `overlay` above the screens and below the rounded corners.
    void addOverlay(QWidget* overlay);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    Navigator* nav;
    QWidget* corners;
};

class DeviceFrame : public QWidget {
    Q_OBJECT

  public:
    static constexpr int maxBodyWidth = 460;

    explicit DeviceFrame(QWidget* parent = nullptr);
    ScreenArea* screenArea() const { return area; }
    Navigator* navigator() const;
    // The phone body inside this widget, for tests and the gallery.
    QRect bodyRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QRect topBarRect() const;
    QRect bottomBarRect() const;
    QRect screenAreaRect() const;

    ScreenArea* area;
    SoftShadow shadow;  // the body's blurred shadow, remade when the body size changes
    QSize shadowBody;
};

// The screen area that holds `widget`, or its top-level window when it is in none.
QWidget* overlayHost(QWidget* widget);
// Shows `overlay` above everything in the host of `anyWidgetInFrame` (see overlayHost).
void showOverlay(QWidget* overlay, QWidget* anyWidgetInFrame);

}  // namespace velmoria::ui
