#pragma once

// Where a picture of a widget holds ink of some kind: the bounds of the pixels that pass a test,
// for checks of what the user sees (which side a text starts on, what covers what).
//
//   QImage shot = widget->grab().toImage();
//   QRect text = inkBounds(shot, shot.rect(), isDark);
//   EXPECT_GT(text.left(), shot.width() / 2);

#include <QColor>
#include <QImage>
#include <QRect>
#include <functional>

namespace velmoria::testing {

// Dark and without colour: text and grey symbols on a light background.
inline bool isDark(const QColor& color) {
    return color.value() < 0x90 && color.hsvSaturation() < 40;
}

// The smallest rectangle around the pixels of `area` for which `ink` holds (empty when none).
inline QRect inkBounds(const QImage& image, const QRect& area,
                       const std::function<bool(const QColor&)>& ink) {
    QRect found;
    QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (ink(image.pixelColor(x, y))) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

}  // namespace velmoria::testing
