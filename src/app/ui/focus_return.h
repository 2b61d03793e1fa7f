#pragma once

// Where the keyboard focus goes back to once something that took it has gone: an in-frame
// dialog, a file dialog, a screen pushed over the one below.
//
//   ui::FocusReturn back(owner);   // when it opens: remembers the control that has the focus
//   ...
//   back.restore();                // when it has closed
//
// The focus returns to that control; when it is gone, hidden or disabled by then, to the first
// usable control that followed it in its screen's tab order, and failing that to the screen's
// first control. The ring shows again if the keyboard had moved the focus.

#include <QPointer>
#include <QWidget>
#include <vector>

#include "app/ui/screen.h"

namespace velmoria::ui {

class FocusReturn {
  public:
    FocusReturn() = default;
    // `near`: a widget in the window and screen the focus belongs to (the dialog's owner).
    explicit FocusReturn(QWidget* near);

    void restore() const;
    // The control the focus was on when this was made, while it exists.
    QWidget* control() const { return opener; }

  private:
    Screen* screen() const;

    QPointer<QWidget> opener;
    std::vector<QPointer<QWidget>> following;
    QPointer<Screen> openerScreen;
    QPointer<QWidget> area;  // the screen area, whose top screen takes over when that one is gone
};

}  // namespace velmoria::ui
