/*
 * Shows an hour wheel beside a minute wheel, turned by mouse, scroll wheel, keys or screen reader.
 * A wheel holds no list of entries: it chooses among rows numbered from 1 with no upper end, and
 * the picker's functions turn a row number into repeating text. The scroll offset in pixels leads,
 * and setOffset derives the chosen row from it and reports a change. Taps, keys and finished drags
 * go through animateTo, which brings the wheel to rest on a whole row, and the picker passes the
 * new row on as text.
 */
#include "app/ui/compact_time_picker.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "app/ui/focus_ring.h"
#include "app/ui/input_guard.h"
#include "app/ui/palette.h"
#include "app/ui/slider.h"
#include "app/ui/style.h"
#include "core/diary/sleep_timing.h"

namespace velmoria {

namespace {

using ui::palette::green;
constexpr quint32 selectedFill = ui::palette::paleSelected;
constexpr quint32 rowFill = ui::palette::toolkit::timeRowFill;
constexpr quint32 digits = ui::palette::toolkit::timeDigits;
// The chosen row's digits: 5:1 on its pale fill.
constexpr quint32 selectedDigits = ui::palette::focusGreen;
constexpr quint32 captionInk = ui::palette::hintInk;
constexpr qreal windowRadius = 12;
constexpr qreal rowRadius = 9;
constexpr int columnWidth = 96;
// A drag shorter than this is a tap.
constexpr qreal tapSlop = 4;
// A mouse wheel sends its steps a few milliseconds apart; a pause this long ends the scroll.
constexpr int wheelRestMilliseconds = 90;

// A C++ remainder keeps the sign of the dividend: -13 % 24 is -13, and adding 24 and reducing
// again gives 11.
long long positiveModulo(long long value, long long by) {
    return ((value % by) + by) % by;
}

QString twoDigits(long long value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

std::optional<long long> wholeOf(const QString& text) {
    return SleepTiming::parseWhole(ui::stdstr(text));
}

// A column of the wheel: a spin box over the column's numbers, read as the whole time, because
// the time is the answer and each column alone says half of it.
class WheelColumnAccessible : public ui::ValueAccessible {
  public:
    explicit WheelColumnAccessible(WheelColumn* column)
        : ValueAccessible(column, QAccessible::SpinBox) {}

    QString valueText() const override {
        // The whole time is found through the parent, so a column must be a direct child of the
        // picker; elsewhere it reads just its own number.
        auto* picker = qobject_cast<CompactTimePicker*>(column()->parentWidget());
        return ui::leftToRightRun(picker != nullptr ? picker->timeText()
                                                    : column()->selectedText());
    }

    QStringList actionNames() const override {
        return {increaseAction(), decreaseAction(), setFocusAction()};
    }

    void doAction(const QString& name) override {
        if (name == increaseAction() || name == decreaseAction()) {
            // A step is one row, not one unit: on the minutes it adds a quarter of an hour, and
            // from 45 it goes on to 00 without touching the hour.
            column()->stepBy(name == increaseAction() ? 1 : -1);
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    QVariant currentValue() const override { return column()->selectedText().toDouble(); }
    void setCurrentValue(const QVariant& value) override {
        column()->turnTo(qRound(value.toDouble()));
    }
    QVariant minimumValue() const override { return double(column()->lowestValue()); }
    QVariant maximumValue() const override { return double(column()->highestValue()); }
    QVariant minimumStepSize() const override { return double(column()->valueStep()); }

  private:
    WheelColumn* column() const { return static_cast<WheelColumn*>(widget()); }
};

QAccessibleInterface* wheelAccessible(const QString&, QObject* object) {
    if (auto* column = qobject_cast<WheelColumn*>(object)) {
        return new WheelColumnAccessible(column);
    }
    // Null lets Qt go on to its other factories for objects that are not wheels.
    return nullptr;
}

}  // namespace

WheelColumn::WheelColumn(std::function<QString(long long)> rowText, long long startIndex,
                         qreal rowHeight, QWidget* parent)
    : QWidget(parent), rowText(std::move(rowText)), height(rowHeight), index(startIndex) {
    static bool installed = false;
    // Qt keeps one list of factories for the whole program, so a single installation serves all
    // wheels.
    if (!installed) {
        installed = true;
        QAccessible::installFactory(wheelAccessible);
    }
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    scrollOffset = std::max<qreal>(0, static_cast<qreal>(index - 1) * height);
    motion.setEasingCurve(QEasingCurve::OutCubic);
    // Setting the ends of a stopped animation also reports a value: only a running one moves.
    connect(&motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (motion.state() == QAbstractAnimation::Running) {
            setOffset(value.toReal());
        }
    });
    // Lands exactly on the target. A stop() half way does not report finished, so a press or
    // scroll that interrupts the animation keeps the offset it caught.
    connect(&motion, &QVariantAnimation::finished, this,
            [this] { setOffset(motion.endValue().toReal()); });
    rest.setSingleShot(true);
    rest.setInterval(wheelRestMilliseconds);
    connect(&rest, &QTimer::timeout, this, &WheelColumn::snap);
}

// The one place where scrolling changes the chosen row. Offset 0 is row 1, and nothing lies before
// it. The signal goes out while the wheel still moves, whenever another row becomes the nearest,
// so listeners hear the rows passed on the way and not just the final one.
void WheelColumn::setOffset(qreal offset) {
    scrollOffset = std::max<qreal>(0, offset);
    // With rows 40 high, offset 99 is 2.475 rows and gives row 3; offset 100 is 2.5, rounds up and
    // gives row 4.
    auto selected = static_cast<long long>(std::round(scrollOffset / height)) + 1;
    if (selected != index) {
        // The index is set before the signal, because the picker's slots read the time back from
        // the columns.
        index = selected;
        emit selectionChanged(index);
    }
    update();
}

void WheelColumn::animateTo(qreal offset, int milliseconds) {
    motion.stop();
    offset = std::max<qreal>(0, offset);
    // Already there: an animation would only repaint the same picture, so the offset is set
    // directly.
    if (std::abs(offset - scrollOffset) < 0.01) {
        setOffset(offset);
        return;
    }
    motion.setDuration(milliseconds);
    motion.setStartValue(scrollOffset);
    motion.setEndValue(offset);
    motion.start();
}

// The inverse of the row computed in setOffset. Row 0 can be drawn and tapped above row 1; its
// negative offset is clamped in animateTo, so the wheel goes to row 1.
void WheelColumn::tapRow(long long row) {
    animateTo(static_cast<qreal>(row - 1) * height, tapMilliseconds);
}

void WheelColumn::snap() {
    animateTo(restingOffset(), snapMilliseconds);
}

qreal WheelColumn::restingOffset() const {
    return std::round(scrollOffset / height) * height;
}

// Keeps the chosen row and moves the offset to where that row lies at the new height. The offset
// is written directly, not through setOffset, so no change is reported. A height of zero or less
// is refused, since the row computations divide by it.
void WheelColumn::setRowHeight(qreal rowHeight) {
    if (rowHeight <= 0 || qFuzzyCompare(rowHeight, height)) {
        return;
    }
    // The animation's end is in pixels of the old height, and a pending snap is pointless once the
    // offset is exact.
    motion.stop();
    rest.stop();
    height = rowHeight;
    scrollOffset = std::max<qreal>(0, static_cast<qreal>(index - 1) * height);
    updateGeometry();
    update();
}

bool WheelColumn::isAnimating() const {
    return motion.state() == QAbstractAnimation::Running || rest.isActive();
}

QSize WheelColumn::sizeHint() const {
    return {columnWidth, qCeil(visibleRows * height)};
}

QSize WheelColumn::minimumSizeHint() const {
    return {64, qCeil(visibleRows * height)};
}

// Counts rows from the top edge, where row r begins at r * height. The chosen row rests at offset
// (r - 1) * height, which puts it one row below the top: with height 40 and row 3 chosen the
// offset is 80, so y 10 hits row 2 and y 50 hits row 3.
long long WheelColumn::rowAt(qreal y) const {
    return static_cast<long long>(std::floor((scrollOffset + y) / height));
}

void WheelColumn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF window = QRectF(rect());
    QPainterPath clip;
    clip.addRoundedRect(window, windowRadius, windowRadius);
    painter.setClipPath(clip);
    painter.fillRect(window, ui::color(ui::palette::white));
    long long first = rowAt(0);
    // The rows past visibleRows cover the strip that opens at the bottom while the wheel stands
    // between two rows.
    for (long long row = first; row <= first + visibleRows + 1; ++row) {
        qreal top = static_cast<qreal>(row) * height - scrollOffset;
        QRectF box = QRectF(0, top, window.width(), height).adjusted(3, 2, -3, -2);
        bool selected = row == index;
        if (selected) {
            painter.setPen(QPen(ui::color(green), 1.5));
            painter.setBrush(ui::color(selectedFill));
            // Half the pen's width of 1.5, so that the outline stays inside the box.
            painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), rowRadius, rowRadius);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ui::color(rowFill));
            painter.drawRoundedRect(box, rowRadius, rowRadius);
        }
        painter.setPen(ui::color(selected ? selectedDigits : digits));
        painter.setFont(ui::font(19, selected ? 700 : 400));
        painter.drawText(box, Qt::AlignCenter, rowText(row));
    }
    if (ui::showsFocusRing(this)) {
        // The rounded clip would otherwise cut into the ring at the window's edge.
        painter.setClipping(false);
        ui::drawFocusRing(painter, window, windowRadius);
    }
}

