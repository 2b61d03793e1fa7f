#pragma once

// A horizontal slider in the accent green: a thin groove, filled from the zero end to the
// round thumb. The zero end is the leading edge, so in Hebrew the fill runs from the right.
//
//   auto* level = new ui::Slider(this);
//   level->setRange(0, 100);

#include <QSlider>

namespace velmoria::ui {

class Slider : public QSlider {
    Q_OBJECT

  public:
    explicit Slider(QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void restyle();
};

}  // namespace velmoria::ui
