/*
 * Builds the PDF report in two stages. plan runs on the calling thread, where it picks the
 * finished records, fetches the translated texts and lays down the sections: weekly summary,
 * pattern pages, charts, then one section for each diary. render then puts the chart blocks into
 * the section that plan remembered and draws the document. create runs render in the background
 * and reports failures in its Result, while build does both stages at once and lets exceptions
 * through.
 */
#include "app/report/sleep_pdf_service.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <array>
#include <chrono>
#include <memory>

#include "app/report/pdf_layout.h"
#include "app/report/week_summary_table.h"
#include "app/sleep_window/sleep_window_texts.h"
#include "app/ui/assets.h"
#include "app/ui/background.h"
#include "app/ui/measure_text.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"
#include "app/widgets/sleep_chart_painter.h"
#include "app/widgets/sleep_pattern_painter.h"
#include "core/charts/sleep_chart_series.h"
#include "core/charts/sleep_pattern.h"
#include "core/charts/sleep_week_summary.h"
#include "core/diary/diary_catalog.h"
#include "core/diary/night_checks.h"
#include "core/diary/questions.h"
#include "core/diary/record_fields.h"
#include "core/diary/record_view.h"
#include "core/diary/sleep_timing.h"
#include "core/localization/app_language.h"
#include "core/storage/sleep_diary_store.h"