void WheelColumn::wheelEvent(QWheelEvent* event) {
    motion.stop();
    // Touchpads may report pixels, which are followed exactly; a mouse reports angles, where a
    // usual notch is 120 and moves one row. A positive delta leads to earlier rows.
    qreal delta = !event->pixelDelta().isNull() ? event->pixelDelta().y()
                                                : event->angleDelta().y() / 120.0 * height;
    setOffset(scrollOffset - delta);
    // Each event starts the wait again, so the snap to a whole row comes after the last one and
    // does not pull against a scroll in progress.
    rest.start();
    event->accept();
}

void WheelColumn::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    motion.stop();
    // A snap still due from the scroll wheel would otherwise move the rows under the pressed
    // pointer.
    rest.stop();
    dragging = true;
    dragMoved = false;
    dragStartY = event->position().y();
    dragStartOffset = scrollOffset;
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void WheelColumn::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging) {
        return;
    }
    qreal moved = event->position().y() - dragStartY;
    // Once beyond the slop the press stays a drag, even if the pointer returns to where it began,
    // so the release does not count as a tap.
    if (std::abs(moved) > tapSlop) {
        dragMoved = true;
    }
    if (dragMoved) {
        // Measured from the press and not from the last move, so rounding does not add up, and a
        // drag held at row 1 follows the pointer again once it comes back.
        setOffset(dragStartOffset - moved);
    }
}

