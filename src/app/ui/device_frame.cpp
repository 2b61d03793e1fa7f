/*
 * Draws a phone-shaped body with a shadow and two bars, and keeps a screen area between the bars.
 * All geometry derives from bodyRect: the bars are placed in the body, and the screen area takes
 * what lies between them, so painting and child layout agree. Inside the screen area the stacking
 * order matters: navigator at the bottom, overlays above it, rounded corners on top. Overlays
 * should enter through showOverlay, which finds the right host and keeps that order.
 */
#include "app/ui/device_frame.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/ui/navigator.h"
#include "app/ui/palette.h"
#include "app/ui/soft_shadow.h"
#include "app/ui/style.h"

namespace velmoria::ui {

namespace {

constexpr ui::Colour windowFill = ui::palette::frame::windowFill;
constexpr ui::Colour bodyFill = ui::palette::frame::bodyFill;
constexpr ui::Colour bodyBorder = ui::palette::frame::bodyBorder;
constexpr ui::Colour barFill = ui::palette::frame::barFill;
constexpr ui::Colour shadowColor = ui::palette::frame::shadow;
constexpr int outerMargin = 10;
constexpr qreal bodyRadius = 38;
constexpr int borderWidth = 3;
constexpr int shadowOffsetY = 9;
constexpr qreal shadowBlur = 24;
// The border sits inside the body; the padding comes on top of it.
constexpr int padLeft = borderWidth + 9;
constexpr int padTop = borderWidth + 10;
constexpr int padRight = borderWidth + 9;
constexpr int padBottom = borderWidth + 9;
constexpr int topGap = 3;
constexpr QSize topBar(66, 5);
constexpr int barGap = 10;
constexpr QSize bottomBar(80, 4);
constexpr qreal barRadius = 8;

// Paints the body colour outside the screen area's rounded rectangle.
class RoundedCorners : public QWidget {
  public:
    explicit RoundedCorners(QWidget* parent) : QWidget(parent) {
        // The widget covers the whole screen area, so without this it would swallow every click
        // meant for the screens and dialogs below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath outside;
        outside.addRect(rect());
        QPainterPath inside;
        inside.addRoundedRect(QRectF(rect()), ScreenArea::cornerRadius, ScreenArea::cornerRadius);
        // Only the four corner pieces are filled; the middle is left untouched so that the screens
        // show through.
        painter.fillPath(outside.subtracted(inside), color(bodyFill));
    }
};

}  // namespace

ScreenArea::ScreenArea(QWidget* parent)
    : QWidget(parent), nav(new Navigator(this)), corners(new RoundedCorners(this)) {
    corners->raise();
    // Every list and page in the frame scrolls with the same thin, quiet bar, without arrow
    // buttons; a style sheet here reaches every scroll bar of every screen and dialog.
    setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 6px; background: transparent; margin: 4px 0; }"
        "QScrollBar::handle:vertical { background: rgba(0, 0, 0, 60); border-radius: 3px;"
        " min-height: 32px; }"
        "QScrollBar::handle:vertical:hover { background: rgba(0, 0, 0, 100); }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
}

void ScreenArea::addOverlay(QWidget* overlay) {
    // Giving a widget a new parent hides it, so show has to come after this.
    if (overlay->parentWidget() != this) {
        overlay->setParent(this);
    }
    overlay->show();
    overlay->raise();
    // The overlay has just gone to the very top, so the corners must be raised again or it would
    // draw over them.
    corners->raise();
}

void ScreenArea::resizeEvent(QResizeEvent* event) {
    // No layout manages these two, so they are sized by hand. Overlays are not resized here;
    // Dialog, for one, follows its parent through an event filter.
    nav->setGeometry(rect());
    corners->setGeometry(rect());
    QWidget::resizeEvent(event);
}

DeviceFrame::DeviceFrame(QWidget* parent) : QWidget(parent), area(new ScreenArea(this)) {
    // This promises Qt that each paint covers the whole widget, which paintEvent keeps by filling
    // the full rectangle before anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Navigator* DeviceFrame::navigator() const {
    return area->navigator();
}

