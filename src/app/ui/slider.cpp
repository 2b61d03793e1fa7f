#include "app/ui/slider.h"

#include <QEvent>

namespace velmoria::ui {

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setCursor(Qt::PointingHandCursor);
    restyle();
}

void Slider::changeEvent(QEvent* event) {
    QSlider::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        restyle();
    }
}

void Slider::restyle() {
    // Style sheets name the groove's parts by their place, not by their value: the sub-page
    // is always left of the thumb. A right-to-left slider counts from the right, so there the
    // filled part is the add-page.
    const QString filled = layoutDirection() == Qt::RightToLeft ? QStringLiteral("add-page")
                                                                : QStringLiteral("sub-page");
    setStyleSheet(
        QStringLiteral(
            "QSlider::groove:horizontal { height: 6px; background: #E1E8DA; border-radius: 3px; }"
            "QSlider::%1:horizontal { background: #7EA352; border-radius: 3px; }"
            "QSlider::handle:horizontal { background: #7EA352; width: 22px; margin: -8px 0;"
            " border-radius: 11px; }"
            "QSlider::handle:horizontal:focus { background: #668A43; }")
            .arg(filled));
}

}  // namespace velmoria::ui
