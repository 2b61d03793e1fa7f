/*
 * Passes finished table bytes to the save dialog and reports the outcome through a single
 * callback.
 */
#include "app/report/table_export.h"

#include <utility>

#include "app/report/sleep_pdf_service.h"
#include "app/ui/saved_file.h"
#include "app/ui/seams.h"
#include "app/ui/style.h"

namespace velmoria {

// `done` receives a text key on failure and null otherwise, so null covers a cancelled dialog as
// well as a saved file. `owner` is captured as a plain pointer and must still exist when the
// outcome arrives.
void TableExport::save(QWidget* owner, const QByteArray& bytes, const QString& extension, Day first,
                       Day last, std::function<void(const char* message)> done) {
    ui::FileDialogs::saveBytes(
        owner, ui::text("CSV_TITLE"), SleepPdfService::fileName(first, last, extension), extension,
        bytes, [owner, done = std::move(done)](const ui::SaveOutcome& outcome) {
            if (outcome.status == ui::SaveOutcome::Status::saved) {
                // Told as every written file is, with its path.
                ui::showSavedFile(owner, ui::text("CSV_SAVED"), {outcome.path});
                done(nullptr);
            } else if (outcome.status == ui::SaveOutcome::Status::failed) {
                done("CSV_ERROR");
            } else {
                done(nullptr);
            }
        });
}

}  // namespace velmoria
