/*
 * Turns icon names into glyphs of an icon font and shows them through a painter, a pixmap, a label
 * or a button. Names are looked up in a table read from a bundled resource, and the drawing itself
 * happens in Icons::draw(), which the pixmap helpers and IconButton share. Labels and plain
 * buttons hold a finished pixmap, so they register a redo for a change of look; IconButton
 * resolves its colour while painting and needs none.
 */
#include "app/ui/icons.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <utility>

#include "app/ui/focus_ring.h"
#include "app/ui/input_guard.h"
#include "app/ui/look.h"
#include "app/ui/style.h"

namespace velmoria::ui {

namespace {

// Lines of the codepoints file look like:	"bar_chart": e26b,
const QHash<QString, char32_t>& codepoints() {
    // Filled on the first lookup and kept for the rest of the run. If the resource cannot be
    // opened the table stays empty, and any name then counts as unknown.
    static const QHash<QString, char32_t> table = [] {
        QHash<QString, char32_t> result;
        QFile file(QStringLiteral(":/assets/fonts/MaterialIcons-codepoints.scss"));
        if (!file.open(QIODevice::ReadOnly)) {
            return result;
        }
        static const QRegularExpression line(
            QStringLiteral("\"([a-z0-9_]+)\"\\s*:\\s*([0-9a-f]+)"));
        QString text = QString::fromUtf8(file.readAll());
        for (auto match = line.globalMatch(text); match.hasNext();) {
            auto found = match.next();
            bool ok = false;
            // The code is hexadecimal: "e26b" becomes 57963. Too many digits for a uint leave ok
            // false and the entry is skipped; a name met twice keeps its last code.
            uint code = found.captured(2).toUInt(&ok, 16);
            if (ok) {
                result.insert(found.captured(1), static_cast<char32_t>(code));
            }
        }
        return result;
    }();
    return table;
}

}  // namespace

char32_t Icons::codepoint(const QString& name) {
    return codepoints().value(name, 0);
}

QString Icons::fontFamily() {
    return QStringLiteral("Material Icons");
}

bool Icons::draw(QPainter& painter, const QRectF& box, const QString& name, const QColor& color) {
    char32_t code = codepoint(name);
    if (code == 0) {
        return false;
    }
    qreal size = std::min(box.width(), box.height());
    QFont glyphFont(fontFamily());
    // The shorter side decides, so a 30 by 24 box gives a 24 pixel glyph. QFont accepts no pixel
    // size below 1, hence the floor for an empty box.
    glyphFont.setPixelSize(std::max(1, qRound(size)));
    glyphFont.setStyleStrategy(QFont::PreferAntialias);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(glyphFont);
    painter.setPen(color);
    QString glyph = QString::fromUcs4(&code, 1);
    QFontMetricsF metrics(glyphFont);
    // The font draws each icon in its em square, from the baseline up.
    qreal width = metrics.horizontalAdvance(glyph);
    qreal height = metrics.ascent() + metrics.descent();
    // drawText() takes the baseline, not the top, so the line's height is centred on the box and
    // the ascent added. With an ascent of 22 and a descent of 2 in a 24 pixel box at 0, the
    // baseline lies at 12 - 12 + 22 = 22.
    QPointF baseline(box.center().x() - width / 2,
                     box.center().y() - height / 2 + metrics.ascent());
    painter.drawText(baseline, glyph);
    painter.restore();
    return true;
}

QPixmap Icons::pixmap(const QString& name, int size, const QColor& color) {
    qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    // Size 21 at a ratio of 2 gives 42 by 42 device pixels, while draw() still works in the
    // logical 21 by 21 because the ratio is set before the painter opens. A new pixmap's contents
    // are undefined, so it is cleared first; an unknown name leaves it transparent.
    QPixmap result(QSize(size, size) * ratio);
    result.setDevicePixelRatio(ratio);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    draw(painter, QRectF(0, 0, size, size), name, color);
    return result;
}

QLabel* Icons::label(const QString& name, int size, Colour colour, QWidget* parent) {
    auto* result = new QLabel(parent);
    setPixmap(result, name, size, colour);
    result->setFixedSize(size, size);
    return result;
}

void Icons::setPixmap(QLabel* label, const QString& name, int size, Colour colour) {
    auto draw = [label, name, size, colour] {
        label->setPixmap(pixmap(name, size, color(colour)));
    };
    draw();
    // The label is the connection's context, so the redo ends with it and the captured pointer is
    // not used afterwards.
    onLookChange(label, draw);
}

void Icons::setIcon(QAbstractButton* button, const QString& name, int size, Colour colour) {
    auto draw = [button, name, size, colour] {
        button->setIcon(pixmap(name, size, color(colour)));
    };
    draw();
    onLookChange(button, draw);
}

IconButton::IconButton(QString name, int iconSize, Colour colour, QWidget* parent)
    : QAbstractButton(parent), name(std::move(name)), glyphSize(iconSize), ink(colour) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

void IconButton::setIconName(const QString& newName) {
    name = newName;
    update();
}

QSize IconButton::sizeHint() const {
    int side = std::max(32, glyphSize + 8);
    return {side, side};
}

// Keeps the accessible name in step with the tool tip until someone sets another. Changing the
// hint from "Edit" to "Save" changes the name too, since it still equals spokenHint; a name such
// as "Edit bed" matches neither test and stays.
bool IconButton::event(QEvent* event) {
    if (event->type() == QEvent::ToolTipChange &&
        (accessibleName().isEmpty() || accessibleName() == spokenHint)) {
        spokenHint = toolTip();
        setAccessibleName(spokenHint);
    }
    return QAbstractButton::event(event);
}

void IconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF round = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (isDown() || hovered) {
        QColor wash = color(ink);
        wash.setAlphaF(isDown() ? 0.2 : 0.1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawEllipse(round);
    }
    if (showsFocusRing(this)) {
        drawFocusRingEllipse(painter, rect());
    }
    QColor glyph = color(ink);
    if (!isEnabled()) {
        glyph.setAlphaF(0.38);
    }
    QRectF box(0, 0, glyphSize, glyphSize);
    box.moveCenter(QRectF(rect()).center());
    Icons::draw(painter, box, name, glyph);
}

void IconButton::enterEvent(QEnterEvent* event) {
    hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void IconButton::leaveEvent(QEvent* event) {
    hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace velmoria::ui
