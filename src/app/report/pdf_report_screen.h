#pragma once

// The PDF tab: choose a date range, see how many completed diaries it holds, and save the report
// of that range, or its diaries as a table (CSV or an Excel workbook), through the save dialog.
//
//   auto* pdf = new PdfReportScreen(diary, sleepWindow, this);   // reads the diary each time it is
//   shown
//
// Showing the screen starts afresh (today to today, then the range of the stored diaries), but a
// day the user picked stays; hiding it drops whatever is still loading or being made. After
// midnight a range that ended on the old today ends on the new one. The form never scrolls: on a
// short screen it is scaled down evenly.
//
// Object names for tests: "pdfLoading", "pdfLoadError", "pdfRetry", "pdfForm", "pdfFromDate",
// "pdfToDate", "pdfCount", "pdfCountHint", "pdfCreate", "pdfCreateBusy", "pdfExportTable".

#include <QFutureWatcher>
#include <optional>
#include <utility>
#include <vector>

#include "app/report/sleep_pdf_service.h"
#include "app/ui/screen.h"
#include "core/json.h"
#include "core/storage/diary_records.h"

class QLabel;
class QPushButton;

namespace velmoria {

class DiaryModel;
class SleepWindowModel;

namespace ui {
class BusyIndicator;
}

namespace pdf_detail {
class DateButton;
class CreateButton;
}  // namespace pdf_detail

class PdfReportScreen : public ui::Screen {
    Q_OBJECT

  public:
    PdfReportScreen(DiaryModel& diary, SleepWindowModel& sleepWindow, QWidget* parent = nullptr);

    // The range the screen opens with: from the earliest finished diary (today without one) to
    // today, or to the latest finished diary when that lies after today.
    static std::pair<Day, Day> openingRange(const std::vector<StoredRecord>& records, Day today);
    // What the date picker offers: 1 January 1900 (or the earliest record, finished or not) to
    // today, widened to hold the range.
    static std::pair<Day, Day> pickableRange(const std::vector<StoredRecord>& records, Day first,
                                             Day last, Day today);

    // Completed diaries of the range in the diary.
    int count() const;
    bool isLoading() const { return loading; }
    bool loadFailed() const { return failed; }
    bool isCreating() const { return creating; }
    // The form's scale: 1, or less when the height is short.
    qreal formScale() const { return scale; }

  protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void followMidnight();
    void startAfresh();
    void load();
    void chooseDay(bool from);
    void createReport();
    // Saves the range's diaries as a table through the save dialog: a CSV file, or a workbook.
    enum class TableFile { csv, workbook };
    void exportTable(TableFile file);
    void makeFailurePanel();
    void reportMade(const SleepPdfService::Result& result, Day from, Day to);
    void endCreating();
    // Names the saved file and offers to open it.
    void showSaved(const QString& path);
    void message(const char* key);
    void refresh();
    void place();
    void applyScale(qreal factor);

    DiaryModel& diary;
    SleepWindowModel& sleepWindow;
    Day first;
    Day last;
    // The days the user picked, kept while the program runs; the others start afresh.
    std::optional<Day> pickedFirst;
    std::optional<Day> pickedLast;
    bool loading = true;
    bool failed = false;
    bool creating = false;
    // The table's save dialog is open.
    bool exporting = false;
    qreal scale = 1;
    // Raised whenever the screen is hidden or starts afresh: work begun before is dropped.
    int generation = 0;

    ui::BusyIndicator* busy;
    QWidget* failure;
    QLabel* failureText;
    QPushButton* retry;
    QWidget* form;
    QLabel* symbol;
    QLabel* title;
    QLabel* hint;
    pdf_detail::DateButton* fromButton;
    pdf_detail::DateButton* toButton;
    QLabel* countLine;
    QLabel* countHint;
    pdf_detail::CreateButton* createButton;
    pdf_detail::CreateButton* tableButton;
    pdf_detail::CreateButton* workbookButton;
    QLabel* shareHint;
    QFutureWatcher<SleepPdfService::Result>* watcher = nullptr;
};

}  // namespace velmoria
