/*
 * Turns a document's sections into PDF bytes in two passes. First Flow measures each content item
 * into a Laid tree of heights and broken lines, decides whether it fits the current page, and
 * appends closures that will draw it at fixed places. Then render() runs those closures page by
 * page and adds the footers, which need the final page total. Both passes use the same QPdfWriter,
 * so text is drawn with the metrics it was measured with. Measuring and placing must walk the same
 * items at the same widths, because they are matched by index.
 */
#include "app/report/pdf_layout.h"

#include <QBuffer>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <iterator>
#include <memory>

#include "core/errors.h"

namespace velmoria {

PdfItem PdfItem::label(const QString& text, const PdfTextStyle& style) {
    PdfItem item;
    item.kind = Kind::text;
    item.text = text;
    item.style = style;
    return item;
}

PdfItem PdfItem::gap(qreal height) {
    PdfItem item;
    item.kind = Kind::gap;
    item.height = height;
    return item;
}

PdfItem PdfItem::box(std::vector<PdfItem> content, QColor fill, QColor border, qreal borderWidth,
                     qreal radius, qreal padding) {
    PdfItem item;
    item.kind = Kind::box;
    item.content = std::move(content);
    item.fill = fill;
    item.border = border;
    item.borderWidth = borderWidth;
    item.radius = radius;
    item.padding = padding;
    return item;
}

PdfItem PdfItem::fixedBox(qreal height, std::vector<PdfItem> content) {
    PdfItem item;
    item.kind = Kind::fixedBox;
    item.height = height;
    item.content = std::move(content);
    return item;
}

namespace {

// A full-width band of one colour: a bar or a divider.
PdfItem band(PdfItem::Kind kind, qreal height, QColor color) {
    PdfItem item;
    item.kind = kind;
    item.height = height;
    item.fill = color;
    return item;
}

}  // namespace

PdfItem PdfItem::bar(qreal height, QColor color) {
    return band(Kind::bar, height, color);
}

PdfItem PdfItem::divider(qreal thickness, QColor color) {
    return band(Kind::divider, thickness, color);
}

PdfItem PdfItem::drawing(Paint paint, QSizeF size) {
    PdfItem item;
    item.kind = Kind::drawing;
    item.paint = std::move(paint);
    item.width = size.width();
    item.height = size.height();
    return item;
}

PdfItem PdfItem::pageBreak(qreal height) {
    PdfItem item;
    item.kind = Kind::pageBreak;
    item.height = height;
    return item;
}

PdfItem PdfItem::row(std::vector<PdfItem> cells, std::vector<qreal> weights, QColor fill,
                     QColor border) {
    PdfItem item;
    item.kind = Kind::row;
    item.content = std::move(cells);
    item.weights = std::move(weights);
    // Each cell needs a weight, because cellPlaces() gives one place per weight and the cells are
    // looked up there by index. Three cells with the weights {2} get {2, 1, 1}; surplus weights
    // are dropped.
    item.weights.resize(item.content.size(), 1);
    item.fill = fill;
    item.border = border;
    // measure() adds this width to the row's height, so a row without a border must have 0 here.
    item.borderWidth = border.isValid() ? 0.6 : 0;
    return item;
}

PdfItem PdfItem::table(PdfItem heading, std::vector<PdfItem> rows) {
    PdfItem item;
    item.kind = Kind::table;
    item.content.reserve(rows.size() + 1);
    // The heading has to come first: layOutTable() takes the front item as the heading and starts
    // the body at index 1.
    item.content.push_back(std::move(heading));
    std::move(rows.begin(), rows.end(), std::back_inserter(item.content));
    return item;
}

namespace {

using Draw = std::function<void(QPainter&)>;

// A page waiting to be drawn. The section index finds its direction and footer again at drawing
// time; the closures run in the order they were added, so a later one paints over an earlier one.
struct Page {
    size_t section = 0;
    std::vector<Draw> draws;
};

// Texts up to this length are laid out once however often they stand in the document.
constexpr qsizetype repeatedTextLength = 200;

// A text broken into lines for one width; line i starts at top[i] from the text's top. The
// lines' places are taken at the first layout; a layout let go is made again, the same, for
// drawing.
struct TextLines {
    QString text;
    QFont font;
    QTextOption option;
    // The device the text is laid out for. It must outlive the lines, since a layout that was let
    // go is made again for it while drawing.
    QPaintDevice* device = nullptr;
    qreal width = 0;
    qreal spacing = 0;
    QColor color;
    std::unique_ptr<QTextLayout> layout;
    std::vector<qreal> top;
    std::vector<qreal> height;

