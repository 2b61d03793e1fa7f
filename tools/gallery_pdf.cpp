// Gallery states of the PDF tab: the form over the sample diary, a range without diaries, the
// date picker, a short window that scales the form down, creating, and the load failure; and the
// focus ring on a date.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "app/report/pdf_report_screen.h"
#include "app/sleep_diary_app.h"
#include "app/ui/input_guard.h"
#include "app/ui/navigator.h"
#include "app/ui/seams.h"
#include "breakable_store.h"
#include "core/storage/app_settings.h"
#include "event_loop.h"
#include "gallery.h"

namespace velmoria {
namespace {

// The report screen on the window's diary, or on `diary`.
PdfReportScreen* report(SleepDiaryApp& app, DiaryModel* diary = nullptr) {
    auto* screen = new PdfReportScreen(diary != nullptr ? *diary : app.models().diary,
                                       app.models().sleepWindow);
    app.navigator()->push(screen);
    testing::waitUntil([screen] { return !screen->isLoading(); });
    return screen;
}

void press(PdfReportScreen* screen, const char* name) {
    screen->findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
}

const GalleryRegistration pdfStates({
    {"pdf", galleryPhoneSize(), [](SleepDiaryApp& app) { report(app); }},
    {"pdf-empty", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         PdfReportScreen* screen = report(app);
         ui::DatePicker::setNextAnswer(QDate(2031, 1, 15));
         press(screen, "pdfFromDate");
         testing::processEvents(20);
     }},
    {"focus-report-date", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         ui::InputGuard::focusByKeyboard(
             report(app)->findChild<QWidget*>(QStringLiteral("pdfFromDate")));
     }},
    {"pdf-date-picker", galleryPhoneSize(),
     [](SleepDiaryApp& app) { press(report(app), "pdfToDate"); }},
    {"pdf-short", QSize(galleryPhoneSize().width(), 470), [](SleepDiaryApp& app) { report(app); }},
    // The report of the sample weeks takes long enough to catch the busy button; the save is
    // answered as cancelled.
    {"pdf-creating", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         PdfReportScreen* screen = report(app);
         ui::FileDialogs::setNextFileName(QString());
         press(screen, "pdfCreate");
     }},
    // Saved into a folder of the gallery's temporary home, named in the message.
    {"pdf-saved", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         PdfReportScreen* screen = report(app);
         QString path = QDir::temp().filePath(
             QStringLiteral("velmoria-gallery-%1.pdf").arg(QCoreApplication::applicationPid()));
         ui::FileDialogs::setNextFileName(path);
         press(screen, "pdfCreate");
         testing::waitUntil([screen] { return !screen->isCreating(); }, 30000);
         QFile::remove(path);
     }},
    {"pdf-load-error", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         // A store that cannot be reached: the records cannot be loaded.
         static testing::BreakableStore broken(AppSettings::store());
         broken.setBroken(true);
         // Goes with the window, after the screen that uses it.
         report(app, new DiaryModel(broken, &app));
     }},
});

}  // namespace
}  // namespace velmoria
