#pragma once

// The soft shadow of a rounded shape, as a toolkit's "box shadow" draws it.
//
//   auto shadow = ui::SoftShadow::make(card.size(), 18, 8, ui::color(ui::palette::shadow));
//   painter.drawImage(card.topLeft() + QPointF(0, 2) - shadow.offset(), shadow.image);
//
// Making one blurs a mask, so keep it while the shape's size stays the same.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>

namespace velmoria::ui {

struct SoftShadow {
    QImage image;
    int pad = 0;  // the image extends this far beyond the shape on every side

    // A rounded rectangle of `size` with corner `radius`, blurred by `blurRadius` (a Gaussian of
    // sigma blurRadius / sqrt(3) + 0.5), in `tint`, at the screen's pixel ratio `ratio`.
    static SoftShadow make(QSizeF size, qreal radius, qreal blurRadius, QColor tint,
                           qreal ratio = 1.0);
    // Where to draw the image relative to the shape's top left, before any shadow offset.
    QPointF offset() const { return {static_cast<qreal>(pad), static_cast<qreal>(pad)}; }
};

}  // namespace velmoria::ui