    // Asks for lines until none is left and sets each one under the last. Text, font, option,
    // width and spacing do not change between runs, so a second run gives the lines the places
    // already stored.
    void layOut() {
        layout = std::make_unique<QTextLayout>(text, font, device);
        layout->setTextOption(option);
        layout->beginLayout();
        // Only the first run records the places. Recording them again would list each line twice,
        // and the size of top serves as the number of lines.
        const bool measuring = top.empty();
        qreal y = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            if (measuring) {
                top.push_back(y);
                height.push_back(line.height());
            }
            y += line.height() + spacing;
        }
        layout->endLayout();
    }

    qreal total() const { return top.empty() ? 0 : top.back() + height.back(); }
};

// What makes two texts lay out alike.
struct TextKey {
    QString text;
    qreal width = 0;
    qreal size = 0;
    qreal lineSpacing = 0;
    QRgb color = 0;
    int align = 0;
    int direction = 0;
    int section = 0;
    bool bold = false;
    bool ownDirection = false;

    bool operator==(const TextKey&) const = default;
};

// Lets QHash find a TextKey. A field left out here would only cause more collisions, but one left
// out of TextKey itself would let two different texts share their lines.
size_t qHash(const TextKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.width, key.size, key.lineSpacing, key.color, key.align,
                      key.direction, key.section, key.bold, key.ownDirection);
}

// An item measured for one width: its height, its text's lines, and its parts measured for
// their own widths (the items of a box or a table, the cells of a row).
struct Laid {
    qreal height = 0;
    std::shared_ptr<TextLines> lines;
    std::vector<Laid> parts;
};

// Fills pages from top to bottom: y is the next free place on pages.back(), kept between top and
// bottom of the current section. layOut() is meant to run once; drawFooter() comes after it, when
// the total is known, and uses the same text cache.
class Flow {
  public:
    Flow(const PdfDocument& document, QPaintDevice* device) : doc(document), device(device) {}

    std::vector<Page> layOut() {
        for (size_t index = 0; index < doc.sections.size(); ++index) {
            layOutSection(index);
        }
        // Handing the pages over leaves none in the flow, so the caller alone decides when a
        // page's closures are destroyed.
        return std::move(pages);
    }

    // The items of a footer, placed at the bottom of a page.
    void drawFooter(const PdfSection& section, int page, int total, QPainter& painter) {
        std::vector<Draw> draws;
        std::vector<PdfItem> items = section.footer(page, total);
        std::vector<Laid> laid = measureStack(items, contentWidth(), section.direction);
        // The footer is measured with its real numbers and set up from the bottom margin. One that
        // is 20 high on the default page starts at 841.8898 - 32 - 20 = 789.8898.
        qreal y = doc.pageSize.height() - doc.margins.bottom() - stackHeight(laid);
        placeStack(items, laid, doc.margins.left(), y, contentWidth(), section.direction, draws);
        for (const Draw& draw : draws) {
            draw(painter);
        }
    }

  private:
    qreal contentWidth() const {
        return doc.pageSize.width() - doc.margins.left() - doc.margins.right();
    }

