/*
 * Runs the report tab from a few shared flags (loading, failed, creating, exporting) and the range
 * first to last, which refresh turns into what the widgets show. Showing the screen leads through
 * startAfresh and load to a range, chooseDay changes it, and createReport or exportTable takes a
 * copy of it and ends in a save dialog. Work that finishes later compares the generation or the
 * watcher it began with against the current one, and gives up when the screen has been hidden
 * since. A change to a flag or the range needs a refresh before the user sees it.
 */
#include "app/report/pdf_report_screen.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/models/diary_model.h"
#include "app/models/sleep_window_model.h"
#include "app/report/pdf_create_button.h"
#include "app/report/pdf_date_button.h"
#include "app/report/sleep_csv_service.h"
#include "app/report/sleep_xlsx_service.h"
#include "app/report/table_export.h"
#include "app/ui/background.h"
#include "app/ui/busy_indicator.h"
#include "app/ui/day_watcher.h"
#include "app/ui/dialog.h"
#include "app/ui/focus_ring.h"
#include "app/ui/guard.h"
#include "app/ui/icons.h"
#include "app/ui/measure_text.h"
#include "app/ui/palette.h"
#include "app/ui/saved_file.h"
#include "app/ui/seams.h"
#include "app/ui/style.h"
#include "app/ui/toast.h"
#include "core/diary/clock.h"
#include "core/sleep_window/sleep_window.h"

namespace velmoria {

namespace {

using pdf_detail::accent;
using pdf_detail::formWidth;
using pdf_detail::titleInk;
constexpr quint32 background = ui::palette::pageBackground;
constexpr quint32 countInk = ui::palette::bodyInk;
constexpr quint32 grey = ui::palette::greyInk;
// The room kept around the form.
constexpr int sideMargin = 24;
constexpr int topMargin = 28;

void setFontOf(QWidget* widget, qreal size, int weight, bool italic = false) {
    QFont font = ui::font(size, weight);
    font.setItalic(italic);
    widget->setFont(font);
}

}  // namespace

using pdf_detail::CreateButton;
using pdf_detail::DateButton;

// The load failure's message and its retry button, shown in place of the form.
void PdfReportScreen::makeFailurePanel() {
    failure = new QWidget(this);
    auto* failureColumn = new QVBoxLayout(failure);
    failureColumn->setContentsMargins(0, 0, 0, 0);
    failureColumn->setSpacing(10);
    failureText = new QLabel(failure);
    failureText->setObjectName(QStringLiteral("pdfLoadError"));
    failureText->setAlignment(Qt::AlignCenter);
    failureText->setWordWrap(true);
    setFontOf(failureText, 16, 400);
    ui::setTextColor(failureText, countInk);
    retry = new QPushButton(failure);
    retry->setObjectName(QStringLiteral("pdfRetry"));
    retry->setCursor(Qt::PointingHandCursor);
    retry->setFlat(true);
    setFontOf(retry, 16, 600);
    retry->setStyleSheet(ui::styleSheet(QStringLiteral(
                             "QPushButton { color: @deepGreen; border: none; padding: 8px 18px;"
                             " border-radius: 12px; }"
                             "QPushButton:hover { background: @paleHover; }")) +
                         ui::focusRingRule(QStringLiteral("QPushButton")));
    failureColumn->addWidget(failureText);
    failureColumn->addWidget(retry, 0, Qt::AlignHCenter);
    connect(retry, &QPushButton::clicked, this, [this] { load(); });
}

// Builds the widgets once; later calls alter only their texts, sizes and states. Both models are
// kept as references and have to outlive the screen. loading starts out true, so the form stays
// hidden until the first load ends.
PdfReportScreen::PdfReportScreen(DiaryModel& diary, SleepWindowModel& sleepWindow, QWidget* parent)
    : ui::Screen(parent), diary(diary), sleepWindow(sleepWindow) {
    first = last = Clock::today();
    ui::setBackground(this, background);

    busy = new ui::BusyIndicator(this, 40, ui::color(accent));
    busy->setObjectName(QStringLiteral("pdfLoading"));

    makeFailurePanel();

    form = new QWidget(this);
    form->setObjectName(QStringLiteral("pdfForm"));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    symbol = new QLabel(form);
    symbol->setAlignment(Qt::AlignCenter);
    title = new QLabel(form);
    hint = new QLabel(form);
    countLine = new QLabel(form);
    countLine->setObjectName(QStringLiteral("pdfCount"));
    countHint = new QLabel(form);
    countHint->setObjectName(QStringLiteral("pdfCountHint"));
    shareHint = new QLabel(form);
    for (QLabel* label : {title, hint, countLine, countHint, shareHint}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    ui::setTextColor(title, titleInk);
    ui::setTextColor(hint, grey);
    ui::setTextColor(countLine, countInk);
    ui::setTextColor(countHint, grey);
    ui::setTextColor(shareHint, grey);
    fromButton = new DateButton(form);
    fromButton->setObjectName(QStringLiteral("pdfFromDate"));
    toButton = new DateButton(form);
    toButton->setObjectName(QStringLiteral("pdfToDate"));
    createButton = new CreateButton(form);
    createButton->setObjectName(QStringLiteral("pdfCreate"));
    tableButton = new CreateButton(form, QStringLiteral("table_chart"), false);
    tableButton->setObjectName(QStringLiteral("pdfExportTable"));
    workbookButton = new CreateButton(form, QStringLiteral("grid_on"), false);
    workbookButton->setObjectName(QStringLiteral("pdfExportWorkbook"));
    // The list's type is spelled out because the braces mix labels and two kinds of button, from
    // which no common type is deduced.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             symbol, title, hint, fromButton, toButton, countLine, countHint, createButton,
             tableButton, workbookButton, shareHint}) {
        column->addWidget(widget);
    }
    connect(fromButton, &QAbstractButton::clicked, this, [this] { chooseDay(true); });
    connect(toButton, &QAbstractButton::clicked, this, [this] { chooseDay(false); });
    connect(createButton, &QAbstractButton::clicked, this, [this] { createReport(); });
    connect(tableButton, &QAbstractButton::clicked, this, [this] { exportTable(TableFile::csv); });
    connect(workbookButton, &QAbstractButton::clicked, this,
            [this] { exportTable(TableFile::workbook); });
    setTabOrder(fromButton, toButton);
    setTabOrder(toButton, createButton);
    setTabOrder(createButton, tableButton);
    setTabOrder(tableButton, workbookButton);

