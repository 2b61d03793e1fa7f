/*
 * Filters the application's events so that presses, Enter and focus rings behave alike on all
 * screens in the device frame. A mouse press turns the keyboard flag off and may be dropped
 * together with its release; a navigation key turns the flag on. The flag and the focused widget
 * together decide the ring, which reaches painters through showsFocusRing() and style sheets
 * through a dynamic property. One guard, a child of the application, holds this state, and until
 * it is installed no ring shows.
 */
#include "app/ui/input_guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleHints>

#include "app/ui/device_frame.h"
#include "app/ui/guard.h"
#include "app/ui/screen.h"

namespace velmoria::ui {

namespace {

InputGuard*& instance() {
    static InputGuard* guard = nullptr;
    return guard;
}

bool insideFrame(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<const ScreenArea*>(w) != nullptr) {
            return true;
        }
    }
    return false;
}

bool movesFocus(int key) {
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
    }
}

}  // namespace

InputGuard::InputGuard(QObject* parent) : QObject(parent) {}

void InputGuard::install() {
    // Without an application nothing is created, so a later call can still install the guard.
    if (instance() != nullptr || qApp == nullptr) {
        return;
    }
    instance() = new InputGuard(qApp);
    qApp->installEventFilter(instance());
}

bool InputGuard::keyboardFocus() {
    return instance() != nullptr && instance()->keyboard;
}

void InputGuard::focusByKeyboard(QWidget* widget) {
    install();
    widget->setFocus(Qt::TabFocusReason);
    if (instance() != nullptr) {
        instance()->setKeyboardFocus(true);
        // If the flag was already on, setKeyboardFocus() returned at once without marking
        // anything, so the widget is marked here as well.
        instance()->markFocused(widget);
    }
    widget->update();
}

void InputGuard::forgetKeyboard() {
    if (instance() != nullptr) {
        instance()->setKeyboardFocus(false);
    }
}

bool InputGuard::dropsPress(QWidget* target, ulong timestamp, QPointF globalPosition) {
    if (!isLive(target)) {
        return true;
    }
    const QStyleHints* hints = QGuiApplication::styleHints();
    // The first comparison keeps the unsigned subtraction from wrapping when a timestamp runs
    // backwards.
    bool quick = hasLastPress && timestamp >= lastPressTime &&
                 timestamp - lastPressTime <= static_cast<ulong>(hints->mouseDoubleClickInterval());
    // Measured as Qt measures a double click: the sum of the two distances.
    bool near =
        (globalPosition - lastPressPosition).manhattanLength() <= hints->mouseDoubleClickDistance();
    // With an interval of 400 ms, a press on A at 1000 and one on B at 1200 in the same spot drops
    // the second; a second press on A passes as a double click. If A has been deleted, lastPressed
    // is null and differs from B, so the drop still works. A dropped press is not recorded, so the
    // interval keeps running from the last accepted one.
    if (quick && near && target != lastPressed) {
        return true;
    }
    lastPressed = target;
    lastPressTime = timestamp;
    lastPressPosition = globalPosition;
    hasLastPress = true;
    return false;
}

// Recognises an accepted press on its way up to a parent: same timestamp, and the parent contains
// the widget that took it. Without this, dropsPress() would see a different target 0 ms later at
// the same position and drop it.
bool InputGuard::offered(const QWidget* widget, ulong timestamp) const {
    return hasLastPress && timestamp == lastPressTime && lastPressed != nullptr &&
           widget->isAncestorOf(lastPressed);
}

bool InputGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* widget = qobject_cast<QWidget*>(watched);
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (widget == nullptr || !insideFrame(widget)) {
                break;
            }
            setKeyboardFocus(false);
            // Qt offers a press to the widget under the pointer and then to its parents; the
            // first offer decides for all of them.
            if (mouse->button() != Qt::LeftButton || offered(widget, mouse->timestamp())) {
                break;
            }
            if (dropsPress(widget, mouse->timestamp(), mouse->globalPosition())) {
                swallowRelease = true;
                // Qt ends the walk up the parents when a press is both handled and accepted;
                // returning true alone would still offer it to the parent.
                event->accept();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            // The window object may see the release before the widget does. It is let through and
            // the flag kept, so that the widget's turn is the one swallowed.
            if (swallowRelease && qobject_cast<QWidget*>(watched) != nullptr) {
                swallowRelease = false;
                return true;
            }
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (movesFocus(key->key())) {
                setKeyboardFocus(true);
            }
            // Enter presses the focused button, as Space does, and the press ends there. Left
            // to travel up the parents, it would reach whatever has the focus once the button
            // has acted (the first face of the next question) and act a second time.
            auto* button = qobject_cast<QAbstractButton*>(watched);
            if (button != nullptr && button == QApplication::focusWidget() && isEnterKey(key) &&
                insideFrame(button)) {
                // Repeats and disabled buttons are swallowed without a click. The click may
                // destroy the button, so nothing after it touches the button.
                if (!key->isAutoRepeat() && button->isEnabled()) {
                    button->click();
                }
                key->accept();
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                markFocused(widget);
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void InputGuard::setKeyboardFocus(bool next) {
    if (keyboard == next) {
        return;
    }
    keyboard = next;
    if (QWidget* focused = QApplication::focusWidget()) {
        markFocused(focused);
        focused->update();
    }
}

namespace {

void setKeyboardFocusProperty(QWidget* widget, bool value) {
    // A property that was not set reads as false, so unmarked widgets skip the costly polishing.
    if (widget->property("keyboardFocus").toBool() == value) {
        return;
    }
    widget->setProperty("keyboardFocus", value);
    // Style sheets read dynamic properties when the widget is polished.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

}  // namespace

// Moves the mark from the previous widget to this one, so that two widgets do not show a ring at
// once. A previous widget that was destroyed has become null in the QPointer and is passed over.
void InputGuard::markFocused(QWidget* widget) {
    if (marked && marked != widget) {
        setKeyboardFocusProperty(marked, false);
    }
    setKeyboardFocusProperty(widget, keyboard && widget->hasFocus());
    marked = widget;
}

bool showsFocusRing(const QWidget* widget) {
    return widget->hasFocus() && InputGuard::keyboardFocus();
}

}  // namespace velmoria::ui
