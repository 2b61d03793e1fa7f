/*
 * Draws a horizontal slider, moves it on a press and gives its value to screen readers as a number
 * and as words. Painting and pressing both ask the style for the thumb's place, so they follow the
 * style sheet that restyle() sets. The first slider made installs a factory through which Qt gets
 * a SliderAccessible; that object keeps no copy of the value but reads and sets the slider itself.
 * The wording set with setValueText() reaches a reader through valueText(), which feeds the value
 * text and the read-only text alike.
 */
#include "app/ui/slider.h"

#include <QAccessible>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

#include "app/ui/focus_ring.h"
#include "app/ui/input_guard.h"
#include "app/ui/palette.h"

namespace velmoria::ui {

namespace {

// The ring keeps this much room around the thumb: the ring and the thumb just fit in the
// slider's height.
constexpr qreal ringGap = 1;

class SliderAccessible : public ValueAccessible {
  public:
    explicit SliderAccessible(Slider* slider) : ValueAccessible(slider, QAccessible::Slider) {}

    QString valueText() const override { return slider()->valueText(); }
    QVariant currentValue() const override { return double(slider()->value()); }
    // A reader sends a double: 59.6 is rounded to 60, and setValue() then holds it within the
    // slider's range.
    void setCurrentValue(const QVariant& value) override {
        slider()->setValue(qRound(value.toDouble()));
    }
    QVariant maximumValue() const override { return double(slider()->maximum()); }
    QVariant minimumValue() const override { return double(slider()->minimum()); }
    QVariant minimumStepSize() const override { return double(slider()->singleStep()); }

  private:
    // The cast holds because sliderAccessible() makes this object only after qobject_cast has
    // found a Slider.
    Slider* slider() const { return static_cast<Slider*>(widget()); }
};

// Null for other objects lets Qt go on to its other factories; an interface returned here belongs
// to Qt's accessibility cache.
QAccessibleInterface* sliderAccessible(const QString&, QObject* object) {
    if (auto* slider = qobject_cast<Slider*>(object)) {
        return new SliderAccessible(slider);
    }
    return nullptr;
}

}  // namespace

// The casts matter: each interface is a separate base at its own address, and once the pointer is
// a void* nothing can adjust it any more.
void* ValueAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString ValueAccessible::text(QAccessible::Text kind) const {
    return kind == QAccessible::Value ? valueText() : QAccessibleWidget::text(kind);
}

void ValueAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

// A negative end means up to the end of the words. The start is clamped first and then serves as
// the lower bound of the end, so a reversed range comes out empty: of "60%", (1, -1) gives "0%"
// and (2, 1) gives nothing.
QString ValueAccessible::text(int startOffset, int endOffset) const {
    const QString words = valueText();
    const int from = std::clamp(startOffset, 0, static_cast<int>(words.size()));
    const int to = endOffset < 0 ? static_cast<int>(words.size())
                                 : std::clamp(endOffset, from, static_cast<int>(words.size()));
    return words.mid(from, to - from);
}

int ValueAccessible::characterCount() const {
    return static_cast<int>(valueText().size());
}

QString ValueAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(sliderAccessible);
    }
    setCursor(Qt::PointingHandCursor);
    restyle();
}

void Slider::setValueText(std::function<QString(int)> words) {
    wording = std::move(words);
}

QString Slider::valueText() const {
    // The test is needed, as calling an empty std::function throws.
    return wording ? wording(value()) : QString::number(value());
}

QRect Slider::thumbRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void Slider::changeEvent(QEvent* event) {
    QSlider::changeEvent(event);
    // The sheet names the filled part by its side, so a change of direction needs a new sheet.
    // Setting it raises a style change, not another direction change, so this does not loop.
    if (event->type() == QEvent::LayoutDirectionChange) {
        restyle();
    }
}

void Slider::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    if (!showsFocusRing(this)) {
        return;
    }
    // A circle around the thumb, kept inside the slider at the ends of the groove.
    const qreal grow = ringGap + focusRingWidth;
    QRectF ring = QRectF(thumbRect()).adjusted(-grow, -grow, grow, grow);
    const QRectF room = rect();
    // At either end of the groove the ring is shifted inwards rather than cut off. The inner max
    // keeps the upper bound from falling below 0 when the slider is smaller than the ring, which
    // std::clamp does not allow.
    ring.moveLeft(std::clamp(ring.left(), 0.0, std::max(0.0, room.width() - ring.width())));
    ring.moveTop(std::clamp(ring.top(), 0.0, std::max(0.0, room.height() - ring.height())));
    QPainter painter(this);
    drawFocusRingEllipse(painter, ring);
}

void Slider::mousePressEvent(QMouseEvent* event) {
    // A press on the thumb itself skips the jump, so taking hold of it off-centre does not change
    // the value.
    if (event->button() == Qt::LeftButton && !thumbRect().contains(event->position().toPoint())) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect groove =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        const int thumb = thumbRect().width();
        // The thumb's left edge can travel the groove's width less the thumb; at least 1 keeps the
        // clamp's bounds in order. With a groove of 222 from x = 0 and a thumb of 22 the span is
        // 200. A click at x = 31 gives 31 - 11 = 20, which in a range of 0 to 100 is the value 10,
        // or 90 when upsideDown counts from the right.
        const int span = std::max(1, groove.width() - thumb);
        const int at = qRound(event->position().x()) - groove.x() - thumb / 2;
        setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), std::clamp(at, 0, span),
                                                 span, option.upsideDown));
        // The thumb is under the pointer now: the press below takes hold of it.
    }
    QSlider::mousePressEvent(event);
}

void Slider::restyle() {
    // Style sheets name the groove's parts by their place, not by their value: the sub-page
    // is always left of the thumb. A right-to-left slider counts from the right, so there the
    // filled part is the add-page.
    const QString filled = layoutDirection() == Qt::RightToLeft ? QStringLiteral("add-page")
                                                                : QStringLiteral("sub-page");
    // The handle's margin of -8 lets it stand out above and below the groove: 6 + 2 * 8 = 22 high,
    // equal to its width, so the radius of 11 makes it a circle. These numbers change together.
    setStyleSheet(ui::styleSheet(
        QStringLiteral(
            "QSlider::groove:horizontal { height: 6px; background: @sliderGroove; border-radius: "
            "3px; }"
            "QSlider::%1:horizontal { background: @green; border-radius: 3px; }"
            "QSlider::handle:horizontal { background: @green; width: 22px; margin: -8px 0;"
            " border-radius: 11px; }")
            .arg(filled)));
}

}  // namespace velmoria::ui
