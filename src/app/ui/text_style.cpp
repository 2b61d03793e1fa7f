/*
 * Paints wrapped right-to-left text line by line, each line placed by its own width, and leaves
 * other text to the base style. A first layout of the whole text settles only the line breaks and
 * heights; then each line, freed of its trailing spaces, gets a layout of its own, and that one is
 * painted. Nothing is kept between calls: font, direction and pen come from the painter and the
 * arguments.
 */
#include "app/ui/text_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QTextLayout>
#include <QtMath>

namespace velmoria::ui {

namespace {

// A forced direction in the flags outranks the painter's own, and right to left is asked first.
bool rightToLeft(const QPainter* painter, int flags) {
    if ((flags & Qt::TextForceRightToLeft) != 0) {
        return true;
    }
    return (flags & Qt::TextForceLeftToRight) == 0 && painter->layoutDirection() == Qt::RightToLeft;
}

// The line without the spaces that ended it where it was broken.
QString withoutTrailingSpaces(QString line) {
    // A line of spaces only becomes empty but still takes up its height, which comes from the
    // first layout.
    while (!line.isEmpty() && (line.back().isSpace() || line.back() == QChar::LineSeparator)) {
        line.chop(1);
    }
    return line;
}

}  // namespace

void TextStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                             const QPalette& palette, bool enabled, const QString& text,
                             QPalette::ColorRole textRole) const {
    // Only wrapping right-to-left text needs the mend; mnemonics and the rarer ways of breaking
    // lines stay with Qt. (A label always asks for tabs to be expanded, as the layout does.)
    const int handled = Qt::TextWordWrap;
    const int leftToQt = Qt::TextShowMnemonic | Qt::TextWrapAnywhere | Qt::TextJustificationForced |
                         Qt::TextIncludeTrailingSpaces;
    if ((flags & handled) == 0 || (flags & leftToQt) != 0 || text.isEmpty() ||
        !rightToLeft(painter, flags)) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }

    // The line breaks and line positions of Qt's own painting of wrapped text.
    QString paragraphs = text;
    // QTextLayout breaks at the line separator, not at a newline. One character replaces one, so
    // the positions of the lines stay valid for mid() below.
    paragraphs.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WordWrap);
    QTextLayout layout(paragraphs, painter->font());
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(painter->font()).leading();
    qreal height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        height = qCeil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();

    // For a text 38 high in a rectangle of 60, the top moves down by 22 at the bottom and by 11
    // when centred; a text that is too tall gets a negative shift and overflows.
    qreal top = rect.top();
    if ((flags & Qt::AlignBottom) != 0) {
        top = rect.top() + rect.height() - height;
    } else if ((flags & Qt::AlignVCenter) != 0) {
        top = rect.top() + (rect.height() - height) / 2;
    }
    // Turns a leading AlignLeft into AlignRight here, unless AlignAbsolute is among the flags.
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(Qt::RightToLeft, Qt::Alignment(flags & Qt::AlignHorizontal_Mask));

    painter->save();
    // NoRole keeps the caller's pen; otherwise only the brush changes and the pen's width stays.
    // The save and restore around it keep the change from the caller.
    if (textRole != QPalette::NoRole) {
        painter->setPen(QPen(palette.brush(textRole), painter->pen().widthF()));
    }
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine wrapped = layout.lineAt(i);
        QTextLayout single(
            withoutTrailingSpaces(paragraphs.mid(wrapped.textStart(), wrapped.textLength())),
            painter->font());
        single.setTextOption(option);
        single.beginLayout();
        const QTextLine whole = single.createLine();
        single.endLayout();  // lays the line out, at its natural width
        const qreal width = whole.naturalTextWidth();
        // In a rectangle 200 wide, a line of 150 starts at 50 when aligned right and at 25 when
        // centred.
        qreal x = 0;
        if ((horizontal & Qt::AlignRight) != 0) {
            x = rect.width() - width;
        } else if ((horizontal & Qt::AlignHCenter) != 0) {
            x = (rect.width() - width) / 2;
        }
        single.draw(painter, QPointF(rect.left() + x, top + wrapped.y()));
    }
    painter->restore();
}

// The proxy owns the Fusion style it is given.
TextStyle::TextStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void installTextStyle() {
    // QApplication takes ownership of the style.
    QApplication::setStyle(new TextStyle);
}

}  // namespace velmoria::ui