QRect DeviceFrame::bodyRect() const {
    // A widget 500 by 900 gives a body 460 wide and 880 high at (20, 10). One narrower than the
    // two margins gives width 0 rather than a negative one, and paintEvent then stops after the
    // background.
    int width = std::max(0, std::min(maxBodyWidth, this->width() - 2 * outerMargin));
    int height = std::max(0, this->height() - 2 * outerMargin);
    return QRect((this->width() - width) / 2, outerMargin, width, height);
}

QRect DeviceFrame::topBarRect() const {
    QRect body = bodyRect();
    int top = body.top() + padTop + topGap;
    return QRect(body.left() + (body.width() - topBar.width()) / 2, top, topBar.width(),
                 topBar.height());
}

QRect DeviceFrame::bottomBarRect() const {
    QRect body = bodyRect();
    // QRect's bottom is the last row inside, hence the 1. For a body at top 10 and 880 high the
    // edge is 890, so the bar starts at 890 - 12 - 4 = 874.
    int top = body.bottom() + 1 - padBottom - bottomBar.height();
    return QRect(body.left() + (body.width() - bottomBar.width()) / 2, top, bottomBar.width(),
                 bottomBar.height());
}

QRect DeviceFrame::screenAreaRect() const {
    QRect body = bodyRect();
    // With the same 460 by 880 body the top bar covers rows 26 to 30, so the area starts at 41. It
    // ends before 864, ten above the bottom bar, which makes it 436 wide and 823 high.
    int top = topBarRect().bottom() + 1 + barGap;
    int bottom = bottomBarRect().top() - barGap;
    return QRect(body.left() + padLeft, top, std::max(0, body.width() - padLeft - padRight),
                 std::max(0, bottom - top));
}

void DeviceFrame::resizeEvent(QResizeEvent* event) {
    area->setGeometry(screenAreaRect());
    QWidget::resizeEvent(event);
}

void DeviceFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color(windowFill));
    QRect body = bodyRect();
    if (body.isEmpty()) {
        return;
    }
    // The image depends on the body's size and not its position, so it is reused as long as the
    // size stays the same.
    if (shadow.image.isNull() || shadowBody != body.size()) {
        shadow = SoftShadow::make(QSizeF(body.size()), bodyRadius, shadowBlur, color(shadowColor));
        shadowBody = body.size();
    }
    painter.drawImage(QPointF(body.topLeft()) + QPointF(0, shadowOffsetY) - shadow.offset(),
                      shadow.image);

    painter.setRenderHint(QPainter::Antialiasing);
    QRectF outer(body);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color(bodyBorder));
    painter.drawRoundedRect(outer, bodyRadius, bodyRadius);
    painter.setBrush(color(bodyFill));
    // The border is the full shape with the fill laid over it, inset by 3. Reducing the radius
    // from 38 to 35 keeps both curves concentric and the border evenly thick round the corners.
    qreal inner = bodyRadius - borderWidth;
    painter.drawRoundedRect(outer.adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth),
                            inner, inner);
    painter.setBrush(color(barFill));
    painter.drawRoundedRect(QRectF(topBarRect()), barRadius, barRadius);
    painter.drawRoundedRect(QRectF(bottomBarRect()), barRadius, barRadius);
}

// The search starts at the widget itself, so a screen area is its own host. Null in gives null
// out.
QWidget* overlayHost(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* area = qobject_cast<ScreenArea*>(w)) {
            return area;
        }
    }
    return widget != nullptr ? widget->window() : nullptr;
}

void showOverlay(QWidget* overlay, QWidget* anyWidgetInFrame) {
    QWidget* host = overlayHost(anyWidgetInFrame);
    if (auto* area = qobject_cast<ScreenArea*>(host)) {
        area->addOverlay(overlay);
        return;
    }
    // Outside a screen area there are no corners to keep on top. A null host leaves the overlay
    // without a parent, so it opens as a window of its own.
    overlay->setParent(host);
    overlay->show();
    overlay->raise();
}

}  // namespace velmoria::ui
