#pragma once

// What a click or a key means inside the device frame, decided once for every screen.
//
//   ui::InputGuard::install();                 // the navigator does it; idempotent
//   if (ui::showsFocusRing(this)) drawRing();  // in a painter, instead of hasFocus()
//
// Clicks: a press that follows another within the double-click interval and the double-click
// distance but lands on a different control (the first click opened a screen or replaced the
// composer, and the second would hit whatever now lies under the pointer) is dropped with its
// release. A quick click elsewhere is a click of its own and acts. So is input to a screen the
// navigator has already closed dropped.
//
// Keys: Enter or the keypad's Enter on the focused button presses it, once (not while the key
// repeats), and goes no further.
//
// Focus rings: shown only while the keyboard moves the focus. A mouse click hides them; Tab,
// the arrows and the other navigation keys bring them back. Push buttons styled with a ring use
// the selector `[keyboardFocus="true"]`, which this keeps up to date on the focused widget.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace velmoria::ui {

class InputGuard : public QObject {
    Q_OBJECT

  public:
    static void install();
    // True while focus rings are shown (the keyboard moved the focus last).
    static bool keyboardFocus();
    // Gives `widget` the focus as Tab would, ring included (the gallery and tests show rings).
    static void focusByKeyboard(QWidget* widget);
    // Hides the rings as a mouse click does (between gallery pictures and tests).
    static void forgetKeyboard();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit InputGuard(QObject* parent);
    bool dropsPress(QWidget* target, ulong timestamp, QPointF globalPosition);
    bool offered(const QWidget* widget, ulong timestamp) const;
    void setKeyboardFocus(bool next);
    void markFocused(QWidget* widget);

    QPointer<QWidget> lastPressed;
    ulong lastPressTime = 0;
    QPointF lastPressPosition;
    bool hasLastPress = false;
    bool swallowRelease = false;
    bool keyboard = false;
    QPointer<QWidget> marked;
};

// The widget has the focus and the focus ring should show.
bool showsFocusRing(const QWidget* widget);

}  // namespace velmoria::ui
