#pragma once

// A horizontal slider in the accent green: a thin groove, filled from the zero end to the
// round thumb. The zero end is the leading edge, so in Hebrew the fill runs from the right.
// A click on the groove puts the thumb where it was clicked. Keyboard focus draws the one focus
// ring around the thumb; a screen reader hears the value as valueText() words it.
//
//   auto* level = new ui::Slider(this);
//   level->setRange(0, 100);
//   level->setValueText([](int value) { return QStringLiteral("%1%").arg(value); });

#include <QAccessibleWidget>
#include <QSlider>
#include <functional>

namespace velmoria::ui {

// What a screen reader finds on a control with a value (the slider, the time wheel): the value
// interface with real numbers (a reader takes them as doubles), and the value in words ("60%",
// "23:30") as its value text and as a read-only text, which is what a reader speaks.
class ValueAccessible : public QAccessibleWidget,
                        public QAccessibleValueInterface,
                        public QAccessibleTextInterface {
  public:
    using QAccessibleWidget::QAccessibleWidget;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;

    // The text interface: the value in words, one run, nothing selectable.
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return 0; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override;

  protected:
    virtual QString valueText() const = 0;
};

class Slider : public QSlider {
    Q_OBJECT

  public:
    explicit Slider(QWidget* parent = nullptr);

    // How the value reads aloud; the bare number unless set.
    void setValueText(std::function<QString(int)> words);
    QString valueText() const;
    // Where the thumb is drawn.
    QRect thumbRect() const;

  protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A press on the groove moves the thumb there (not a page step towards it), and a drag
    // goes on from there.
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void restyle();

    std::function<QString(int)> wording;
};

}  // namespace velmoria::ui
