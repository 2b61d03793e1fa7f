#include "app/ui/wide_button.h"

#include <QPushButton>

#include "app/ui/icons.h"
#include "app/ui/style.h"

namespace velmoria::ui {

QPushButton* wideButton(const QString& text, bool filled, QWidget* parent,
                        const QString& iconName) {
    auto* button = new QPushButton(text, parent);
    button->setFont(font(17, 600));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(48);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setStyleSheet(
        filled
            ? QStringLiteral("QPushButton { background: #7EA352; color: white; border: none; "
                             "text-align: center;"
                             " border-radius: 16px; padding: 0 16px; min-height: 48px; }"
                             "QPushButton:hover { background: #74994E; }"
                             "QPushButton:pressed { background: #668A43; }"
                             "QPushButton[keyboardFocus=\"true\"] { border: 2px solid #4F6F3A; }"
                             "QPushButton:disabled { background: #C9D6BE; color: #F4F7F1; }")
            : QStringLiteral("QPushButton { background: white; color: #567A43; text-align: center;"
                             " border: 1.5px solid #7EA352; border-radius: 16px; padding: 0 16px;"
                             " min-height: 45px; }"
                             "QPushButton:hover { background: #F0F5EA; }"
                             "QPushButton:pressed { background: #E7F0DE; }"
                             "QPushButton[keyboardFocus=\"true\"] { border: 2.5px solid #567A43; }"
                             "QPushButton:disabled { color: #A8B4A0; border-color: #C9D6BE; }"));
    if (!iconName.isEmpty()) {
        button->setIcon(Icons::pixmap(iconName, 22, color(filled ? 0xFFFFFFFF : 0xFF567A43)));
        button->setIconSize(QSize(22, 22));
    }
    return button;
}

}  // namespace velmoria::ui