    void layOutSection(size_t index) {
        const PdfSection& section = doc.sections[index];
        Qt::LayoutDirection direction = section.direction;
        qreal width = contentWidth();
        // The header is the same on every page of the section: lay it out once, draw it often.
        std::vector<Draw> header;
        // These closures are copied into each page of the section. The copies share their texts'
        // lines, so the header's text is not laid out again per page.
        std::vector<Laid> headerLaid = measureStack(section.header, width, direction);
        qreal headerHeight = placeStack(section.header, headerLaid, doc.margins.left(),
                                        doc.margins.top(), width, direction, header);
        // The total is still unknown, so the room kept free is that of the footer for page 1 of 1.
        // A footer's height should therefore not depend on the numbers it is given.
        qreal footerHeight =
            section.footer ? stackHeight(measureStack(section.footer(1, 1), width, direction)) : 0;
        // With the default margins, a header 40 high and a footer 20 high, content runs from 72 to
        // 789.8898.
        top = doc.margins.top() + headerHeight;
        bottom = doc.pageSize.height() - doc.margins.bottom() - footerHeight;

        auto newPage = [&] {
            pages.push_back(Page{index, header});
            y = top;
            // The header does not count as use: a page that shows only its header is still a fresh
            // one for the checks below.
            pageUsed = false;
        };
        // Opened before the first item, so pages.back() exists for the placing code, and a section
        // without content still yields a page.
        newPage();
        for (const PdfItem& item : section.content) {
            switch (item.kind) {
                case PdfItem::Kind::gap:
                    // A gap that does not fit ends the page; the next page starts without it.
                    if (y + item.height > bottom) {
                        newPage();
                    } else {
                        y += item.height;
                    }
                    break;
                case PdfItem::Kind::pageBreak:
                    // A fresh page is not left for another, so two breaks in a row open one page.
                    // With bottom at 790 and y at 700, a height of 100 starts a new page and one
                    // of 90 stays.
                    if (pageUsed && bottom - y < item.height) {
                        newPage();
                    }
                    break;
                case PdfItem::Kind::table:
                    layOutTable(item, width, direction, newPage);
                    break;
                case PdfItem::Kind::text:
                    if (item.style.breakable) {
                        // Only this branch splits a text between pages. A breakable text inside a
                        // box, a row or a table goes through placeItem() and stays whole.
                        std::shared_ptr<TextLines> lines = breakText(item, width, direction);
                        for (size_t line = 0; line < lines->top.size(); ++line) {
                            if (pageUsed && y + lines->height[line] > bottom) {
                                newPage();
                            }
                            placeLine(lines, line, doc.margins.left(), y, pages.back().draws);
                            // The last line gets no spacing after it, which agrees with total():
                            // an unsplit text takes the same height here as when it is placed
                            // whole.
                            y += lines->height[line] +
                                 (line + 1 < lines->top.size() ? item.style.lineSpacing : 0.0);
                            pageUsed = true;
                        }
                        break;
                    }
                    [[fallthrough]];
                default:
                    placeFlowing(item, measure(item, width, direction), width, direction, newPage);
            }
        }
    }

    // Places one whole item at the current position, on a new page when it does not fit.
    template <typename NewPage>
    void placeFlowing(const PdfItem& item, const Laid& laid, qreal width,
                      Qt::LayoutDirection direction, NewPage& newPage) {
        // Without the check for pageUsed, an item taller than a page would leave an empty page
        // before itself.
        if (pageUsed && y + laid.height > bottom) {
            newPage();
        }
        placeItem(item, laid, doc.margins.left(), y, width, direction, pages.back().draws);
        y += laid.height;
        pageUsed = true;
    }

    template <typename NewPage>
    void layOutTable(const PdfItem& table, qreal width, Qt::LayoutDirection direction,
                     NewPage& newPage) {
        // A table item filled by hand may have no heading, and front() must not be called on an
        // empty vector.
        if (table.content.empty()) {
            return;
        }
        const PdfItem& heading = table.content.front();
        // Measured once, as each repeat of the heading has the same width and direction.
        const Laid headingLaid = measure(heading, width, direction);
        for (size_t index = 1; index < table.content.size(); ++index) {
            const PdfItem& row = table.content[index];
            const Laid laid = measure(row, width, direction);
            // A row opens a page with the heading above it; the first row keeps the heading on
            // its page.
            const bool opensPage = index == 1 || (pageUsed && y + laid.height > bottom);
            if (opensPage) {
                // The heading needs room for a row beneath it. With bottom at 790, a heading of 20
                // and a row of 30, a table starting at 750 would end at 800, so both move on. A
                // later row at 750 ends at 780 and stays, without a heading.
                if (pageUsed && y + headingLaid.height + laid.height > bottom) {
                    newPage();
                }
                placeFlowing(heading, headingLaid, width, direction, newPage);
            }
            placeFlowing(row, laid, width, direction, newPage);
        }
    }

