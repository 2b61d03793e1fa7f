#pragma once

// Transient messages at the bottom of the screen area.
//
//   ui::Toast::show(this, ui::text("BACKUP_IMPORT_ERROR") + ": " + why);
//
// A new message replaces the one shown; each stays for a few seconds and lets clicks through.
// Tests read ui::Toast::currentText() (empty when none is shown).

#include <QString>

class QWidget;

namespace velmoria::ui {

class Toast {
  public:
    static constexpr int defaultMilliseconds = 3500;

    static void show(QWidget* anyWidgetInFrame, const QString& text,
                     int milliseconds = defaultMilliseconds);
    static QString currentText();
    static void hide();
};

}  // namespace velmoria::ui