    followMidnight();
    // Sets fonts and spacing before retranslate and refresh, because both end in place, which
    // measures the form with them.
    applyScale(1);
    retranslate();
    refresh();
}

// Extends a range whose end was not picked. With 3 to 10 May on the screen, the change to 11 May
// makes it 3 to 11 May, and first stays. A range that ends on another day, or whose report is
// being made, is left alone.
void PdfReportScreen::followMidnight() {
    // After midnight a range that ended on the old today ends on the new one, as the calendar
    // and the charts move on; a day the user picked stays.
    auto* days = new ui::DayWatcher(this);
    connect(days, &ui::DayWatcher::dayChanged, this,
            [this, days, previous = days->day()]() mutable {
                if (!pickedLast && last == previous && !creating) {
                    // Keeps last from falling before first when the new day is an earlier one, as
                    // after a clock set back.
                    last = std::max(days->day(), first);
                    refresh();
                }
                previous = days->day();
            });
}

// Counts finished records only, in whatever order they come. Finished diaries of 3 and 9 March
// with today on the 20th give 3 to 20 March; another finished one dated the 22nd gives 3 to 22
// March.
std::pair<Day, Day> PdfReportScreen::openingRange(const std::vector<StoredRecord>& records,
                                                  Day today) {
    std::optional<Day> earliest;
    std::optional<Day> latest;
    for (const StoredRecord& record : records) {
        if (record.finished) {
            earliest = earliest ? std::min(*earliest, record.day) : record.day;
            latest = latest ? std::max(*latest, record.day) : record.day;
        }
    }
    if (!earliest) {
        return {today, today};
    }
    return {*earliest, std::max(*latest, today)};
}

// Holds first and last within the limits, so the day the picker opens on lies between them. The
// records can lower the first limit, but one dated after today does not raise the last limit by
// itself.
std::pair<Day, Day> PdfReportScreen::pickableRange(const std::vector<StoredRecord>& records,
                                                   Day first, Day last, Day today) {
    using namespace std::chrono;
    Day low = std::min<Day>({year{1900} / 1 / 1, first, last});
    // No day after today, unless the range already reaches further (a record dated ahead).
    Day high = std::max<Day>({today, first, last});
    for (const StoredRecord& record : records) {
        low = std::min(low, record.day);
    }
    return {low, high};
}

// Reads the diary on each call. A read that throws counts as 0, so refresh turns the three save
// buttons off instead of letting the exception escape.
int PdfReportScreen::count() const {
    if (loading || failed) {
        return 0;
    }
    try {
        return diary.records().countCompletedInRange(first, last);
    } catch (const std::exception&) {
        return 0;
    }
}

