/*
 * Encodes text into a grid of QR modules, paints the grid into an image, and shows that image in a
 * fixed-size widget. Setting a text encodes it at once but leaves the painting to the next paint
 * event, which keeps the image and reuses it until the text or the screen's pixel ratio changes. A
 * text that yields no symbol ends as a blank light square.
 */
#include "app/sync/qr_code_view.h"

#include <qrencode.h>

#include <QPainter>
#include <cmath>
#include <memory>

#include "app/ui/accessibility.h"
#include "app/ui/palette.h"

namespace velmoria {

QrSymbol encodeQr(const QByteArray& text) {
    QrSymbol symbol;
    if (text.isEmpty()) {
        return symbol;
    }
    // Version 0 asks for the smallest version that holds the text at this level.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(text.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
    // Null covers a text too long for the largest version as well as a failed allocation; both
    // leave modules at 0.
    if (!code) {
        return symbol;
    }
    symbol.version = code->version;
    symbol.modules = code->width;
    symbol.dark.resize(static_cast<qsizetype>(code->width) * code->width);
    for (qsizetype i = 0; i < symbol.dark.size(); ++i) {
        // The lowest bit of a libqrencode module is its colour; the other bits tell what kind of
        // module it is.
        symbol.dark[i] = static_cast<char>(code->data[i] & 1);
    }
    return symbol;
}

QImage renderQr(const QrSymbol& symbol, int side, int margin, qreal pixelRatio) {
    const int pixels = static_cast<int>(std::lround(side * pixelRatio));
    QImage image(pixels, pixels, QImage::Format_RGB32);
    image.fill(QColor::fromRgba(ui::palette::sync::codeLight.light));
    image.setDevicePixelRatio(pixelRatio);
    if (symbol.modules <= 0) {
        return image;
    }
    const int room = pixels - 2 * static_cast<int>(std::ceil(margin * pixelRatio));
    // Rounding down keeps modules whole: side 245, margin 10 and ratio 1 leave 225 pixels, so 33
    // modules get 6 each, 198 in all, and start at offset 23.
    const int module = std::max(1, room / symbol.modules);
    const int offset = (pixels - module * symbol.modules) / 2;
    QPainter painter(&image);
    // The image's pixel ratio makes the painter count in logical pixels; this undoes it, so the
    // whole numbers below are device pixels.
    painter.scale(1 / pixelRatio, 1 / pixelRatio);
    for (int row = 0; row < symbol.modules; ++row) {
        for (int column = 0; column < symbol.modules; ++column) {
            if (symbol.dark[row * symbol.modules + column] != 0) {
                painter.fillRect(offset + column * module, offset + row * module, module, module,
                                 QColor::fromRgba(ui::palette::sync::codeDark.light));
            }
        }
    }
    return image;
}

QrCodeView::QrCodeView(QWidget* parent, int side, int margin)
    : QWidget(parent), side(side), margin(margin) {
    setFixedSize(side, side);
    // The code is a picture of a secret: it never takes focus and offers nothing to copy, and
    // a screen reader hears what it is for, never what it holds.
    setFocusPolicy(Qt::NoFocus);
    ui::setAccessibleRole(this, QAccessible::Graphic);
}

void QrCodeView::setText(const QByteArray& text) {
    current = encodeQr(text);
    cached = QImage();
    update();
}

void QrCodeView::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (cached.isNull() || !qFuzzyCompare(cached.devicePixelRatio(), ratio)) {
        cached = renderQr(current, side, margin, ratio);
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), cached);
}

}  // namespace velmoria
