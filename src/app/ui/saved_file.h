#pragma once

// The one confirmation of a file the program wrote (a report, a table, a backup): a dialog
// titled with what was saved, the file's path, and buttons to open the folder that holds it and,
// for a single file, the file itself.
//
//   ui::showSavedFile(this, ui::text("PDF_SAVED_TITLE"), {path});
//
// Tests: ui::Dialog::current()->title(), ->text() (the paths, one a line), ->clickButton(1)
// (the folder, through ui::UrlOpener).

#include <QString>
#include <QStringList>

class QWidget;

namespace velmoria::ui {

void showSavedFile(QWidget* owner, const QString& title, const QStringList& paths);

}  // namespace velmoria::ui
