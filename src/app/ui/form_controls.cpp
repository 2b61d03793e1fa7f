/*
 * Paints a drop-down list and a tick box by hand in place of the platform style, and describes the
 * drop-down to screen readers. Both paint handlers work from the live widget state (enabled,
 * checked, pressed, hovered, focused) and keep no copy of it, so a change shows at the next
 * repaint. The first ChoiceBox constructed registers a factory with Qt's accessibility layer,
 * which then builds the reader's view of such boxes on request. Opening the list, choosing and
 * toggling stay with QComboBox and QCheckBox.
 */
#include "app/ui/form_controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include "app/ui/focus_ring.h"
#include "app/ui/icons.h"
#include "app/ui/input_guard.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"

namespace velmoria::ui {

namespace {

constexpr quint32 disabledOutline = ui::palette::toolkit::disabledOutline;
constexpr quint32 disabledField = ui::palette::toolkit::disabledField;
constexpr qreal fieldRadius = 12;
constexpr qreal boxRadius = 6;

}  // namespace

namespace {

// The closed list as a reader meets it: a combo box that reads its name and the chosen item.
// The items of the closed list are not offered: they are not shown, and the list that opens is
// a window of its own that the reader meets when it takes the focus.
class ChoiceBoxAccessible : public QAccessibleWidget {
  public:
    explicit ChoiceBoxAccessible(ChoiceBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    // The value is the chosen item. The name falls back to it only when the base class finds none,
    // so a box without a label is still announced as something.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return box()->currentText();
        }
        QString own = QAccessibleWidget::text(kind);
        return kind == QAccessible::Name && own.isEmpty() ? box()->currentText() : own;
    }
    // These four answers must agree: with a count of 0, a reader cannot reach an item by index, by
    // search or by screen position.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QStringList actionNames() const override { return {showMenuAction(), setFocusAction()}; }
    // The press action is accepted too, although actionNames() does not list it; other names go to
    // the base class.
    void doAction(const QString& name) override {
        if (name == showMenuAction() || name == pressAction()) {
            box()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

  private:
    // The cast is unchecked and relies on the constructor taking only a ChoiceBox.
    ChoiceBox* box() const { return static_cast<ChoiceBox*>(widget()); }
};

// Returning null for other objects lets Qt go on to its other factories.
QAccessibleInterface* choiceBoxAccessible(const QString&, QObject* object) {
    if (auto* box = qobject_cast<ChoiceBox*>(object)) {
        return new ChoiceBoxAccessible(box);
    }
    return nullptr;
}

}  // namespace

ChoiceBox::ChoiceBox(QWidget* parent, int height) : QComboBox(parent) {
    // A function-local static runs its initialiser once, so further boxes do not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(choiceBoxAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setFont(ui::font(16));
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QPalette colours = view()->palette();
    colours.setColor(QPalette::Highlight, color(palette::paleSelected));
    colours.setColor(QPalette::HighlightedText, color(palette::ink));
    view()->setPalette(colours);
}

void ChoiceBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    const qreal border = 1.5;
    painter.setPen(QPen(color(enabled ? palette::disabledFill : disabledOutline), border));
    painter.setBrush(color(enabled ? palette::white : disabledField));
    // A pen is centred on its path, so the path is inset by half the border, 0.75 px; without that
    // the outer half of the stroke would be clipped.
    painter.drawRoundedRect(
        QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), fieldRadius,
        fieldRadius);
    if (showsFocusRing(this)) {
        drawFocusRing(painter, rect(), fieldRadius);
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The label gives up 30 px to the arrow: 24 for the icon and 6 as a gap. At width 200, inner
    // spans 14 to 188, the arrow 164 to 188 and the label 14 to 158; right to left, the arrow
    // takes 14 to 38 and the label 44 to 188.
    const QRectF inner = QRectF(rect()).adjusted(14, 0, -12, 0);
    const QRectF arrow(rtl ? inner.left() : inner.right() - 24, inner.center().y() - 12, 24, 24);
    Icons::draw(painter, arrow, QStringLiteral("expand_more"),
                color(enabled ? palette::deepGreen : palette::disabledInk));
    painter.setPen(color(enabled ? palette::ink : palette::disabledInk));
    painter.setFont(font());
    const QRectF label = inner.adjusted(rtl ? 30 : 0, 0, rtl ? 0 : -30, 0);
    painter.drawText(
        label, static_cast<int>(Qt::AlignVCenter | leadingEdge(layoutDirection())),
        painter.fontMetrics().elidedText(currentText(), Qt::ElideRight, qRound(label.width())));
}

TickBox::TickBox(QWidget* parent) : QCheckBox(parent) {
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint when the pointer enters or leaves, which the underMouse() test in
    // paintEvent() depends on.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(side, side);
}

QSize TickBox::sizeHint() const {
    return {side, side};
}

QSize TickBox::minimumSizeHint() const {
    return sizeHint();
}

// The whole 26 px widget takes the click, including the margin around the drawn square.
bool TickBox::hitButton(const QPoint& position) const {
    return rect().contains(position);
}

void TickBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    const bool ticked = isChecked();
    QRectF box(0, 0, boxSide, boxSide);
    box.moveCenter(QRectF(rect()).center());
    const quint32 accent = enabled ? palette::green : palette::disabledFill;
    QColor fill = color(ticked ? accent : palette::white);
    // Pressed is tested before hovered because the pointer is usually over the box during a press,
    // and the hover colour would otherwise win.
    if (isDown()) {
        fill = color(ticked ? palette::greenPressed : palette::palePressed);
    } else if (underMouse() && enabled) {
        fill = color(ticked ? palette::greenHover : palette::paleHover);
    }
    const qreal border = 1.5;
    painter.setPen(QPen(color(accent), border));
    painter.setBrush(fill);
    painter.drawRoundedRect(box.adjusted(border / 2, border / 2, -border / 2, -border / 2),
                            boxRadius, boxRadius);
    if (ticked) {
        Icons::draw(painter, box.adjusted(2, 2, -2, -2), QStringLiteral("check"),
                    color(palette::white));
    }
    if (showsFocusRing(this)) {
        // The ring follows the widget's edge, 3 px outside the square, so its radius grows by the
        // same 3 to 9 and the corners stay concentric.
        drawFocusRing(painter, rect(), boxRadius + 3);
    }
}

}  // namespace velmoria::ui
