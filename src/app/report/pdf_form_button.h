#pragma once

// The base of the PDF tab's form buttons: focusable, painted by the button itself, repainted
// on hover, and scaled with the form, which shrinks evenly on a short screen.
//
//   button->setScale(0.8);   // height 52 * 0.8; a subclass hears it in scaled()
//
// The form's width and inks live here too, shared by the screen and its buttons.

#include <QAbstractButton>

#include "app/ui/palette.h"

namespace velmoria::pdf_detail {

// The form's width at full scale.
constexpr int formWidth = 400;
constexpr ui::Colour accent = ui::palette::green;
constexpr ui::Colour accentDark = ui::palette::deepGreen;
using ui::palette::disabledFill;
constexpr ui::Colour titleInk = ui::palette::report::titleInk;

// A focusable button of the form, painted by itself, that shows hovering.
class FormButton : public QAbstractButton {
  public:
    explicit FormButton(QWidget* parent);
    void setScale(qreal factor);
    QSize sizeHint() const override { return {formWidth, qRound(52 * scale)}; }

  protected:
    virtual void scaled() {}
    // Enter presses the focused button, as Space does.
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    qreal scale = 1;
};

}  // namespace velmoria::pdf_detail
