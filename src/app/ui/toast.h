#pragma once

// Transient messages at the bottom of the screen area.
//
//   ui::Toast::show(this, ui::labeledText(ui::text("BACKUP_IMPORT_ERROR"), why));
//
// A new message replaces the one shown; each stays for a few seconds and lets clicks through.
// It never covers a panel marked with keepClear (an answer field the message is about): it
// rises above it. A screen reader hears each message as an alert when it appears.
// Tests read ui::Toast::currentText() (empty when none is shown).

#include <QString>

class QWidget;

namespace velmoria::ui {

class Toast {
  public:
    static constexpr int defaultMilliseconds = 3500;

    static void show(QWidget* anyWidgetInFrame, const QString& text,
                     int milliseconds = defaultMilliseconds);
    // A message about `screen` alone (a hint about its controls): it goes as soon as `screen`
    // is hidden, when another screen or tab takes its place.
    static void showWhileShown(QWidget* screen, const QString& text,
                               int milliseconds = defaultMilliseconds);
    static QString currentText();
    static void hide();
    // Messages are placed above `panel` whenever it is shown at the bottom of the screen area.
    static void keepClear(QWidget* panel);
    // The message shown, for tests; nullptr when none is shown.
    static QWidget* currentWidget();
};

}  // namespace velmoria::ui
