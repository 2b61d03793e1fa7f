/*
 * Turns a date range of diary records into the bytes of a two-sheet Excel workbook. The records
 * first become two tables of typed cells; each table is then written to a sheet, where the kind of
 * a cell picks both the conversion of its value and its format. The library writes to a file, so
 * the workbook is built in a temporary folder, closed, and read back into memory. Library errors
 * and file failures all surface as one StateError.
 */
#include "app/report/sleep_xlsx_service.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <memory>

#include "app/report/diary_table.h"
#include "app/report/sleep_pdf_service.h"
#include "app/ui/style.h"
#include "core/localization/app_language.h"

namespace velmoria {

namespace {

// Widths in characters: the date and clock columns narrow, the texts wide.
constexpr double narrowColumn = 11;
constexpr double textColumn = 36;

// Every library call whose error code matters goes through here, so a failed cell stops the export
// instead of leaving a gap in the sheet.
void check(lxw_error error) {
    if (error != LXW_NO_ERROR) {
        throw StateError("Cannot write the workbook");
    }
}

// The formats of one workbook, one per kind of cell and number of decimals.
struct Formats {
    // The workbook owns these formats and frees them when it closes, so none of the pointers may
    // be used after that.
    lxw_format* heading = nullptr;
    lxw_format* text = nullptr;
    lxw_format* date = nullptr;
    lxw_format* clock = nullptr;
    std::array<lxw_format*, 2> number{};   // 0 and 1 decimals
    std::array<lxw_format*, 2> percent{};  // 0 and 1 decimals

