#include "app/ui/focus_return.h"

#include <QApplication>

#include "app/ui/device_frame.h"
#include "app/ui/navigator.h"
#include "app/ui/screen.h"

namespace velmoria::ui {

namespace {

// The screen on the navigator that holds `widget` (a tab page's screen is inside another).
Screen* navigatorScreen(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* screen = qobject_cast<Screen*>(w); screen != nullptr && screen->navigator()) {
            return screen;
        }
    }
    return nullptr;
}

bool takesFocus(const QWidget* widget) {
    return widget != nullptr && widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) != 0;
}

}  // namespace

FocusReturn::FocusReturn(QWidget* near) {
    if (near == nullptr) {
        return;
    }
    QWidget* window = near->window();
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || focused->window() != window) {
        // Another window is active (a file dialog that just answered): what this window
        // would give the focus back to by itself.
        focused = window->focusWidget();
    }
    opener = focused;
    openerScreen = navigatorScreen(focused != nullptr ? focused : near);
    if (openerScreen == nullptr) {
        openerScreen = navigatorScreen(near);
    }
    area = overlayHost(near);
    if (openerScreen != nullptr && focused != nullptr && openerScreen->isAncestorOf(focused)) {
        const QList<QWidget*> order = openerScreen->tabOrder();
        const qsizetype at = order.indexOf(focused);
        for (qsizetype i = at + 1; at >= 0 && i < order.size(); ++i) {
            following.emplace_back(order[i]);
        }
    }
}

Screen* FocusReturn::screen() const {
    if (openerScreen != nullptr && openerScreen->isVisible()) {
        return openerScreen;
    }
    if (auto* screenArea = qobject_cast<ScreenArea*>(area.data())) {
        return screenArea->navigator()->current();
    }
    return nullptr;
}

void FocusReturn::restore() const {
    // Whatever had the focus gets it back, a control or the screen itself.
    if (opener != nullptr && opener->isVisible() && opener->isEnabled()) {
        opener->setFocus(Qt::OtherFocusReason);
        return;
    }
    Screen* top = screen();
    if (top == nullptr) {
        return;
    }
    if (top == openerScreen) {
        for (const QPointer<QWidget>& next : following) {
            if (takesFocus(next)) {
                next->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
    const QList<QWidget*> order = top->tabOrder();
    if (!order.isEmpty()) {
        order.front()->setFocus(Qt::OtherFocusReason);
    } else {
        top->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace velmoria::ui
