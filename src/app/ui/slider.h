#pragma once

// A horizontal slider in the accent green: a thin groove, filled from the zero end to the
// round thumb. The zero end is the leading edge, so in Hebrew the fill runs from the right.
// Keyboard focus draws the one focus ring around the thumb; a screen reader hears the value as
// valueText() words it.
//
//   auto* level = new ui::Slider(this);
//   level->setRange(0, 100);
//   level->setValueText([](int value) { return QStringLiteral("%1%").arg(value); });

#include <QAccessibleWidget>
#include <QSlider>
#include <functional>

namespace velmoria::ui {

// What a screen reader finds on a control with a value (the slider, the time wheel): the value
// interface, and the value in words as its text.
class ValueAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    using QAccessibleWidget::QAccessibleWidget;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;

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

  private:
    void restyle();

    std::function<QString(int)> wording;
};

}  // namespace velmoria::ui
