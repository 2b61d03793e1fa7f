#include "app/report/pdf_layout.h"

#include <QBuffer>
#include <QImage>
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

PdfItem PdfItem::picture(QByteArray png, QSizeF size) {
    PdfItem item;
    item.kind = Kind::picture;
    item.png = std::move(png);
    item.width = size.width();
    item.height = size.height();
    return item;
}

PdfItem PdfItem::drawing(std::function<void(QPainter&, const QRectF&)> paint, QSizeF size) {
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
    item.weights.resize(item.content.size(), 1);
    item.fill = fill;
    item.border = border;
    item.borderWidth = border.isValid() ? 0.6 : 0;
    return item;
}

PdfItem PdfItem::table(PdfItem heading, std::vector<PdfItem> rows) {
    PdfItem item;
    item.kind = Kind::table;
    item.content.reserve(rows.size() + 1);
    item.content.push_back(std::move(heading));
    std::move(rows.begin(), rows.end(), std::back_inserter(item.content));
    return item;
}

namespace {

using Draw = std::function<void(QPainter&)>;

struct Page {
    size_t section = 0;
    std::vector<Draw> draws;
};

// A text broken into lines for one width; line i starts at top[i] from the text's top.
struct TextLines {
    std::shared_ptr<QTextLayout> layout;
    std::vector<qreal> top;
    std::vector<qreal> height;
    QColor color;

    qreal total() const { return top.empty() ? 0 : top.back() + height.back(); }
};

class Flow {
  public:
    Flow(const PdfDocument& document, QPaintDevice* device) : doc(document), device(device) {}

    std::vector<Page> layOut() {
        for (size_t index = 0; index < doc.sections.size(); ++index) {
            layOutSection(index);
        }
        return std::move(pages);
    }