namespace velmoria {

namespace {

// The document's colours.
const QColor accent = QColor::fromRgba(ui::palette::green);
const QColor textColor = QColor::fromRgba(ui::palette::bodyInk);
const QColor muted = QColor::fromRgba(ui::palette::report::muted);
const QColor lineColor = QColor::fromRgba(ui::palette::report::line);
const QColor dateBoxColor = QColor::fromRgba(ui::palette::report::dateBox);
const QColor chartTitleColor = QColor::fromRgba(ui::palette::report::chartTitle);
const QColor averageColor = QColor::fromRgba(ui::palette::report::average);

// The chart's paint area.
constexpr qreal chartWidth = 480;
// The box that replaces a chart without values has this height too, so both kinds of block take
// the same room.
constexpr qreal chartHeight = 185;
// A chart block or a question moves to the next page unless this much remains.
constexpr qreal chartBreak = 285;
constexpr qreal questionBreak = 65;
// A pattern page: the painter's margins and this much for each night.
constexpr qreal patternRowHeight = 34;

const QString dash = QStringLiteral("\u2014");
const QString rangeDash = QStringLiteral(" \u2014 ");

// Keeps a number group such as "3 / 12" in left-to-right order inside right-to-left text.
QString leftToRight(const QString& text) {
    // Wraps the text in Unicode's left-to-right isolate and pop directional isolate, so the text
    // around it cannot reorder the numbers.
    return QChar(0x2066) + text + QChar(0x2069);
}

PdfTextStyle style(qreal size, QColor color, bool bold = false) {
    PdfTextStyle result;
    result.size = size;
    result.color = color;
    result.bold = bold;
    return result;
}

// Used for dates, date ranges and page numbers, so that a range keeps its first day on the left on
// a right-to-left page as well.
PdfTextStyle ltr(PdfTextStyle base) {
    base.direction = Qt::LeftToRight;
    return base;
}

struct ReportFonts {
    QString regular;
    QString bold;
};

// Reads both fonts from the assets every time, so a missing or broken file fails the report;
// each distinct font is registered only once per run.
ReportFonts loadFonts() {
    // Maps an asset's name to the family name it was registered under. The map has no lock, which
    // is one reason to keep plan, its only way in, out of the background work.
    static QHash<QString, QString> registered;
    auto load = [](const char* asset) {
        QString name = QString::fromLatin1(asset);
        QFile file(ui::assetPath(name));
        QByteArray data;
        if (file.open(QIODevice::ReadOnly)) {
            data = file.readAll();
        }
        // The size given here serves only to construct the font for the validity test; the
        // report's styles set their own sizes.
        if (data.isEmpty() || !QRawFont(data, 12).isValid()) {
            throw StateError("Cannot load font " + name.toStdString());
        }
        if (!registered.contains(name)) {
            int id = QFontDatabase::addApplicationFontFromData(data);
            QStringList families = QFontDatabase::applicationFontFamilies(id);
            // No family comes back when the registration was refused, and nothing is stored then,
            // so the next report tries again.
            if (families.isEmpty()) {
                throw StateError("Cannot load font " + name.toStdString());
            }
            registered.insert(name, families.front());
        }
        return registered.value(name);
    };
    return {load("assets/fonts/DejaVuSans.ttf"), load("assets/fonts/DejaVuSans-Bold.ttf")};
}

// The heading of an answer.
QString question(Question asked) {
    return ui::text(questionInfo(asked).reportKey);
}

bool legacyRecord(const Json& record) {
    return schemaVersionOf(record) < 3;
}

// An old record whose clock time of getting up does not read keeps that clock question.
QString questionForRecord(const Json& record, Question asked, const SleepTiming& timing) {
    // Tests the same condition as answer, the other way round: an old record shows either the
    // delay under the usual heading or its stored clock time under this one. Changing one test
    // alone would put a value under the wrong heading.
    if (asked == Question::riseDelay && legacyRecord(record) && !timing.riseDelay) {
        return ui::text("REPORT_RISE_CLOCK");
    }
    return question(asked);
}

// Every chosen emotion with its intensity, one per line, or nothing when the record holds none.
std::optional<QString> emotions(const Json& record) {
    auto found = record.find("emotions");
    if (found == record.end() || !found->is_object() || found->empty()) {
        return std::nullopt;
    }
    QStringList items;
    for (const auto& [id, intensity] : found->items()) {
        QString label = ui::qstr(DiaryCatalog::emotionLabel(id));
        // A line break separates one emotion from the next, so a break inside a label would look
        // like another emotion.
        label.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        items << ui::labeledText(label, ui::percentText(ui::qstr(jsonText(intensity))));
    }
    return items.join(QLatin1Char('\n'));
}

// Gives the dash whenever there is nothing to print: no answers object, no value, or only blanks.
// A record without chosen emotions falls through to its stored answer. For an old record the delay
// worked out by SleepTiming takes the place of the stored answer.
QString answer(const Json& record, Question asked, const SleepTiming& timing) {
    if (asked == Question::emotions) {
        if (auto chosen = emotions(record)) {
            return *chosen;
        }
    }
    auto answers = record.find("answers");
    if (answers == record.end() || !answers->is_object()) {
        return dash;
    }
    if (asked == Question::riseDelay && legacyRecord(record) && timing.riseDelay) {
        return QString::number(*timing.riseDelay);
    }
    QString text = ui::qstr(RecordView::answer(record, asked).value_or(std::string())).trimmed();
    return text.isEmpty() ? dash : text;
}

// The chart block's texts, gathered on the caller's thread; the chart is drawn later.
struct ChartBlock {
    QString title;
    QString dates;
    QString noData;
    QString average;
    QString entries;
    // Made here, so that its numbers are written in the caller's language.
    std::optional<SleepChartPainter> painter;
    // When false, graph prints noData in a box and leaves the painter unused.
    bool hasValues = false;
};

// Everything the worker needs: the document without the chart blocks, and their texts.
struct ReportPlan {
    PdfDocument document;
    // An index, not a pointer, because more sections are added after the charts and growing the
    // list may move them.
    size_t chartSection = 0;
    std::vector<ChartBlock> charts;
};

std::vector<PdfItem> header(const QString& subtitle, const QString& range) {
    return {
        PdfItem::label(ui::text("APP_NAME"), style(25, accent, true)),
        PdfItem::gap(3),
        PdfItem::label(subtitle, style(14, textColor)),
        PdfItem::gap(4),
        PdfItem::label(range, ltr(style(11, muted))),
        PdfItem::gap(8),
        PdfItem::bar(2, accent),
        PdfItem::gap(9),
    };
}

// Sections store this function and not its result, since the page number and the total are known
// only once the pages are laid out. It uses numbers alone, so it needs no translation when it is
// called later.
std::vector<PdfItem> footer(int page, int total) {
    PdfTextStyle number = ltr(style(9, muted));
    number.align = PdfAlign::center;
    return {
        PdfItem::gap(8),
        PdfItem::divider(0.8, lineColor),
        PdfItem::label(QString::number(page) + QStringLiteral(" / ") + QString::number(total),
                       number),
    };
}

// "Entered 3 days later", "Answers add up to more than the night": what a therapist should know
// before trusting the night.
QStringList nightFlags(const Json& record, std::optional<int> lateBy) {
    QStringList flags;
    if (lateBy) {
        flags << enteredLaterText(*lateBy);
    }
    if (answersExceedNight(record)) {
        flags << exceedsNightText();
    }
    for (QString& flag : flags) {
        // Touches the first character directly, so each flag text has to be non-empty.
        flag[0] = flag[0].toUpper();
    }
    return flags;
}

// Builds one diary's page content: the date, the warnings if there are some, the measures that
// could be worked out, then every question of questionTable in its order. A missing measure is
// left out, while a missing answer still prints as a dash.
std::vector<PdfItem> diaryContent(const Json& record, Day day, std::optional<int> lateBy) {
    std::vector<PdfItem> items;
    items.push_back(
        PdfItem::box({PdfItem::label(ui::dateText(day), ltr(style(16, textColor, true)))},
                     dateBoxColor, QColor(), 0, 8, 10));
    if (QStringList flags = nightFlags(record, lateBy); !flags.isEmpty()) {
        items.push_back(PdfItem::gap(8));
        items.push_back(PdfItem::label(flags.join(QLatin1Char('\n')),
                                       style(11, QColor::fromRgba(ui::palette::charts::worseInk))));
    }
    SleepTiming timing = SleepTiming::fromRecord(record);
    QStringList measures;
    if (timing.totalSleep) {
        measures << ui::labeledText(
            ui::text("REPORT_TOTAL_SLEEP"),
            ui::durationText(*timing.totalSleep, ui::DurationStyle::minutes));
    }
    if (timing.timeInBed) {
        measures << ui::labeledText(
            ui::text("REPORT_TIME_IN_BED"),
            ui::durationText(*timing.timeInBed, ui::DurationStyle::minutes));
    }
    if (timing.efficiency) {
        measures << ui::labeledText(
            ui::text("SLEEP_EFFICIENCY"),
            ui::percentText(*timing.efficiency, ui::PercentStyle::fixedOneDecimal));
    }
    if (timing.riseClock) {
        measures << ui::labeledText(ui::text("REPORT_OUT_OF_BED"),
                                    ui::clockText(*timing.riseClock));
    }
    if (!measures.isEmpty()) {
        items.push_back(PdfItem::gap(11));
        PdfTextStyle lines = style(12, textColor);
        lines.lineSpacing = 4;
        items.push_back(PdfItem::label(measures.join(QLatin1Char('\n')), lines));
    }
    PdfTextStyle answerStyle = style(12, textColor);
    answerStyle.lineSpacing = 3;
    answerStyle.breakable = true;
    answerStyle.ownDirection = true;
    for (const QuestionInfo& info : questionTable) {
        // Comes before the gap and the heading, so that these move to the next page together with
        // the start of the answer.
        items.push_back(PdfItem::pageBreak(questionBreak));
        items.push_back(PdfItem::gap(10));
        items.push_back(PdfItem::label(questionForRecord(record, info.question, timing),
                                       style(12, accent, true)));
        items.push_back(PdfItem::gap(4));
        items.push_back(PdfItem::label(answer(record, info.question, timing), answerStyle));
    }
    return items;
}

// One page of the sleep pattern for each run of 14 nights of the range, the last run ending on
// the range's last day.
void addPatternPages(PdfDocument& document, const std::vector<Json>& selected, Day first, Day last,
                     const std::vector<SleepWindowPeriod>& windows,
                     const std::map<Day, int>& lateDays, Qt::LayoutDirection direction,
                     const QString& range) {
    const SleepPattern::LateLookup lateBy = [&lateDays](Day day) -> std::optional<int> {
        auto found = lateDays.find(day);
        return found == lateDays.end() ? std::nullopt : std::optional<int>(found->second);
    };
    // Worked out once for the whole range and then cut into pages, so the records are not gone
    // through again for each page.
    const SleepPattern whole = SleepPattern::of(selected, first, last, windows, lateBy);
    for (const auto& [from, to] : SleepPattern::pages(first, last)) {
        SleepPattern pattern = whole.part(from, to);
        PdfSection& page = document.sections.emplace_back();
        page.direction = direction;
        page.header = header(ui::text("PATTERN_TITLE"), range);
        page.footer = footer;
        const QString recorded = ui::text("PATTERN_RECORDED")
                                     .arg(pattern.recordedNights())
                                     .arg(static_cast<int>(pattern.nights.size()));
        // A page of 14 nights gets 14 x 34 = 476 for its rows, plus the axis and the legend; a
        // shorter run gets a lower drawing with rows of the same height.
        const qreal height = SleepPatternPainter::axisHeight + SleepPatternPainter::legendHeight +
                             patternRowHeight * static_cast<qreal>(pattern.nights.size());
        // Takes the pattern over, so the recorded text and the height have to be worked out before
        // this line.
        auto view = SleepPatternView::make(std::move(pattern));
        page.content = {
            PdfItem::label(ui::dateText(from) + rangeDash + ui::dateText(to),
                           ltr(style(13, textColor))),
            PdfItem::gap(6),
            PdfItem::label(ui::text("PATTERN_REPORT_NOTE"), style(10, muted)),
            PdfItem::gap(12),
            PdfItem::drawing(
                [view](QPainter& painter, const QRectF& area) {
                    // Runs when the document is drawn, long after this function has returned,
                    // which is why the view is captured by value.
                    SleepPatternPainter(view).paint(painter, area);
                },
                QSizeF(0, height)),
            PdfItem::gap(10),
            PdfItem::label(recorded, style(11, muted)),
        };
    }
}

// A section for each selected record, numbered from 1, with the night's marks.
void addDiarySections(PdfDocument& document, const std::vector<Json>& selected,
                      const std::map<Day, int>& lateDays, Qt::LayoutDirection direction,
                      const QString& range) {
    const int total = static_cast<int>(selected.size());
    int number = 0;
    for (const Json& record : selected) {
        ++number;
        PdfSection& section = document.sections.emplace_back();
        section.direction = direction;
        section.header =
            header(ui::text("REPORT_DIARY_NUMBER")
                       .arg(leftToRight(QString::number(number) + QStringLiteral(" / ") +
                                        QString::number(total))),
                   range);
        section.footer = footer;
        // Read without a test, because the selected records were chosen by their day and so have
        // one.
        const Day day = *SleepDiaryStore::recordDay(record);
        auto late = lateDays.find(day);
        section.content = diaryContent(
            record, day, late == lateDays.end() ? std::nullopt : std::optional<int>(late->second));
    }
}

// Does everything that depends on the interface language or on the caller's data, so that render
// can run on another thread. It throws when the range holds no finished diary or a font cannot be
// loaded, and both are checked before the first section is made.
ReportPlan plan(const std::vector<Json>& records, Day first, Day last, const ReportNotes& notes) {
    std::vector<Json> selected = SleepDiaryStore::completedInRange(records, first, last);
    if (selected.empty()) {
        throw StateError("No completed sleep diaries in this period");
    }
    ReportFonts fonts = loadFonts();
    ReportPlan result;
    PdfDocument& document = result.document;
    document.title = ui::text("APP_NAME") + rangeDash + ui::text("PDF_REPORT");
    document.creator = ui::text("APP_NAME");
    document.regularFamily = fonts.regular;
    document.boldFamily = fonts.bold;
    Qt::LayoutDirection direction =
        AppLanguageManager::isHebrew() ? Qt::RightToLeft : Qt::LeftToRight;
    QString range = ui::dateText(first) + rangeDash + ui::dateText(last);

    PdfSection& weekly = document.sections.emplace_back();
    weekly.direction = direction;
    weekly.header = header(ui::text("SUMMARY_TITLE"), range);
    weekly.footer = footer;
    weekly.content = weekSummaryContent(
        SleepWeekSummary::of(selected, first, last), {textColor, muted, lineColor, dateBoxColor},
        [&](const SleepSummaryBlock& week) {
            // Each week is judged by its own records, cut out of the selection, and by the rules
            // that hold on its last day, so a change of rules within the range does not reach back
            // to weeks that ended before it.
            return weekWindowLines(WeekAdherence::of(SleepDiaryStore::completedInRange(
                                                         selected, week.first, week.last),
                                                     notes.windows),
                                   week, TitrationRules::forDay(notes.rules, week.last));
        });

    addPatternPages(document, selected, first, last, notes.windows, notes.lateDays, direction,
                    range);

    // Taken just before the section is added, so it is that section's index. For 28 nights the
    // summary is 0, the two pattern pages are 1 and 2, and the charts get 3. The diary sections
    // come after it and do not shift it.
    result.chartSection = document.sections.size();
    PdfSection& charts = document.sections.emplace_back();
    charts.direction = direction;
    charts.header = header(ui::text("SLEEP_CHARTS"), range);
    charts.footer = footer;
    int total = static_cast<int>(selected.size());
    charts.content = {
        PdfItem::label(ui::countText(ui::text("REPORT_COMPLETED_DIARIES"), total),
                       style(13, textColor)),
        PdfItem::gap(8),
        PdfItem::label(ui::text("REPORT_CHARTS_NOTE"), style(10, muted)),
        PdfItem::gap(13),
    };

    auto series = SleepChartSeries::series(selected, first, last);
    for (const ChartInfo& info : chartTable) {
        const Chart chart = info.chart;
        const SleepChartSeriesList& points = series[static_cast<size_t>(chartIndex(chart))];
        SleepChartSummary summary = SleepChartSeries::summarize(points);
        ChartBlock block;
        block.title = ui::qstr(SleepChartSeries::reportTitle(chart));
        // The dates are those of the first and last point, so a series needs points even when none
        // of them holds a value.
        block.dates =
            ui::dateText(points.front().date) + rangeDash + ui::dateText(points.back().date);
        block.noData = ui::text("REPORT_NO_DATA");
        block.average = summary.average
                            ? ui::labeledText(ui::text("AVERAGE"),
                                              ui::chartAverageText(chart, *summary.average))
                            : ui::text("NO_AVERAGE");
        block.entries = ui::countText(ui::text("ENTRIES"), summary.entries);
        block.hasValues = summary.entries > 0;
        // The painter gets its own copy of the points, because series ends with this function and
        // the chart is drawn afterwards.
        block.painter.emplace(std::make_shared<const SleepChartSeriesList>(points), chart);
        result.charts.push_back(std::move(block));
    }

    addDiarySections(document, selected, notes.lateDays, direction, range);
    return result;
}

PdfItem graph(const ChartBlock& block) {
    std::vector<PdfItem> content;
    content.push_back(PdfItem::label(block.title, style(16, chartTitleColor, true)));
    content.push_back(PdfItem::gap(6));
    content.push_back(PdfItem::label(block.dates, ltr(style(10, muted))));
    content.push_back(PdfItem::gap(8));
    if (block.hasValues) {
        // Drawn by the charts screen's painter straight onto the page, as lines and text.
        content.push_back(PdfItem::drawing(
            [chart = *block.painter](QPainter& painter, const QRectF& area) {
                // Paints from the lambda's own copy of the painter. render empties report.charts
                // before it draws the document, so a reference to the block would no longer be
                // valid here.
                chart.paint(painter, area);
            },
            QSizeF(chartWidth, chartHeight)));
    } else {
        PdfTextStyle note = style(11, muted);
        note.align = PdfAlign::center;
        content.push_back(PdfItem::fixedBox(chartHeight, {PdfItem::label(block.noData, note)}));
    }
    content.push_back(PdfItem::gap(7));
    content.push_back(PdfItem::label(block.average, style(12, averageColor)));
    content.push_back(PdfItem::gap(2));
    content.push_back(PdfItem::label(block.entries, style(11, muted)));
    return PdfItem::box(std::move(content), QColor::fromRgba(ui::palette::white), lineColor, 1, 17,
                        14);
}

// The part that needs no interface state: the charts' places, layout and drawing.
QByteArray render(ReportPlan& report, int* pages) {
    // Adds to the heading and note that plan has already put into this section. The blocks are
    // turned into page items here and can then be dropped, as the items hold copies of what they
    // need.
    std::vector<PdfItem>& content = report.document.sections[report.chartSection].content;
    for (const ChartBlock& block : report.charts) {
        content.push_back(PdfItem::pageBreak(chartBreak));
        content.push_back(graph(block));
        content.push_back(PdfItem::gap(12));
    }
    report.charts.clear();
    return report.document.render(pages);
}

}  // namespace

// A failure in plan comes back as a future that is already finished, with the error in its Result,
// so the caller handles it in the same way as a failure while drawing.
QFuture<SleepPdfService::Result> SleepPdfService::create(const std::vector<Json>& records,
                                                         Day first, Day last,
                                                         const ReportNotes& notes) {
    std::shared_ptr<ReportPlan> report;
    try {
        report = std::make_shared<ReportPlan>(plan(records, first, last, notes));
    } catch (const std::exception& error) {
        return QtFuture::makeReadyFuture(Result{QByteArray(), QString::fromUtf8(error.what())});
    }
    // The shared pointer keeps the plan alive until the drawing ends, even though this function
    // has returned by then.
    return ui::runInBackground([report] {
        try {
            return Result{render(*report, nullptr), QString()};
        } catch (const std::exception& error) {
            return Result{QByteArray(), QString::fromUtf8(error.what())};
        }
    });
}

QByteArray SleepPdfService::build(const std::vector<Json>& records, Day first, Day last, int* pages,
                                  const ReportNotes& notes) {
    ReportPlan report = plan(records, first, last, notes);
    return render(report, pages);
}

// The CSV export takes its name from here too, so files of one range differ only in the extension,
// which is given without its dot.
QString SleepPdfService::fileName(Day first, Day last, const QString& extension) {
    return ui::text("REPORT_FILE_NAME") + QLatin1Char('_') + ui::isoDateText(first) +
           QLatin1Char('_') + ui::isoDateText(last) + QLatin1Char('.') + extension;
}

// Gives the usual heading, without the exception that questionForRecord makes for old records.
QString SleepPdfService::questionTitle(Question asked) {
    return question(asked);
}

// Gives the same text as the report prints for this question. The type is tested first because the
// lookups behind it expect a JSON object.
QString SleepPdfService::answerText(const Json& record, Question asked) {
    if (!record.is_object()) {
        return dash;
    }
    return answer(record, asked, SleepTiming::fromRecord(record));
}

}  // namespace velmoria