    // The cells' widths and leading edges (from the left) of a row `width` wide.
    static std::vector<std::pair<qreal, qreal>> cellPlaces(const PdfItem& row, qreal x, qreal width,
                                                           Qt::LayoutDirection direction) {
        // Each pair holds the left edge first, then the width. Weights {1, 3} over 400 from x = 0
        // give (0, 100) and (100, 300) left to right, but (300, 100) and (0, 300) right to left,
        // where the first cell sits at the right edge.
        qreal total = 0;
        for (qreal weight : row.weights) {
            total += weight;
        }
        std::vector<std::pair<qreal, qreal>> places;
        qreal used = 0;
        for (qreal weight : row.weights) {
            // Weights that add up to nothing give cells of width 0 instead of a division by zero.
            qreal cell = total > 0 ? width * weight / total : 0;
            qreal left = direction == Qt::RightToLeft ? x + width - used - cell : x + used;
            places.emplace_back(left, cell);
            used += cell;
        }
        return places;
    }

    QFont fontFor(const PdfTextStyle& style) const {
        // Bold text takes its own family when the document names one, and otherwise the regular
        // family with the bold flag set below.
        QFont font(style.bold && !doc.boldFamily.isEmpty() ? doc.boldFamily : doc.regularFamily);
        font.setPointSizeF(style.size);
        font.setBold(style.bold);
        font.setHintingPreference(QFont::PreferNoHinting);
        // Any letter spacing turns ligatures off where a script does without them (fi, ffi), so
        // copied and searched text keeps its plain letters; this one is too small to see.
        font.setLetterSpacing(QFont::PercentageSpacing, 100.01);
        return font;
    }

    // The lines of a text for one width and style. A report repeats many texts (the questions,
    // the headers, short answers): each one is laid out once and drawn wherever it stands.
    std::shared_ptr<TextLines> breakText(const PdfItem& item, qreal width,
                                         Qt::LayoutDirection section) {
        const PdfTextStyle& style = item.style;
        // The section's direction is part of the key because the alignment follows it, and the
        // colour because the shared lines carry it. Whether a text is breakable is not, as that
        // changes where lines are placed but not how they break.
        const TextKey key{item.text,
                          width,
                          style.size,
                          style.lineSpacing,
                          style.color.rgba(),
                          static_cast<int>(style.align),
                          static_cast<int>(style.direction),
                          static_cast<int>(section),
                          style.bold,
                          style.ownDirection};
        // Long texts are the user's own and stand once: only short ones are worth finding again.
        const bool repeatable = item.text.size() <= repeatedTextLength;
        if (repeatable) {
            if (auto known = laidTexts.constFind(key); known != laidTexts.cend()) {
                return *known;
            }
        }
        auto lines = std::make_shared<TextLines>();
        lines->text = item.text;
        // QTextLayout works on a single paragraph and breaks at a line separator, not at "\n". The
        // key above keeps the text as it was given.
        lines->text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        lines->font = fontFor(style);
        lines->device = device;
        lines->width = width;
        lines->spacing = style.lineSpacing;
        lines->color = style.color;
        Qt::LayoutDirection direction =
            style.direction == Qt::LayoutDirectionAuto ? section : style.direction;
        // Text the user wrote reads in its own direction (from its first letter).
        lines->option.setTextDirection(style.ownDirection ? Qt::LayoutDirectionAuto : direction);
        lines->option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // One unit is a whole point here, so advances rounded to units would space letters
        // unevenly; design metrics keep the fractions.
        lines->option.setUseDesignMetrics(true);
        bool rtl = section == Qt::RightToLeft;
        Qt::Alignment align = Qt::AlignHCenter;
        if (style.align == PdfAlign::leading) {
            align = rtl ? Qt::AlignRight : Qt::AlignLeft;
        } else if (style.align == PdfAlign::trailing) {
            align = rtl ? Qt::AlignLeft : Qt::AlignRight;
        }
        // Left and right were already chosen from the section's direction. Without AlignAbsolute,
        // Qt would swap them for text that runs right to left, and a text with its own direction
        // could end up on the wrong side.
        lines->option.setAlignment(align | Qt::AlignAbsolute);
        lines->layOut();
        // Beyond the bound a text is measured, let go, and laid out again when its page is drawn.
        if (keptCharacters + lines->text.size() > doc.keptLayoutCharacters) {
            lines->layout.reset();
        } else {
            keptCharacters += lines->text.size();
        }
        if (repeatable) {
            // Stored even when the layout was let go: the lines' places are all that measuring and
            // placing need.
            laidTexts.insert(key, lines);
        }
        return lines;
    }

