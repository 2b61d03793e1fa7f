/*
 * Builds a push button in one of two looks, chosen by `filled`, that differ in style sheet and
 * icon colour but share font, size rules and cursor. With a null parent the caller owns the
 * button.
 */
#include "app/ui/wide_button.h"

#include <QPushButton>

#include "app/ui/icons.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"

namespace velmoria::ui {

QPushButton* wideButton(const QString& text, bool filled, QWidget* parent,
                        const QString& iconName) {
    auto* button = new QPushButton(text, parent);
    button->setFont(font(17, 600));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(48);
    // Takes all the width a layout offers but stays at its own height, so spare vertical room
    // never stretches it.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Both looks come out equally high: the filled one has a 48px minimum and no border, the
    // outlined one 45px plus two borders of 1.5px.
    button->setStyleSheet(styleSheet(
        filled
            // The fill is the dialogs' button green, on which white text reads at 3.3:1.
            ? QStringLiteral(
                  "QPushButton { background: @greenHover; color: @white; border: none; "
                  "text-align: center;"
                  " border-radius: 16px; padding: 0 16px; min-height: 48px; }"
                  "QPushButton:hover { background: @filledHover; }"
                  "QPushButton:pressed { background: @filledPressed; }"
                  "QPushButton[keyboardFocus=\"true\"] { border: 2px solid @focusRing; }"
                  "QPushButton:disabled { background: @disabledFill; color: @disabledWideInk; }")
            : QStringLiteral(
                  "QPushButton { background: @white; color: @deepGreen; text-align: center;"
                  " border: 1.5px solid @green; border-radius: 16px; padding: 0 16px;"
                  " min-height: 45px; }"
                  "QPushButton:hover { background: @paleHover; }"
                  "QPushButton:pressed { background: @palePressed; }"
                  "QPushButton[keyboardFocus=\"true\"] { border: 2px solid @focusRing; }"
                  "QPushButton:disabled { color: @disabledInk; border-color: @disabledFill; }")));
    // The icon is tinted to match the text of the chosen look, white or deep green. An empty name
    // leaves the button with text alone.
    if (!iconName.isEmpty()) {
        Icons::setIcon(button, iconName, 22, filled ? ui::palette::white : ui::palette::deepGreen);
        button->setIconSize(QSize(22, 22));
    }
    return button;
}

}  // namespace velmoria::ui