void PdfReportScreen::retranslate() {
    failureText->setText(ui::text("PDF_LOAD_ERROR"));
    retry->setText(ui::text("PDF_RETRY"));
    title->setText(ui::text("PDF_REPORT"));
    hint->setText(ui::text("PDF_HINT"));
    fromButton->setCaption(ui::text("PDF_FROM"));
    toButton->setCaption(ui::text("PDF_TO"));
    for (DateButton* button : {fromButton, toButton}) {
        button->setAccessibleDescription(ui::text("PDF_DATE_HINT"));
    }
    shareHint->setText(ui::text("PDF_SHARE_HINT"));
    refresh();
    place();
}

void PdfReportScreen::showEvent(QShowEvent* event) {
    ui::Screen::showEvent(event);
    // Spontaneous events come from the window system, such as a window restored after being
    // minimised. They must not restart the load, so only a show made by the program counts;
    // hideEvent draws the same line.
    if (!event->spontaneous()) {
        startAfresh();
    }
}

void PdfReportScreen::hideEvent(QHideEvent* event) {
    ui::Screen::hideEvent(event);
    if (!event->spontaneous()) {
        // Leaving the tab drops what is still on its way.
        ++generation;
        // Callbacks of dropped work return before they reset these flags, so without clearing them
        // here the buttons could stay disabled at the next visit.
        creating = false;
        exporting = false;
        if (watcher != nullptr) {
            // Cuts only the connections to this screen. The watcher's own connection to
            // deleteLater remains, so it is freed when the background work ends.
            watcher->disconnect(this);
            watcher = nullptr;
        }
    }
}

void PdfReportScreen::resizeEvent(QResizeEvent* event) {
    ui::Screen::resizeEvent(event);
    place();
}

void PdfReportScreen::startAfresh() {
    ++generation;
    first = last = Clock::today();
    creating = false;
    load();
}

// Shows the ring first and reads the diary in a later turn of the event loop. When the read
// throws, the range keeps its former days and failed brings up the message with the retry button.
void PdfReportScreen::load() {
    loading = true;
    failed = false;
    refresh();
    // On the next turn, so the ring is drawn and a screen closed meanwhile is skipped.
    QTimer::singleShot(0, this, [this, ticket = generation] {
        if (ticket != generation) {
            return;
        }
        try {
            std::tie(first, last) = openingRange(diary.records().all(), Clock::today());
            // Days the user picked on an earlier visit stay (a language change in the profile
            // sends the user through another tab and back); the rest is taken afresh.
            first = pickedFirst.value_or(first);
            last = pickedLast.value_or(last);
            // A picked day can contradict a stored one, and then the picked day wins. With only To
            // picked as 5 March and the earliest diary on the 10th, first drops to the 5th; with
            // only From picked and later than last, last rises to it. chooseDay keeps two picked
            // days in order.
            if (last < first && pickedFirst && !pickedLast) {
                last = first;
            } else if (last < first) {
                first = last;
            }
        } catch (const std::exception&) {
            failed = true;
        }
        loading = false;
        refresh();
    });
}

void PdfReportScreen::chooseDay(bool from) {
    if (creating || loading) {
        return;
    }
    std::pair<Day, Day> pickable;
    try {
        pickable = pickableRange(diary.records().all(), first, last, Clock::today());
    } catch (const std::exception&) {
        return;
    }
    const Day low = pickable.first;
    const Day high = pickable.second;
    Day initial = from ? first : last;
    ui::DatePicker::pick(
        this, ui::text(from ? "PDF_FROM" : "PDF_TO"), ui::toQDate(initial), ui::toQDate(low),
        ui::toQDate(high),
        ui::guard(this, [this, from, low, high, ticket = generation](std::optional<QDate> picked) {
            if (ticket != generation || !picked || !picked->isValid() || creating) {
                return;
            }
            const Day day = std::clamp(ui::toDay(*picked), low, high);
            // The other end is pulled along when the two would cross: From set to 15 March on a
            // range of 1 to 10 March gives 15 to 15 March.
            if (from) {
                first = day;
                last = std::max(last, day);
                pickedFirst = day;
            } else {
                last = day;
                first = std::min(first, day);
                pickedLast = day;
            }
            // A day moved along with the other one counts as picked too.
            if (pickedFirst && *pickedFirst != first) {
                pickedFirst = first;
            }
            if (pickedLast && *pickedLast != last) {
                pickedLast = last;
            }
            refresh();
        }));
}