    explicit Formats(lxw_workbook* book) {
        auto add = [book](const char* numberFormat) {
            lxw_format* format = workbook_add_format(book);
            if (numberFormat != nullptr) {
                format_set_num_format(format, numberFormat);
            }
            format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
            return format;
        };
        heading = add(nullptr);
        format_set_bold(heading);
        format_set_text_wrap(heading);
        format_set_bottom(heading, LXW_BORDER_THIN);
        text = add(nullptr);
        format_set_text_wrap(text);
        date = add("yyyy-mm-dd");
        clock = add("hh:mm");
        number = {add("0"), add("0.0")};
        percent = {add("0%"), add("0.0%")};
    }
};

// Cuts by UTF-16 units and leaves one for the ellipsis: a text of 40000 units becomes 32766 plus
// "…", exactly 32767. If the cut falls inside a surrogate pair, the stray half is dropped as well,
// since it would not convert to valid UTF-8.
std::string cellText(const QString& text) {
    if (text.size() <= SleepXlsxService::maximumText) {
        return ui::stdstr(text);
    }
    QString cut = text.left(SleepXlsxService::maximumText - 1);
    if (cut.back().isHighSurrogate()) {
        cut.chop(1);
    }
    return ui::stdstr(cut + QStringLiteral("\u2026"));
}

void writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const TableCell& cell,
               const Formats& formats) {
    // Any positive number of decimals selects the one-decimal format. This only affects display;
    // the cell keeps the full value.
    const size_t decimals = cell.decimals > 0 ? 1 : 0;
    switch (cell.kind) {
        case TableCell::Kind::text:
            check(worksheet_write_string(sheet, row, column, cellText(cell.text).c_str(),
                                         formats.text));
            return;
        case TableCell::Kind::date: {
            // The time fields stay zero, so the cell holds a whole day number and sorts and
            // compares as a plain date.
            lxw_datetime day{static_cast<int>(cell.day.year()),
                             static_cast<int>(static_cast<unsigned>(cell.day.month())),
                             static_cast<int>(static_cast<unsigned>(cell.day.day())),
                             0,
                             0,
                             0};
            check(worksheet_write_datetime(sheet, row, column, &day, formats.date));
            return;
        }
        case TableCell::Kind::clock:
            // Excel stores a time as a fraction of a day, so minutes are divided by 1440: 390
            // becomes about 0.271 and shows as 06:30.
            check(worksheet_write_number(sheet, row, column, cell.number / 1440.0, formats.clock));
            return;
        case TableCell::Kind::number:
            check(worksheet_write_number(sheet, row, column, cell.number,
                                         formats.number.at(decimals)));
            return;
        case TableCell::Kind::percent:
            // The percent format multiplies by 100 for display, so 85 has to be stored as 0.85 to
            // show as 85%.
            check(worksheet_write_number(sheet, row, column, cell.number / 100.0,
                                         formats.percent.at(decimals)));
            return;
        case TableCell::Kind::empty:
            // Nothing is written, so the cell is truly blank and not a zero or an empty text.
            break;
    }
}

// One sheet: the headings on a row that stays in view, then the rows; text columns wide.
void writeSheet(lxw_workbook* book, const QString& name, const DiaryTable& table,
                const Formats& formats) {
    // Excel allows at most 31 characters in a sheet name, and the library refuses a longer one by
    // returning null.
    lxw_worksheet* sheet = workbook_add_worksheet(book, ui::stdstr(name.left(31)).c_str());
    if (sheet == nullptr) {
        throw StateError("Cannot write the workbook");
    }
    if (AppLanguageManager::isHebrew()) {
        worksheet_right_to_left(sheet);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    for (lxw_col_t column = 0; column < static_cast<lxw_col_t>(table.headings.size()); ++column) {
        check(worksheet_write_string(sheet, 0, column, cellText(table.headings[column]).c_str(),
                                     formats.heading));
        // One text of more than 12 characters in any row makes the whole column wide. The size
        // check comes first because a row may be shorter than the headings.
        bool words = false;
        for (const std::vector<TableCell>& row : table.rows) {
            words = words || (column < row.size() && row[column].kind == TableCell::Kind::text &&
                              row[column].text.size() > 12);
        }
        check(worksheet_set_column(sheet, column, column, words ? textColumn : narrowColumn,
                                   nullptr));
    }
    // Row 0 holds the headings, so the data starts at row 1.
    lxw_row_t line = 1;
    for (const std::vector<TableCell>& row : table.rows) {
        for (lxw_col_t column = 0; column < static_cast<lxw_col_t>(row.size()); ++column) {
            writeCell(sheet, line, column, row[column], formats);
        }
        ++line;
    }
}

}  // namespace

QByteArray SleepXlsxService::build(const std::vector<Json>& records, Day first, Day last,
                                   const std::vector<SleepWindowPeriod>& windows,
                                   const std::map<Day, int>& lateDays,
                                   const std::vector<TitrationRule>& rules) {
    // Both tables are built before any file exists, so an error in the range or the records leaves
    // nothing to clean up.
    const DiaryTable days = DiaryTable::days(records, first, last, lateDays);
    const DiaryTable weeks = DiaryTable::weeks(records, first, last, windows, rules);

    // The library writes a file; it is read back and removed, and the save dialog writes the
    // bytes where the user chose, as it does for the other exports.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        throw StateError("Cannot write the workbook");
    }
    const std::string path = QDir::toNativeSeparators(folder.filePath(QStringLiteral("t.xlsx")))
                                 .toLocal8Bit()
                                 .toStdString();
    std::string temporary = QDir::toNativeSeparators(folder.path()).toLocal8Bit().toStdString();
    lxw_workbook_options options{};
    // The library's own temporary files go into the same folder and disappear with it.
    options.tmpdir = temporary.data();
    // If a later step throws, the deleter still closes the workbook and frees it. The folder is
    // declared earlier and so is destroyed later, after the library has let go of its file.
    std::unique_ptr<lxw_workbook, void (*)(lxw_workbook*)> book(
        workbook_new_opt(path.c_str(), &options), [](lxw_workbook* open) {
            if (open != nullptr) {
                workbook_close(open);
            }
        });
    if (!book) {
        throw StateError("Cannot write the workbook");
    }
    const Formats formats(book.get());
    std::string title =
        ui::stdstr(ui::text("APP_NAME") + QStringLiteral(" \u2014 ") + ui::text("CSV_TITLE"));
    lxw_doc_properties properties{};
    properties.title = title.data();
    check(workbook_set_properties(book.get(), &properties));
    writeSheet(book.get(), ui::text("DIARY"), days, formats);
    writeSheet(book.get(), ui::text("SUMMARY_TITLE"), weeks, formats);
    // Closing is what actually writes the file, so its result must be checked before reading. It
    // also frees the workbook whether or not it succeeds; release() keeps the deleter from closing
    // it a second time.
    const lxw_error closed = workbook_close(book.release());
    check(closed);
    // Declared after the folder, so the file is closed before the folder is removed, which Windows
    // requires.
    QFile written(folder.filePath(QStringLiteral("t.xlsx")));
    if (!written.open(QIODevice::ReadOnly)) {
        throw StateError("Cannot write the workbook");
    }
    QByteArray bytes = written.readAll();
    // readAll() returns an empty array on a read error too, and a real workbook is never empty.
    if (bytes.isEmpty()) {
        throw StateError("Cannot write the workbook");
    }
    return bytes;
}

QString SleepXlsxService::fileName(Day first, Day last) {
    return SleepPdfService::fileName(first, last, QStringLiteral("xlsx"));
}

}  // namespace velmoria
