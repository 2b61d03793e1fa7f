#include "ui/device_frame.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/navigator.h"
#include "ui/style.h"

namespace velmoria::ui {

namespace {

constexpr quint32 windowFill = 0xFFE6EBE7;
constexpr quint32 bodyFill = 0xFF202525;
constexpr quint32 bodyBorder = 0xFF454D4A;
constexpr quint32 barFill = 0xFF66706B;
constexpr quint32 shadowColor = 0x44000000;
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

// One pass of a running box average over the alpha channel, along rows or columns.
void boxBlur(std::vector<float>& alpha, int width, int height, int radius, bool horizontal) {
    std::vector<float> line(static_cast<size_t>(horizontal ? width : height));
    int count = horizontal ? height : width;
    int length = static_cast<int>(line.size());
    for (int i = 0; i < count; ++i) {
        auto at = [&](int j) -> float& {
            return horizontal ? alpha[static_cast<size_t>(i * width + j)]
                              : alpha[static_cast<size_t>(j * width + i)];
        };
        float sum = 0;
        for (int j = -radius; j <= radius; ++j) {
            sum += (j >= 0 && j < length) ? at(j) : 0.0F;
        }
        for (int j = 0; j < length; ++j) {
            line[static_cast<size_t>(j)] = sum / static_cast<float>(2 * radius + 1);
            int out = j - radius;
            int in = j + radius + 1;
            sum += (in < length ? at(in) : 0.0F) - (out >= 0 ? at(out) : 0.0F);
        }
        for (int j = 0; j < length; ++j) {
            at(j) = line[static_cast<size_t>(j)];
        }
    }
}

// A blurred rounded rectangle; three box passes approximate a Gaussian of the blur's sigma.
QImage blurredShadow(QSizeF body, qreal blurRadius) {
    qreal sigma = blurRadius * 0.57735 + 0.5;
    int pad = static_cast<int>(std::ceil(sigma * 3));
    int width = static_cast<int>(std::ceil(body.width())) + 2 * pad;
    int height = static_cast<int>(std::ceil(body.height())) + 2 * pad;
    QImage mask(width, height, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(QPointF(pad, pad), body), bodyRadius, bodyRadius);
    }
    std::vector<float> alpha(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            alpha[static_cast<size_t>(y * width + x)] = row[x];
        }
    }
    // Three passes of radius r have the variance r(r + 1) of the wanted sigma squared.
    int box = std::max(1, static_cast<int>(std::lround(std::sqrt(sigma * sigma + 0.25) - 0.5)));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, width, height, box, true);
        boxBlur(alpha, width, height, box, false);
    }
    QColor tint = color(shadowColor);
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int a =
                static_cast<int>(alpha[static_cast<size_t>(y * width + x)] * tint.alpha() / 255.0F);
            row[x] = qPremultiply(qRgba(tint.red(), tint.green(), tint.blue(), a));
        }
    }
    return result;
}

// Paints the body colour outside the screen area's rounded rectangle.
class RoundedCorners : public QWidget {
  public:
    explicit RoundedCorners(QWidget* parent) : QWidget(parent) {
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
        painter.fillPath(outside.subtracted(inside), color(bodyFill));
    }
};

}  // namespace

ScreenArea::ScreenArea(QWidget* parent)
    : QWidget(parent), nav(new Navigator(this)), corners(new RoundedCorners(this)) {
    corners->raise();
}

void ScreenArea::addOverlay(QWidget* overlay) {
    if (overlay->parentWidget() != this) {
        overlay->setParent(this);
    }
    overlay->show();
    overlay->raise();
    corners->raise();
}

void ScreenArea::resizeEvent(QResizeEvent* event) {
    nav->setGeometry(rect());
    corners->setGeometry(rect());
    QWidget::resizeEvent(event);
}

DeviceFrame::DeviceFrame(QWidget* parent) : QWidget(parent), area(new ScreenArea(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Navigator* DeviceFrame::navigator() const {
    return area->navigator();
}

QRect DeviceFrame::bodyRect() const {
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
    int top = body.bottom() + 1 - padBottom - bottomBar.height();
    return QRect(body.left() + (body.width() - bottomBar.width()) / 2, top, bottomBar.width(),
                 bottomBar.height());
}

QRect DeviceFrame::screenAreaRect() const {
    QRect body = bodyRect();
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
    QSize shadowSize = body.size();
    qreal sigma = shadowBlur * 0.57735 + 0.5;
    int pad = static_cast<int>(std::ceil(sigma * 3));
    if (shadow.size() != shadowSize + QSize(2 * pad, 2 * pad)) {
        shadow = blurredShadow(QSizeF(shadowSize), shadowBlur);
    }
    painter.drawImage(body.topLeft() + QPoint(-pad, shadowOffsetY - pad), shadow);

    painter.setRenderHint(QPainter::Antialiasing);
    QRectF outer(body);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color(bodyBorder));
    painter.drawRoundedRect(outer, bodyRadius, bodyRadius);
    painter.setBrush(color(bodyFill));
    qreal inner = bodyRadius - borderWidth;
    painter.drawRoundedRect(outer.adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth),
                            inner, inner);
    painter.setBrush(color(barFill));
    painter.drawRoundedRect(QRectF(topBarRect()), barRadius, barRadius);
    painter.drawRoundedRect(QRectF(bottomBarRect()), barRadius, barRadius);
}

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
    overlay->setParent(host);
    overlay->show();
    overlay->raise();
}

}  // namespace velmoria::ui