    static void placeFill(const QRectF& rect, QColor color, std::vector<Draw>& out) {
        out.emplace_back([rect, color](QPainter& painter) { painter.fillRect(rect, color); });
    }

    static void placeLine(const std::shared_ptr<TextLines>& lines, size_t line, qreal x, qreal y,
                          std::vector<Draw>& out) {
        out.emplace_back([lines, line, at = QPointF(x, y - lines->top[line])](QPainter& painter) {
            // Happens for a text let go after measuring. The first of its lines to be drawn
            // restores the layout for the others.
            if (!lines->layout) {
                lines->layOut();
            }
            painter.setPen(lines->color);
            lines->layout->lineAt(static_cast<int>(line)).draw(&painter, at);
        });
    }

    // Gives an item's height at a width and keeps the parts that placeItem() will need, calling
    // itself for nested items. Nothing is placed here, so the caller can still choose the page.
    Laid measure(const PdfItem& item, qreal width, Qt::LayoutDirection direction) {
        Laid laid;
        switch (item.kind) {
            case PdfItem::Kind::text:
                laid.lines = breakText(item, width, direction);
                laid.height = laid.lines->total();
                break;
            case PdfItem::Kind::box:
                // The content must be measured at the width placeBox() gives it: 10 of padding in
                // a box 400 wide leaves 380. The border adds no height, as it is drawn inside the
                // box's edge.
                laid.parts = measureStack(item.content, width - 2 * item.padding, direction);
                laid.height = stackHeight(laid.parts) + 2 * item.padding;
                break;
            case PdfItem::Kind::fixedBox:
                laid.parts = measureStack(item.content, width, direction);
                // The item's own height stands whatever its content needs; the parts are kept for
                // centring.
                laid.height = item.height;
                break;
            case PdfItem::Kind::row: {
                // Only the widths matter here, so the row is taken to start at 0; placeRow() asks
                // again with the real position.
                auto places = cellPlaces(item, 0, width, direction);
                for (size_t cell = 0; cell < item.content.size(); ++cell) {
                    laid.parts.push_back(
                        measure(item.content[cell], places[cell].second, direction));
                    laid.height = std::max(laid.height, laid.parts.back().height);
                }
                // The line below gets room of its own under the highest cell: cells 14 and 28 high
                // with a line of 0.6 make a row of 28.6.
                laid.height += item.borderWidth;
                break;
            }
            case PdfItem::Kind::table:
                laid.parts = measureStack(item.content, width, direction);
                laid.height = stackHeight(laid.parts);
                break;
            // Inside a box, a row, a header or a footer a page break takes no height and draws
            // nothing; only layOutSection() acts on it.
            case PdfItem::Kind::pageBreak:
                break;
            default:
                // Gaps, bars, dividers and drawings carry their height themselves.
                laid.height = item.height;
        }
        return laid;
    }

