#pragma once

// The drop-down list and the tick box drawn as the program's cards and fields are, instead of
// the platform's: a rounded outline in the accent greens, and the one keyboard focus ring.
//
//   auto* when = new ui::ChoiceBox(this, 44);        // a QComboBox: items, signals as usual
//   when->setFont(ui::font(15));
//   auto* tick = new ui::TickBox(this);              // a QCheckBox without text of its own
//   tick->setAccessibleName(ui::text("WINDOW_TRAY"));  // the text stands beside it as a label
//
// The list a ChoiceBox opens is the platform's, with the program's pale green selection.

#include <QCheckBox>
#include <QComboBox>

namespace velmoria::ui {

class ChoiceBox : public QComboBox {
    Q_OBJECT

  public:
    explicit ChoiceBox(QWidget* parent = nullptr, int height = 46);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class TickBox : public QCheckBox {
    Q_OBJECT

  public:
    // The square's side; the widget keeps room around it for the focus ring.
    static constexpr int boxSide = 20;
    static constexpr int side = boxSide + 6;

    explicit TickBox(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool hitButton(const QPoint& position) const override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace velmoria::ui
