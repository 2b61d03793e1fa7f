#pragma once

// Applying a look (ui/palette.h) to the whole program at once, and keeping in step what a
// widget was given once.
//
//   ui::setLook(ui::Look::dark);                   // every window repaints in the dark look
//   ui::setPaletteColour(view, QPalette::Highlight, ui::palette::paleSelected);
//   ui::onLookChange(label, [label] { label->setPixmap(...); });   // redone after each change
//
// Painters resolve names at paint time and need nothing; style sheets made by ui::styleSheet()
// and colours given through setPaletteColour(), setTextColor() and setBackground() are resolved
// anew on a change. Qt's own widgets and dialogs take the look's QPalette.

#include <QObject>
#include <QPalette>
#include <functional>

#include "app/ui/palette.h"

class QWidget;

namespace velmoria::ui {

// Makes `look` the look of every window, at once, keeping everything on screen as it is.
void setLook(Look look);

// `role` of `widget`'s palette in `colour`, in every look.
void setPaletteColour(QWidget* widget, QPalette::ColorRole role, Colour colour);

// Runs `redo` after each change of look, as long as `context` lives.
void onLookChange(QObject* context, std::function<void()> redo);

// The palette of Qt's own widgets and dialogs in `look`; the light look keeps the style's own.
QPalette qtPalette(Look look);

class DesktopLook;

// The look of the appearance stored in AppSettings, "Like the system" taking `desktop`'s and
// following its changes (kept; the program's start-up gives the platform's, ui/desktop_look.h).
void followAppearance(DesktopLook* desktop);
// Applies the stored appearance again, after the profile changed it.
void applyAppearance();

// Where the look is kept; ui::setLook() is the way to change it.
void setCurrentLook(Look look);

// Carries a change of look to everything that asked through onLookChange().
class LookNotifier : public QObject {
    Q_OBJECT

  public:
    static LookNotifier& instance();

  signals:
    void changed();
};

}  // namespace velmoria::ui
