#pragma once

// The clock-time wheel of the bedtime and wake-up questions: an hour column and a minute
// column, each an endless list of rows whose second visible row is the selection.
// A screen reader hears each column as a spin box whose value is the whole time.

#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

class QLabel;

namespace velmoria {

// One column of the wheel. Row i shows rowText(i); the rows go on without end downwards and
// stop hard at row 0 upwards.
class WheelColumn : public QWidget {
    Q_OBJECT

  public:
    static constexpr int visibleRows = 4;
    static constexpr int snapMilliseconds = 140;
    static constexpr int tapMilliseconds = 180;

    WheelColumn(std::function<QString(long long)> rowText, long long startIndex, qreal rowHeight,
                QWidget* parent = nullptr);

    long long selectedIndex() const { return index; }
    qreal offset() const { return scrollOffset; }
    qreal rowHeight() const { return height; }
    QString selectedText() const { return rowText(index); }

    // Scrolls to `offset` at once (clamped at the start); the selection follows.
    void setOffset(qreal offset);
    // Animates to `offset` over `milliseconds`, easing out.
    void animateTo(qreal offset, int milliseconds);
    // Makes row `row` the selected one, as a tap on it does.
    void tapRow(long long row);
    // Lines the rows up with the window, as when a scroll comes to rest.
    void snap();
    // Moves the selection by `rows` as the arrow keys do, from where a running move is heading.
    void stepBy(long long rows);
    // Moves the selection to the nearest row that shows `value`, when one does.
    void turnTo(int value);
    // The numbers the rows show, and the difference between neighbouring rows.
    int lowestValue() const;
    int highestValue() const;
    int valueStep() const;
    // A new row height keeps the selected row; the jump happens after the next frame.
    void setRowHeight(qreal rowHeight);
    bool isAnimating() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void selectionChanged(long long index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    long long rowAt(qreal y) const;
    long long heading() const;
    int valueOf(long long row) const { return rowText(row).toInt(); }
    qreal restingOffset() const;

    std::function<QString(long long)> rowText;
    qreal height;
    qreal scrollOffset = 0;
    long long index;
    QVariantAnimation motion;
    QTimer rest;  // a wheel scroll counts as at rest after a short pause
    bool dragging = false;
    bool dragMoved = false;
    qreal dragStartY = 0;
    qreal dragStartOffset = 0;
};

// The wheel with its two captions. Created afresh for every clock question.
class CompactTimePicker : public QWidget {
    Q_OBJECT

  public:
    static constexpr long long hourBase = 12000;   // a multiple of 24
    static constexpr long long minuteBase = 2000;  // a multiple of 4

    struct Inputs {
        QString initialHour;
        QString initialMinute;
        int firstHour = 20;
        qreal rowHeight = 43;
        QString hoursLabel;
        QString minutesLabel;
    };

    explicit CompactTimePicker(const Inputs& inputs, QWidget* parent = nullptr);

    // The start rows of the two columns for the given texts.
    static long long hourStartIndex(const QString& initialHour, int firstHour);
    static long long minuteStartIndex(const QString& initialMinute);
    // What the rows show: (i + firstHour) mod 24, and (i mod 4) × 15, on two digits.
    static QString hourText(long long row, int firstHour);
    static QString minuteText(long long row);

    WheelColumn* hourColumn() const { return hours; }
    WheelColumn* minuteColumn() const { return minutes; }
    // The time the wheel shows, "23:30".
    QString timeText() const;
    void setRowHeight(qreal rowHeight);
    void setLabels(const QString& hoursLabel, const QString& minutesLabel);

  signals:
    void hourChanged(const QString& hour);
    void minuteChanged(const QString& minute);

  private:
    void announceTime();

    int firstHour;
    WheelColumn* hours;
    WheelColumn* minutes;
    QLabel* hoursCaption;
    QLabel* minutesCaption;
};

}  // namespace velmoria
