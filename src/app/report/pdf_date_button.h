#pragma once

// The PDF tab's date buttons: outlined, with a calendar symbol, a one-line caption and the
// date, which always reads left to right.
//
//   auto* from = new pdf_detail::DateButton(form);
//   from->setCaption(ui::text("PDF_FROM"));
//   from->setDate(ui::dateText(first));   // also the button's text
//
// A screen reader hears the caption and the date.

#include <QString>

#include "app/report/pdf_form_button.h"

namespace velmoria::pdf_detail {

// An outlined button with a calendar symbol, a one-line caption and the date, which always reads
// left to right.
class DateButton : public FormButton {
  public:
    using FormButton::FormButton;

    void setCaption(const QString& text);
    void setDate(const QString& text);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    // The caption and the date, which keeps its order in a Hebrew sentence.
    void updateName();

    QString caption;
    QString date;
};

}  // namespace velmoria::pdf_detail