    std::vector<Laid> measureStack(const std::vector<PdfItem>& items, qreal width,
                                   Qt::LayoutDirection direction) {
        std::vector<Laid> laid;
        laid.reserve(items.size());
        for (const PdfItem& item : items) {
            laid.push_back(measure(item, width, direction));
        }
        return laid;
    }

    static qreal stackHeight(const std::vector<Laid>& laid) {
        qreal height = 0;
        for (const Laid& item : laid) {
            height += item.height;
        }
        return height;
    }

    // Places items one below the other without breaking; gives the height used.
    qreal placeStack(const std::vector<PdfItem>& items, const std::vector<Laid>& laid, qreal x,
                     qreal y, qreal width, Qt::LayoutDirection direction,
                     std::vector<Draw>& out) const {
        // y is a copy that moves down by each item's height, so the distance from the start is the
        // height used. laid must hold one entry per item, in the same order.
        qreal start = y;
        for (size_t index = 0; index < items.size(); ++index) {
            placeItem(items[index], laid[index], x, y, width, direction, out);
            y += laid[index].height;
        }
        return y - start;
    }

    void placeItem(const PdfItem& item, const Laid& laid, qreal x, qreal y, qreal width,
                   Qt::LayoutDirection direction, std::vector<Draw>& out) const {
        switch (item.kind) {
            case PdfItem::Kind::text:
                for (size_t line = 0; line < laid.lines->top.size(); ++line) {
                    placeLine(laid.lines, line, x, y + laid.lines->top[line], out);
                }
                break;
            case PdfItem::Kind::box:
                placeBox(item, laid, x, y, width, direction, out);
                break;
            case PdfItem::Kind::fixedBox:
                // Half the spare height goes above the content: 30 in a box of 40 starts 5 down.
                // Content of 50 gives -5, so it reaches out equally above and below.
                placeStack(item.content, laid.parts, x,
                           y + (item.height - stackHeight(laid.parts)) / 2, width, direction, out);
                break;
            case PdfItem::Kind::bar:
            case PdfItem::Kind::divider:
                placeFill(QRectF(x, y, width, item.height), item.fill, out);
                break;
            case PdfItem::Kind::drawing:
                placeDrawing(item, x, y, width, out);
                break;
            case PdfItem::Kind::row:
                placeRow(item, laid, x, y, width, direction, out);
                break;
            case PdfItem::Kind::table:
                placeStack(item.content, laid.parts, x, y, width, direction, out);
                break;
            case PdfItem::Kind::gap:
            case PdfItem::Kind::pageBreak:
                break;
        }
    }

