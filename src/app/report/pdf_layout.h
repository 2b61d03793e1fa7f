#pragma once

// A small flowing layout for paged documents: sections of content items that flow over as many
// pages as needed, each page with its section's header and a footer that knows the page number
// and the total. Everything is laid out first and drawn afterwards, so the total is known when
// the first footer is drawn.
//
//   PdfDocument document;
//   document.title = "Sleep Diary — PDF report";
//   document.regularFamily = family;                       // the embedded fonts
//   PdfSection& section = document.sections.emplace_back();
//   section.header = {PdfItem::label("Sleep Diary", {.size = 25, .bold = true})};
//   section.footer = [](int page, int total) { return std::vector<PdfItem>{...}; };
//   section.content = {PdfItem::label(answer, {.size = 12, .breakable = true}), PdfItem::gap(10)};
//   QByteArray pdf = document.render();                    // throws StateError on failure
//
// Lengths are points; the origin of a page is its top left corner. Alignment is relative to the
// section's direction: `leading` is the right edge in a right-to-left section. It needs nothing
// of the interface thread, so it may run on a worker.

#include <QByteArray>
#include <QColor>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

class QPainter;

namespace velmoria {

enum class PdfAlign { leading, center, trailing };

struct PdfTextStyle {
    qreal size = 12;
    QColor color = Qt::black;
    bool bold = false;
    PdfAlign align = PdfAlign::leading;
    // The text's own direction; Auto follows the section (dates and numbers force left to right).
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
    // Text written by the user: each paragraph takes the direction of its first strong letter,
    // so an English note keeps its full stop at the end in a Hebrew report. Alignment is kept.
    bool ownDirection = false;
    // Extra space between the lines of one text.
    qreal lineSpacing = 0;
    // A text that may continue on the next page, line by line.
    bool breakable = false;
};

struct PdfItem {
    enum class Kind { text, gap, box, fixedBox, bar, divider, drawing, pageBreak, row, table };
    // Draws into `area` on the page; the painter's state is to be left as it was found.
    using Paint = std::function<void(QPainter& painter, const QRectF& area)>;

    Kind kind = Kind::gap;
    QString text;  // text; "\n" starts a new line
    PdfTextStyle style;
    // gap, bar, divider (thickness), fixedBox and drawing: their height; pageBreak: the height
    // that must remain on the page to stay on it.
    qreal height = 0;
    qreal width = 0;  // drawing: its width, 0 for the whole line
    QColor fill;      // box, bar, divider
    QColor border;    // box; invalid for none
    qreal borderWidth = 0;
    qreal radius = 0;
    qreal padding = 0;
    Paint paint;  // drawing
    // box, fixedBox: stacked from the top, as wide as the box; row: its cells side by side;
    // table: the heading row, then the body rows
    std::vector<PdfItem> content;
    std::vector<qreal> weights;  // row: each cell's share of the width

    static PdfItem label(const QString& text, const PdfTextStyle& style);
    static PdfItem gap(qreal height);
    // Content padded inside a filled, bordered, rounded box as wide as the page.
    static PdfItem box(std::vector<PdfItem> content, QColor fill, QColor border, qreal borderWidth,
                       qreal radius, qreal padding);
    // Content centred vertically in a box of fixed height.
    static PdfItem fixedBox(qreal height, std::vector<PdfItem> content);
    static PdfItem bar(qreal height, QColor color);
    static PdfItem divider(qreal thickness, QColor color);
    // A drawing of `size` made by `paint` with the painter straight onto the page, so that lines
    // and letters stay sharp at any zoom (a chart drawn with its screen painter); centred in the
    // line, never wider than it, and a width of 0 takes the whole line.
    static PdfItem drawing(Paint paint, QSizeF size);
    // Starts a new page unless at least `height` remains on this one.
    static PdfItem pageBreak(qreal height);
    // Cells side by side, the first at the leading edge, each as wide as its share of the
    // weights; the row is as high as its highest cell, on a fill (invalid for none) with a line
    // of `border` under it (invalid for none).
    static PdfItem row(std::vector<PdfItem> cells, std::vector<qreal> weights, QColor fill,
                       QColor border);
    // Rows that flow over pages like other items, never split; every page the table reaches
    // starts with its heading row again.
    static PdfItem table(PdfItem heading, std::vector<PdfItem> rows);
};

struct PdfSection {
    Qt::LayoutDirection direction = Qt::LeftToRight;
    std::vector<PdfItem> header;
    // Built anew for each page; page numbers count from 1 over the whole document.
    std::function<std::vector<PdfItem>(int page, int total)> footer;
    std::vector<PdfItem> content;
};

struct PdfDocument {
    QString title;
    QString creator;
    QSizeF pageSize{595.2756, 841.8898};  // A4, portrait
    QMarginsF margins{42, 32, 42, 32};
    QString regularFamily;
    QString boldFamily;
    // Each section starts on a new page.
    std::vector<PdfSection> sections;
    // How many characters of laid-out text are kept at once, about 25 MiB of glyphs; the
    // layouts of texts beyond it are let go after measuring.
    qsizetype keptLayoutCharacters = 1'000'000;

    // Lays out and draws the whole document, laying out each text once; StateError when it
    // cannot be written. `pageTotal`, when given, receives the number of pages. Memory follows
    // the pages, not the document: what a long document's texts would keep laid out beyond a
    // bound is let go after measuring and laid out again when its page is drawn, and each page's
    // drawing is let go once the page is written.
    QByteArray render(int* pageTotal = nullptr) const;
};

}  // namespace velmoria
