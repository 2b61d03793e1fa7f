#pragma once

// The PDF tab's action buttons: a symbol and a text centred together, mirrored in right to
// left. The filled kind creates the report and shows a small white ring instead of its symbol
// while busy; the outlined kind, with another symbol, is the table export.
//
//   auto* create = new pdf_detail::CreateButton(form);
//   auto* table = new pdf_detail::CreateButton(form, QStringLiteral("table_chart"), false);
//   create->setBusy(true);
//
// The ring's object name for tests: "pdfCreateBusy".

#include <QString>

#include "app/report/pdf_form_button.h"

namespace velmoria {

namespace ui {
class BusyIndicator;
}

namespace pdf_detail {

// The filled create button: a PDF symbol and its text, or while busy a small white ring. The
// outlined kind, with another symbol, is the table export beside it.
class CreateButton : public FormButton {
  public:
    explicit CreateButton(QWidget* parent, QString symbol = QStringLiteral("picture_as_pdf"),
                          bool filled = true);

    void setBusy(bool on);

  protected:
    void scaled() override { placeRing(); }
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QFont labelFont() const;

    // The symbol (or ring) and the text, centred together and mirrored in right to left.
    void layOut(QRectF* icon, QRectF* label) const;

    void placeRing();

    QString symbol;
    bool filled;
    ui::BusyIndicator* ring;
    bool busy = false;
};

}  // namespace pdf_detail

}  // namespace velmoria
