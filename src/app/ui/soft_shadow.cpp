#include "app/ui/soft_shadow.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace velmoria::ui {

namespace {

// The place of pixel (x, y) in an image `width` pixels wide, stored row by row.
size_t pixel(int x, int y, int width) {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

// One pass of a running box average over the alpha channel, along rows or columns.
void boxBlur(std::vector<float>& alpha, int width, int height, int radius, bool horizontal) {
    std::vector<float> line(static_cast<size_t>(horizontal ? width : height));
    int count = horizontal ? height : width;
    int length = static_cast<int>(line.size());
    for (int i = 0; i < count; ++i) {
        auto at = [&](int j) -> float& {
            return horizontal ? alpha[pixel(j, i, width)] : alpha[pixel(i, j, width)];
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

}  // namespace

SoftShadow SoftShadow::make(QSizeF size, qreal radius, qreal blurRadius, QColor tint, qreal ratio) {
    qreal sigma = blurRadius * 0.57735 + 0.5;
    SoftShadow result;
    result.pad = static_cast<int>(std::ceil(sigma * 3));
    // The blur runs on device pixels so that the shadow stays smooth on dense screens.
    qreal deviceSigma = sigma * ratio;
    int width = static_cast<int>(std::ceil((size.width() + 2 * result.pad) * ratio));
    int height = static_cast<int>(std::ceil((size.height() + 2 * result.pad) * ratio));
    QImage mask(width, height, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.scale(ratio, ratio);
        painter.drawRoundedRect(QRectF(QPointF(result.pad, result.pad), size), radius, radius);
    }
    std::vector<float> alpha(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            alpha[pixel(x, y, width)] = row[x];
        }
    }
    // Three passes of radius r have the variance r(r + 1) of the wanted sigma squared.
    int box = std::max(
        1, static_cast<int>(std::lround(std::sqrt(deviceSigma * deviceSigma + 0.25) - 0.5)));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, width, height, box, true);
        boxBlur(alpha, width, height, box, false);
    }
    result.image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int a = static_cast<int>(alpha[pixel(x, y, width)] * static_cast<float>(tint.alpha()) /
                                     255.0F);
            row[x] = qPremultiply(qRgba(tint.red(), tint.green(), tint.blue(), a));
        }
    }
    result.image.setDevicePixelRatio(ratio);
    return result;
}

}  // namespace velmoria::ui