    // A box's fill and border, then its content inside the padding.
    void placeBox(const PdfItem& item, const Laid& laid, qreal x, qreal y, qreal width,
                  Qt::LayoutDirection direction, std::vector<Draw>& out) const {
        // A pen paints half its width on each side of its path. Moving the path in by that half
        // keeps a border of 2 within the box's measured area, with the path 1 inside the edge.
        const qreal half = item.border.isValid() ? item.borderWidth / 2 : 0;
        out.emplace_back(
            [pen = item.border.isValid() ? QPen(item.border, item.borderWidth) : QPen(Qt::NoPen),
             brush = item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush),
             rect = QRectF(x, y, width, laid.height).adjusted(half, half, -half, -half),
             radius = item.radius](QPainter& painter) {
                // The closures of a page share one painter, so pen, brush and hints are put back
                // for those that follow.
                painter.save();
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(pen);
                painter.setBrush(brush);
                painter.drawRoundedRect(rect, radius, radius);
                painter.restore();
            });
        // Placed after the box itself, so that the content is painted over the fill.
        placeStack(item.content, laid.parts, x + item.padding, y + item.padding,
                   width - 2 * item.padding, direction, out);
    }

    // A drawing centred in the line, never wider than it.
    static void placeDrawing(const PdfItem& item, qreal x, qreal y, qreal width,
                             std::vector<Draw>& out) {
        // Only the width is limited; the height stays as given. A drawing 300 wide in a line of
        // 400 starts 50 in, while one of 600 gets the full 400.
        const qreal drawn = item.width > 0 ? std::min(item.width, width) : width;
        out.emplace_back([paint = item.paint, area = QRectF(x + (width - drawn) / 2, y, drawn,
                                                            item.height)](QPainter& painter) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            paint(painter, area);
            painter.restore();
        });
    }

    // A table row's fill and bottom line, then each cell in its place.
    void placeRow(const PdfItem& item, const Laid& laid, qreal x, qreal y, qreal width,
                  Qt::LayoutDirection direction, std::vector<Draw>& out) const {
        // The fill goes first, then the line and the cells, as later closures cover earlier ones.
        // Both are left out for an invalid colour.
        if (item.fill.isValid()) {
            placeFill(QRectF(x, y, width, laid.height), item.fill, out);
        }
        if (item.border.isValid()) {
            // The border is a line along the row's bottom.
            placeFill(QRectF(x, y + laid.height - item.borderWidth, width, item.borderWidth),
                      item.border, out);
        }
        auto places = cellPlaces(item, x, width, direction);
        for (size_t cell = 0; cell < item.content.size(); ++cell) {
            placeItem(item.content[cell], laid.parts[cell], places[cell].first, y,
                      places[cell].second, direction, out);
        }
    }

    // Held by reference: the document must outlive the flow and stay unchanged while it works.
    const PdfDocument& doc;
    QPaintDevice* device;
    std::vector<Page> pages;
    // Shared by headers, content and footers, so a short text that recurs in the same style and
    // width is broken into lines once.
    QHash<TextKey, std::shared_ptr<TextLines>> laidTexts;
    // Characters whose layouts were kept after measuring. It only grows, so a layout made again
    // for drawing is not counted.
    qsizetype keptCharacters = 0;
    qreal top = 0;
    qreal bottom = 0;
    qreal y = 0;
    // True once anything but a gap or a page break stands under the header of the current page.
    bool pageUsed = false;
};

}  // namespace

// Lays out all pages, then draws them in order with one painter. A failure at any step throws
// StateError, and pageTotal is then left untouched.
QByteArray PdfDocument::render(int* pageTotal) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) {
        throw StateError("Cannot write the document");
    }
    {
        // The writer lives in an inner scope, so it is gone and done with the buffer before the
        // bytes are returned.
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(creator);
        // One device unit is one point, so the layout's lengths go to the page unchanged.
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(QPageSize(pageSize, QPageSize::Point),
                                         QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
        // The flow measures text against the writer, so the resolution and the page layout have to
        // be set before this.
        Flow flow(*this, &writer);
        std::vector<Page> pages = flow.layOut();
        int total = static_cast<int>(pages.size());
        // Declared after the writer so that it is destroyed first, even when an exception leaves
        // the scope while it is still painting.
        QPainter painter;
        // Each section opens at least one page, so a total of 0 means a document without sections.
        if (total == 0 || !painter.begin(&writer)) {
            throw StateError("Cannot write the document");
        }
        for (int number = 1; number <= total; ++number) {
            // begin() already opens the first page, so a new one is asked for only from the second
            // on.
            if (number > 1 && !writer.newPage()) {
                throw StateError("Cannot write the document");
            }
            Page& page = pages[static_cast<size_t>(number - 1)];
            const PdfSection& section = sections[page.section];
            // Set for each page, as the next one may belong to a section with another direction.
            painter.setLayoutDirection(section.direction);
            for (const Draw& draw : page.draws) {
                draw(painter);
            }
            // A written page is not needed again: its texts go with it once no later page
            // holds one of their lines.
            page.draws = std::vector<Draw>();
            if (section.footer) {
                flow.drawFooter(section, number, total, painter);
            }
        }
        // Ending the painter completes the PDF and can itself fail, so the total is reported only
        // after it.
        if (!painter.end()) {
            throw StateError("Cannot write the document");
        }
        if (pageTotal != nullptr) {
            *pageTotal = total;
        }
    }
    return bytes;
}

}  // namespace velmoria