// Reads the records on the calling thread and leaves the drawing to the background. creating stays
// true through the drawing and the save dialog, so each way out after it is set has to pass
// through endCreating or hideEvent.
void PdfReportScreen::createReport() {
    if (creating || exporting || loading || failed) {
        return;
    }
    Day from = first;
    Day to = last;
    creating = true;
    refresh();
    std::vector<Json> records;
    std::map<Day, int> late;
    try {
        records = diary.records().completedInRange(from, to);
        late = diary.lateDays(from, to);
    } catch (const std::exception&) {
        message("PDF_ERROR");
        endCreating();
        return;
    }
    if (records.empty()) {
        message("PDF_EMPTY");
        endCreating();
        return;
    }
    watcher = new QFutureWatcher<SleepPdfService::Result>(this);
    auto* running = watcher;
    // Connected before setFuture, because the service can hand back a future that has already
    // finished, and its signal could otherwise be missed.
    connect(running, &QFutureWatcherBase::finished, this, [this, running, from, to] {
        if (watcher != running) {
            return;
        }
        // Cleared before the save dialog opens, so that a later hideEvent does not touch a watcher
        // that is deleting itself.
        watcher = nullptr;
        reportMade(running->result(), from, to);
    });
    // Finished watchers of a dropped report clean up after themselves.
    connect(running, &QFutureWatcherBase::finished, running, &QObject::deleteLater);
    running->setFuture(SleepPdfService::create(
        records, from, to, {sleepWindow.periods(), sleepWindow.rules(), std::move(late)}));
}

// Shows one general message for whatever error the service reports. After the dialog, a result
// that is neither failed nor saved, such as a cancel, ends the report without a message.
void PdfReportScreen::reportMade(const SleepPdfService::Result& result, Day from, Day to) {
    if (!result.error.isEmpty()) {
        message("PDF_ERROR");
        endCreating();
        return;
    }
    ui::FileDialogs::saveBytes(
        this, ui::text("PDF_REPORT"), SleepPdfService::fileName(from, to), QStringLiteral("pdf"),
        result.bytes, ui::guard(this, [this, ticket = generation](const ui::SaveOutcome& outcome) {
            // hideEvent has already reset creating for this report, and a later visit may be
            // making one of its own, which endCreating would cut short.
            if (ticket != generation) {
                return;
            }
            if (outcome.status == ui::SaveOutcome::Status::failed) {
                if (outcome.folderMissing) {
                    QString folder = QFileInfo(outcome.path).absolutePath();
                    ui::Toast::show(this, ui::labeledText(ui::text("FOLDER_MISSING"),
                                                          QDir::toNativeSeparators(folder)));
                } else {
                    message("PDF_ERROR");
                }
            } else if (outcome.status == ui::SaveOutcome::Status::saved) {
                showSaved(outcome.path);
            }
            endCreating();
        }));
}

void PdfReportScreen::showSaved(const QString& path) {
    ui::showSavedFile(this, ui::text("PDF_SAVED_TITLE"), {path});
}

// Makes the same checks as createReport but builds the file at once on the calling thread, with no
// watcher. exporting is raised only after the build, so the early returns have no flag to reset.
void PdfReportScreen::exportTable(TableFile file) {
    if (creating || exporting || loading || failed) {
        return;
    }
    Day from = first;
    Day to = last;
    QByteArray bytes;
    try {
        const std::vector<Json> records = diary.records().completedInRange(from, to);
        if (records.empty()) {
            message("PDF_EMPTY");
            refresh();
            return;
        }
        const std::map<Day, int> late = diary.lateDays(from, to);
        bytes = file == TableFile::csv
                    ? SleepCsvService::build(records, from, to, late)
                    : SleepXlsxService::build(records, from, to, sleepWindow.periods(), late,
                                              sleepWindow.rules());
    } catch (const std::exception&) {
        message("CSV_ERROR");
        refresh();
        return;
    }
    exporting = true;
    refresh();
    TableExport::save(this, bytes,
                      file == TableFile::csv ? QStringLiteral("csv") : QStringLiteral("xlsx"), from,
                      to, ui::guard(this, [this, ticket = generation](const char* outcome) {
                          if (ticket != generation) {
                              return;
                          }
                          exporting = false;
                          if (outcome != nullptr) {
                              message(outcome);
                          }
                          refresh();
                      }));
}

void PdfReportScreen::endCreating() {
    creating = false;
    refresh();
    // The report's records, pages and bytes are gone by now: give their memory back.
    ui::releaseFreedMemory();
}

