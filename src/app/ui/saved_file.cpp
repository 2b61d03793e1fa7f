/*
 * Shows the written files in a dialog, turns the chosen button's index into a folder or file URL
 * for UrlOpener, and raises a toast if the opening is refused.
 */
#include "app/ui/saved_file.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "app/ui/dialog.h"
#include "app/ui/guard.h"
#include "app/ui/seams.h"
#include "app/ui/style.h"
#include "app/ui/toast.h"

namespace velmoria::ui {

void showSavedFile(QWidget* owner, const QString& title, const QStringList& paths) {
    if (paths.isEmpty()) {
        return;
    }
    QStringList shown;
    for (const QString& path : paths) {
        shown << QDir::toNativeSeparators(path);
    }
    DialogOptions options;
    options.title = title;
    options.text = shown.join(QLatin1Char('\n'));
    options.textIsPath = true;
    // The positions are the choices read in the callback: 0 closes, 1 opens the folder, and 2 is
    // there for a single path only.
    options.buttons = {text("CLOSE"), text("OPEN_FOLDER")};
    if (paths.size() == 1) {
        options.buttons << text("OPEN");
    }
    options.highlighted = 1;
    // The callback copies this string, since the caller's list may be gone by the time it runs.
    // With several paths, the folder opened is the first one's.
    const QString& file = paths.front();
    Dialog::open(
        owner, options, guard(owner, [owner, file](std::optional<int> choice) {
            // An empty choice equals neither number, so it ends here as Close does.
            if (choice != 1 && choice != 2) {
                return;
            }
            const bool folder = choice == 1;
            const QUrl target = QUrl::fromLocalFile(folder ? QFileInfo(file).absolutePath() : file);
            UrlOpener::open(
                owner, target, guard(owner, [owner, folder](bool opened) {
                    if (!opened) {
                        Toast::show(owner, text(folder ? "FOLDER_OPEN_ERROR" : "FILE_OPEN_ERROR"));
                    }
                }));
        }));
}

}  // namespace velmoria::ui