void WheelColumn::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging || event->button() != Qt::LeftButton) {
        return;
    }
    dragging = false;
    if (dragMoved) {
        snap();
    } else {
        // The offset has not changed since the press, so this is the row the user saw under the
        // pointer.
        tapRow(rowAt(event->position().y()));
    }
}

long long WheelColumn::heading() const {
    // Keys step from where a running animation is heading, so quick presses add up.
    return motion.state() == QAbstractAnimation::Running
               ? static_cast<long long>(std::round(motion.endValue().toReal() / height)) + 1
               : index;
}

// Two quick steps down from row 30 aim at 31 and then 32, although the wheel may still show 30
// when the second one comes.
void WheelColumn::stepBy(long long rows) {
    tapRow(std::max<long long>(1, heading() + rows));
}

// Turns to the nearest row that carries the value, looking outward from the row the wheel is
// heading for. At equal distance the later row wins: from minute 45 to 15 it is two rows either
// way, and the wheel goes forward. Rows before 1 are passed over, and a value that no row carries
// leaves the wheel as it is.
void WheelColumn::turnTo(int value) {
    // A day has 24 hours, and no column repeats later than that.
    const long long from = heading();
    for (long long distance = 0; distance <= 24; ++distance) {
        for (long long row : {from + distance, from - distance}) {
            if (row >= 1 && valueOf(row) == value) {
                tapRow(row);
                return;
            }
        }
    }
}

// Scans 24 rows from the chosen one, a full round of the hours and six of the minutes, so the
// result does not depend on where the wheel stands.
int WheelColumn::lowestValue() const {
    int lowest = valueOf(index);
    for (long long row = index + 1; row < index + 24; ++row) {
        lowest = std::min(lowest, valueOf(row));
    }
    return lowest;
}

int WheelColumn::highestValue() const {
    int highest = valueOf(index);
    for (long long row = index + 1; row < index + 24; ++row) {
        highest = std::max(highest, valueOf(row));
    }
    return highest;
}

// The smallest rise between neighbouring rows. The fall where the column starts over, from 45 to 0
// for the minutes, is negative and is skipped, which leaves 15. A column that never rises gives 1,
// so a reader does not get a step of zero.
int WheelColumn::valueStep() const {
    int step = 0;
    for (long long row = index; row < index + 24; ++row) {
        int difference = valueOf(row + 1) - valueOf(row);
        if (difference > 0 && (step == 0 || difference < step)) {
            step = difference;
        }
    }
    return std::max(step, 1);
}