    // The items of a footer, placed at the bottom of a page.
    void placeFooter(const PdfSection& section, int page, int total, QPainter& painter) {
        std::vector<Draw> draws;
        std::vector<PdfItem> items = section.footer(page, total);
        qreal y = doc.pageSize.height() - doc.margins.bottom() -
                  stackHeight(items, contentWidth(), section.direction);
        placeStack(items, doc.margins.left(), y, contentWidth(), section.direction, draws);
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
        qreal headerHeight = placeStack(section.header, doc.margins.left(), doc.margins.top(),
                                        width, direction, header);
        qreal footerHeight =
            section.footer ? stackHeight(section.footer(1, 1), width, direction) : 0;
        top = doc.margins.top() + headerHeight;
        bottom = doc.pageSize.height() - doc.margins.bottom() - footerHeight;

        auto newPage = [&] {
            pages.push_back(Page{index, header});
            y = top;
            pageUsed = false;
        };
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
                    if (pageUsed && bottom - y < item.height) {
                        newPage();
                    }
                    break;
                case PdfItem::Kind::table:
                    layOutTable(item, width, direction, newPage);
                    break;
                case PdfItem::Kind::text:
                    if (item.style.breakable) {
                        TextLines lines = breakText(item, width, direction);
                        for (size_t line = 0; line < lines.top.size(); ++line) {
                            if (pageUsed && y + lines.height[line] > bottom) {
                                newPage();
                            }
                            placeLine(lines, line, doc.margins.left(), y, pages.back().draws);
                            y += lines.height[line] +
                                 (line + 1 < lines.top.size() ? item.style.lineSpacing : 0.0);
                            pageUsed = true;
                        }
                        break;
                    }
                    [[fallthrough]];
                default:
                    placeFlowing(item, width, direction, newPage);
            }
        }
    }

    // Places one whole item at the current position, on a new page when it does not fit.
    template <typename NewPage>
    void placeFlowing(const PdfItem& item, qreal width, Qt::LayoutDirection direction,
                      NewPage& newPage) {
        qreal height = itemHeight(item, width, direction);
        if (pageUsed && y + height > bottom) {
            newPage();
        }
        placeItem(item, doc.margins.left(), y, width, direction, pages.back().draws);
        y += height;
        pageUsed = true;
    }

    template <typename NewPage>
    void layOutTable(const PdfItem& table, qreal width, Qt::LayoutDirection direction,
                     NewPage& newPage) {
        if (table.content.empty()) {
            return;
        }
        const PdfItem& heading = table.content.front();
        const qreal headingHeight = itemHeight(heading, width, direction);
        for (size_t index = 1; index < table.content.size(); ++index) {
            const PdfItem& row = table.content[index];
            const qreal height = itemHeight(row, width, direction);
            // A row opens a page with the heading above it; the first row keeps the heading on
            // its page.
            const bool opensPage = index == 1 || (pageUsed && y + height > bottom);
            if (opensPage) {
                if (pageUsed && y + headingHeight + height > bottom) {
                    newPage();
                }
                placeFlowing(heading, width, direction, newPage);
            }
            placeFlowing(row, width, direction, newPage);
        }
    }

    // The cells' widths and leading edges (from the left) of a row `width` wide.
    static std::vector<std::pair<qreal, qreal>> cellPlaces(const PdfItem& row, qreal x, qreal width,
                                                           Qt::LayoutDirection direction) {
        qreal total = 0;
        for (qreal weight : row.weights) {
            total += weight;
        }
        std::vector<std::pair<qreal, qreal>> places;
        qreal used = 0;
        for (qreal weight : row.weights) {
            qreal cell = total > 0 ? width * weight / total : 0;
            qreal left = direction == Qt::RightToLeft ? x + width - used - cell : x + used;
            places.emplace_back(left, cell);
            used += cell;
        }
        return places;
    }

    QFont fontFor(const PdfTextStyle& style) const {
        QFont font(style.bold && !doc.boldFamily.isEmpty() ? doc.boldFamily : doc.regularFamily);
        font.setPointSizeF(style.size);
        font.setBold(style.bold);
        font.setHintingPreference(QFont::PreferNoHinting);
        // Any letter spacing turns ligatures off where a script does without them (fi, ffi), so
        // copied and searched text keeps its plain letters; this one is too small to see.
        font.setLetterSpacing(QFont::PercentageSpacing, 100.01);
        return font;
    }

    TextLines breakText(const PdfItem& item, qreal width, Qt::LayoutDirection section) const {
        QString text = item.text;
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        TextLines lines;
        lines.color = item.style.color;
        lines.layout = std::make_shared<QTextLayout>(text, fontFor(item.style), device);
        QTextOption option;
        Qt::LayoutDirection direction =
            item.style.direction == Qt::LayoutDirectionAuto ? section : item.style.direction;
        // Text the user wrote reads in its own direction (from its first letter).
        option.setTextDirection(item.style.ownDirection ? Qt::LayoutDirectionAuto : direction);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        bool rtl = section == Qt::RightToLeft;
        Qt::Alignment align = Qt::AlignHCenter;
        if (item.style.align == PdfAlign::leading) {
            align = rtl ? Qt::AlignRight : Qt::AlignLeft;
        } else if (item.style.align == PdfAlign::trailing) {
            align = rtl ? Qt::AlignLeft : Qt::AlignRight;
        }
        option.setAlignment(align | Qt::AlignAbsolute);
        lines.layout->setTextOption(option);
        lines.layout->beginLayout();
        qreal y = 0;
        for (QTextLine line = lines.layout->createLine(); line.isValid();
             line = lines.layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            lines.top.push_back(y);
            lines.height.push_back(line.height());
            y += line.height() + item.style.lineSpacing;
        }
        lines.layout->endLayout();
        return lines;
    }

    static void placeFill(const QRectF& rect, QColor color, std::vector<Draw>& out) {
        out.emplace_back([rect, color](QPainter& painter) { painter.fillRect(rect, color); });
    }

    static void placeLine(const TextLines& lines, size_t line, qreal x, qreal y,
                          std::vector<Draw>& out) {
        out.emplace_back([layout = lines.layout, line, at = QPointF(x, y - lines.top[line]),
                          color = lines.color](QPainter& painter) {
            painter.setPen(color);
            layout->lineAt(static_cast<int>(line)).draw(&painter, at);
        });
    }

    qreal itemHeight(const PdfItem& item, qreal width, Qt::LayoutDirection direction) const {
        switch (item.kind) {
            case PdfItem::Kind::text:
                return breakText(item, width, direction).total();
            case PdfItem::Kind::box:
                return stackHeight(item.content, width - 2 * item.padding, direction) +
                       2 * item.padding;
            case PdfItem::Kind::pageBreak:
                return 0;
            case PdfItem::Kind::row: {
                qreal height = 0;
                auto places = cellPlaces(item, 0, width, direction);
                for (size_t cell = 0; cell < item.content.size(); ++cell) {
                    height = std::max(
                        height, itemHeight(item.content[cell], places[cell].second, direction));
                }
                return height + item.borderWidth;
            }
            case PdfItem::Kind::table:
                return stackHeight(item.content, width, direction);
            default:
                return item.height;
        }
    }

    qreal stackHeight(const std::vector<PdfItem>& items, qreal width,
                      Qt::LayoutDirection direction) const {
        qreal height = 0;
        for (const PdfItem& item : items) {
            height += itemHeight(item, width, direction);
        }
        return height;
    }

    // Places items one below the other without breaking; gives the height used.
    qreal placeStack(const std::vector<PdfItem>& items, qreal x, qreal y, qreal width,
                     Qt::LayoutDirection direction, std::vector<Draw>& out) const {
        qreal start = y;
        for (const PdfItem& item : items) {
            placeItem(item, x, y, width, direction, out);
            y += itemHeight(item, width, direction);
        }
        return y - start;
    }

    void placeItem(const PdfItem& item, qreal x, qreal y, qreal width,
                   Qt::LayoutDirection direction, std::vector<Draw>& out) const {
        switch (item.kind) {
            case PdfItem::Kind::text: {
                TextLines lines = breakText(item, width, direction);
                for (size_t line = 0; line < lines.top.size(); ++line) {
                    placeLine(lines, line, x, y + lines.top[line], out);
                }
                break;
            }
            case PdfItem::Kind::box:
                placeBox(item, x, y, width, direction, out);
                break;
            case PdfItem::Kind::fixedBox: {
                qreal inner = stackHeight(item.content, width, direction);
                placeStack(item.content, x, y + (item.height - inner) / 2, width, direction, out);
                break;
            }
            case PdfItem::Kind::bar:
            case PdfItem::Kind::divider:
                placeFill(QRectF(x, y, width, item.height), item.fill, out);
                break;
            case PdfItem::Kind::picture:
                placePicture(item, x, y, width, out);
                break;
            case PdfItem::Kind::drawing: {
                const qreal drawn = item.width > 0 ? std::min(item.width, width) : width;
                out.emplace_back([paint = item.paint,
                                  target = QRectF(x + (width - drawn) / 2, y, drawn, item.height)](
                                     QPainter& painter) {
                    painter.save();
                    paint(painter, target);
                    painter.restore();
                });
                break;
            }
            case PdfItem::Kind::row:
                placeRow(item, x, y, width, direction, out);
                break;
            case PdfItem::Kind::table:
                placeStack(item.content, x, y, width, direction, out);
                break;
            case PdfItem::Kind::gap:
            case PdfItem::Kind::pageBreak:
                break;
        }
    }

    // A box's fill and border, then its content inside the padding.
    void placeBox(const PdfItem& item, qreal x, qreal y, qreal width, Qt::LayoutDirection direction,
                  std::vector<Draw>& out) const {
        qreal height = itemHeight(item, width, direction);
        out.emplace_back([item, rect = QRectF(x, y, width, height)](QPainter& painter) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            qreal half = item.border.isValid() ? item.borderWidth / 2 : 0;
            painter.setPen(item.border.isValid() ? QPen(item.border, item.borderWidth)
                                                 : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRoundedRect(rect.adjusted(half, half, -half, -half), item.radius,
                                    item.radius);
            painter.restore();
        });
        placeStack(item.content, x + item.padding, y + item.padding, width - 2 * item.padding,
                   direction, out);
    }

    // A picture scaled to fit its place, centred in it.
    void placePicture(const PdfItem& item, qreal x, qreal y, qreal width,
                      std::vector<Draw>& out) const {
        QImage image = QImage::fromData(item.png, "PNG");
        if (image.isNull()) {
            throw StateError("Cannot read a picture of the document");
        }
        QSizeF fitted =
            QSizeF(image.size()).scaled(QSizeF(item.width, item.height), Qt::KeepAspectRatio);
        QRectF target(x + (width - fitted.width()) / 2, y + (item.height - fitted.height()) / 2,
                      fitted.width(), fitted.height());
        out.emplace_back([image = std::move(image), target](QPainter& painter) {
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // Charts are thin lines and small labels: JPEG would blur them.
            painter.setRenderHint(QPainter::LosslessImageRendering);
            painter.drawImage(target, image);
            painter.restore();
        });
    }

    // A table row's fill and bottom line, then each cell in its place.
    void placeRow(const PdfItem& item, qreal x, qreal y, qreal width, Qt::LayoutDirection direction,
                  std::vector<Draw>& out) const {
        qreal height = itemHeight(item, width, direction);
        if (item.fill.isValid()) {
            placeFill(QRectF(x, y, width, height), item.fill, out);
        }
        if (item.border.isValid()) {
            // The border is a line along the row's bottom.
            placeFill(QRectF(x, y + height - item.borderWidth, width, item.borderWidth),
                      item.border, out);
        }
        auto places = cellPlaces(item, x, width, direction);
        for (size_t cell = 0; cell < item.content.size(); ++cell) {
            placeItem(item.content[cell], places[cell].first, y, places[cell].second, direction,
                      out);
        }
    }

    const PdfDocument& doc;
    QPaintDevice* device;
    std::vector<Page> pages;
    qreal top = 0;
    qreal bottom = 0;
    qreal y = 0;
    bool pageUsed = false;
};

}  // namespace

QByteArray PdfDocument::render(int* pageTotal) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) {
        throw StateError("Cannot write the document");
    }
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(creator);
        // One device unit is one point, so the layout's lengths go to the page unchanged.
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(QPageSize(pageSize, QPageSize::Point),
                                         QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
        Flow flow(*this, &writer);
        std::vector<Page> pages = flow.layOut();
        int total = static_cast<int>(pages.size());
        QPainter painter;
        if (total == 0 || !painter.begin(&writer)) {
            throw StateError("Cannot write the document");
        }
        for (int number = 1; number <= total; ++number) {
            if (number > 1 && !writer.newPage()) {
                throw StateError("Cannot write the document");
            }
            const Page& page = pages[static_cast<size_t>(number - 1)];
            const PdfSection& section = sections[page.section];
            painter.setLayoutDirection(section.direction);
            for (const Draw& draw : page.draws) {
                draw(painter);
            }
            if (section.footer) {
                flow.placeFooter(section, number, total, painter);
            }
        }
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