void PdfReportScreen::message(const char* key) {
    ui::Toast::show(this, ui::text(key));
}

// Derives the whole view from the flags and the range, so an extra call does no harm. loading wins
// over failed, and the form needs both to be false. It ends in place because new texts can wrap
// onto more or fewer lines.
void PdfReportScreen::refresh() {
    busy->setRunning(loading);
    failure->setVisible(!loading && failed);
    form->setVisible(!loading && !failed);
    int entries = loading || failed ? 0 : count();
    fromButton->setDate(ui::dateText(first));
    toButton->setDate(ui::dateText(last));
    fromButton->setEnabled(!creating && !exporting);
    toButton->setEnabled(!creating && !exporting);
    countLine->setText(ui::countText(ui::text("PDF_COUNT"), entries));
    countHint->setText(ui::text(entries > 0 ? "PDF_CONTENT_HINT" : "PDF_EMPTY"));
    createButton->setText(ui::text(creating ? "PDF_CREATING" : "PDF_CREATE_SHARE"));
    createButton->setBusy(creating);
    createButton->setEnabled(entries > 0 && !creating && !exporting);
    tableButton->setText(ui::text("CSV_EXPORT"));
    tableButton->setAccessibleName(tableButton->text());
    tableButton->setEnabled(entries > 0 && !creating && !exporting);
    workbookButton->setText(ui::text("XLSX_EXPORT"));
    workbookButton->setAccessibleName(workbookButton->text());
    workbookButton->setEnabled(entries > 0 && !creating && !exporting);
    place();
}

// Multiplies fixed base sizes and not the current ones, so repeated calls do not add up: the title
// is 24 at a factor of 1 and 18 at 0.75. The form's position is left to place.
void PdfReportScreen::applyScale(qreal factor) {
    scale = factor;
    auto* column = static_cast<QVBoxLayout*>(form->layout());
    column->setSpacing(qRound(12 * factor));
    int symbolSize = qRound(64 * factor);
    symbol->setPixmap(
        ui::Icons::pixmap(QStringLiteral("picture_as_pdf"), symbolSize, ui::color(accent)));
    symbol->setFixedHeight(symbolSize);
    setFontOf(title, 24 * factor, 600);
    setFontOf(hint, 15 * factor, 400);
    setFontOf(countLine, 16 * factor, 600);
    setFontOf(countHint, 14 * factor, 400);
    setFontOf(shareHint, 13 * factor, 400, true);
    fromButton->setScale(factor);
    toButton->setScale(factor);
    createButton->setScale(factor);
    tableButton->setScale(factor);
    workbookButton->setScale(factor);
    // Drops the size the layout has cached, so that place measures the form with the new fonts.
    column->invalidate();
}

// Positions the ring, the failure panel and the form by hand, as the screen has no layout for
// them. It may call applyScale but not refresh, which itself ends here, so the calls cannot run in
// a circle.
void PdfReportScreen::place() {
    QSize area = size();
    QSize ring = busy->sizeHint();
    busy->setGeometry(QRect(
        QPoint((area.width() - ring.width()) / 2, (area.height() - ring.height()) / 2), ring));
    int failureWidth = std::max(0, std::min(area.width() - 2 * sideMargin, formWidth));
    int failureHeight = failure->layout()->totalHeightForWidth(failureWidth);
    failure->setGeometry((area.width() - failureWidth) / 2, (area.height() - failureHeight) / 2,
                         failureWidth, failureHeight);

    // When the form does not fit at full size, everything in it is scaled down evenly.
    int width = std::max(0, std::min(area.width() - 2 * sideMargin, formWidth));
    // Measures at the current scale and divides by it to estimate the height at full size. With
    // 600 of room and a natural height of 800 the wanted scale is 0.75; more room than needed
    // gives 1, and the lowest is 0.4.
    qreal natural = form->layout()->totalHeightForWidth(qRound(width * scale)) / scale;
    qreal room = std::max(1, area.height() - 2 * topMargin);
    qreal wanted = std::clamp(room / natural, 0.4, 1.0);
    // Small differences are ignored, so that rounding in the measurement does not set fonts and
    // icon anew at each resize.
    if (std::abs(wanted - scale) > 0.01) {
        applyScale(wanted);
    }
    int scaledWidth = qRound(width * scale);
    int height = std::min(form->layout()->totalHeightForWidth(scaledWidth),
                          area.height() - qRound(topMargin * scale));
    form->setGeometry((area.width() - scaledWidth) / 2, qRound(topMargin * scale), scaledWidth,
                      height);
}

}  // namespace velmoria