void WheelColumn::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            // Up leads to the earlier row, the one drawn above the chosen one.
            stepBy(-1);
            return;
        case Qt::Key_Down:
            stepBy(1);
            return;
        case Qt::Key_PageUp:
            stepBy(-visibleRows);
            return;
        case Qt::Key_PageDown:
            stepBy(visibleRows);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

CompactTimePicker::CompactTimePicker(const Inputs& inputs, QWidget* parent)
    : QWidget(parent),
      firstHour(inputs.firstHour),
      hours(new WheelColumn(
          [first = inputs.firstHour](long long row) { return hourText(row, first); },
          hourStartIndex(inputs.initialHour, inputs.firstHour), inputs.rowHeight, this)),
      minutes(new WheelColumn(&CompactTimePicker::minuteText,
                              minuteStartIndex(inputs.initialMinute), inputs.rowHeight, this)),
      hoursCaption(new QLabel(this)),
      minutesCaption(new QLabel(this)) {
    hours->setObjectName(QStringLiteral("hourWheel"));
    minutes->setObjectName(QStringLiteral("minuteWheel"));
    // A clock time reads hours first, on the left, in every language: the wheel is not
    // mirrored in Hebrew, and neither are its captions above their columns.
    setLayoutDirection(Qt::LeftToRight);
    setLabels(inputs.hoursLabel, inputs.minutesLabel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    for (auto [caption, column] :
         {std::pair{hoursCaption, hours}, std::pair{minutesCaption, minutes}}) {
        caption->setFont(ui::font(13));
        ui::setTextColor(caption, captionInk);
        caption->setAlignment(Qt::AlignCenter);
        auto* stack = new QVBoxLayout;
        stack->setSpacing(5);
        stack->addWidget(caption);
        stack->addWidget(column);
        row->addLayout(stack, 1);
    }
    // The accessible values are announced before the picker's own signal, so a slot that turns a
    // wheel again causes its announcement after this one.
    connect(hours, &WheelColumn::selectionChanged, this, [this](long long row) {
        announceTime();
        emit hourChanged(hourText(row, firstHour));
    });
    connect(minutes, &WheelColumn::selectionChanged, this, [this](long long row) {
        announceTime();
        emit minuteChanged(minuteText(row));
    });
}

QString CompactTimePicker::timeText() const {
    return hours->selectedText() + QStringLiteral(":") + minutes->selectedText();
}

void CompactTimePicker::announceTime() {
    // Both columns read as the whole time, so a turn of either changes the value of both.
    for (WheelColumn* column : {hours, minutes}) {
        QAccessibleValueChangeEvent event(column, column->selectedText().toDouble());
        QAccessible::updateAccessibility(&event);
    }
}

// Finds the row whose hourText is the initial hour, or the first hour when the text is no whole
// number. For hour 7 with first hour 20, 7 - 20 is -13, which becomes 11, and hourText turns 11 +
// 20 back into 07. This holds as long as hourBase is a multiple of 24.
long long CompactTimePicker::hourStartIndex(const QString& initialHour, int firstHour) {
    long long hour = wholeOf(initialHour).value_or(firstHour);
    return positiveModulo(positiveModulo(hour, 24) - firstHour, 24) + hourBase;
}

// Rounds down to the quarter: 50 / 15 is 3, which minuteText shows as 45. Text that is no whole
// number starts at 00. minuteBase must be a multiple of 4 for the two functions to agree.
long long CompactTimePicker::minuteStartIndex(const QString& initialMinute) {
    long long minute = wholeOf(initialMinute).value_or(0);
    return minuteBase + positiveModulo(minute / 15, 4);
}

QString CompactTimePicker::hourText(long long row, int firstHour) {
    return twoDigits(positiveModulo(row + firstHour, 24));
}

QString CompactTimePicker::minuteText(long long row) {
    return twoDigits(positiveModulo(row, 4) * 15);
}

void CompactTimePicker::setRowHeight(qreal rowHeight) {
    hours->setRowHeight(rowHeight);
    minutes->setRowHeight(rowHeight);
}

// Captions and accessible names change together, so a screen reader hears the label that is on
// screen, also when the labels are set again later.
void CompactTimePicker::setLabels(const QString& hoursLabel, const QString& minutesLabel) {
    hoursCaption->setText(hoursLabel);
    minutesCaption->setText(minutesLabel);
    hours->setAccessibleName(hoursLabel);
    minutes->setAccessibleName(minutesLabel);
}

}  // namespace velmoria
