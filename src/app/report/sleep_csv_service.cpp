/*
 * Turns the rows of a DiaryTable into CSV bytes. build sends the headings and then each row
 * through appendLine, which passes text cells to field for quoting and writes the other cells
 * bare. field asks looksLikeFormula whether the text needs an apostrophe in front. No state is
 * kept between calls.
 */
#include "app/report/sleep_csv_service.h"

#include <QStringList>

#include "app/report/diary_table.h"
#include "app/report/sleep_pdf_service.h"

namespace velmoria {

namespace {

void appendLine(QString& out, const std::vector<TableCell>& cells) {
    for (size_t index = 0; index < cells.size(); ++index) {
        if (index > 0) {
            out += QLatin1Char(',');
        }
        const TableCell& cell = cells[index];
        out +=
            cell.kind == TableCell::Kind::text ? SleepCsvService::field(cell.text) : cell.written();
    }
    out += QStringLiteral("\r\n");
}

}  // namespace

QByteArray SleepCsvService::build(const std::vector<Json>& records, Day first, Day last,
                                  const std::map<Day, int>& lateDays) {
    const DiaryTable table = DiaryTable::days(records, first, last, lateDays);
    QString out;
    std::vector<TableCell> headings;
    for (const QString& heading : table.headings) {
        // Headings become text cells, so they are quoted by the same path as the rows.
        headings.push_back(TableCell::ofText(heading));
    }
    appendLine(out, headings);
    for (const std::vector<TableCell>& row : table.rows) {
        appendLine(out, row);
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

QString SleepCsvService::fileName(Day first, Day last) {
    return SleepPdfService::fileName(first, last, QStringLiteral("csv"));
}

bool SleepCsvService::looksLikeFormula(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    const QChar lead = text.front();
    if (lead == u'=' || lead == u'@' || lead == u'\t' || lead == u'\r' || lead == u'\n') {
        return true;
    }
    if (lead != u'+' && lead != u'-') {
        return false;
    }
    // "-2 coffees" or "+1 walk" is no formula that computes anything; a sign followed by an
    // operator, a bracket, a reference or a call ("-1+cmd|' /C calc'!A0", "+SUM(A1)") is.
    static const QString formulaSigns = QStringLiteral("=+-*/^&<>()|!");
    // Starts after the leading sign, which is itself in the set: "-2" finds nothing, while "-2*3"
    // stops at the star.
    for (qsizetype at = 1; at < text.size(); ++at) {
        if (formulaSigns.contains(text[at])) {
            return true;
        }
    }
    return false;
}

// The apostrophe goes inside the quotes, so =1+1 is written as "'=1+1". Quotes in the text are
// doubled before the outer pair is added, which keeps that pair single.
QString SleepCsvService::field(const QString& text) {
    QString cell = text;
    if (looksLikeFormula(cell)) {
        cell.prepend(QLatin1Char('\''));
    }
    cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

}  // namespace velmoria
