#pragma once

// A white panel with rounded corners and a faint shadow, for the cards of the profile,
// information, therapist and backup screens.
//
//   auto* card = new ui::ShadowCard(this);
//   auto* column = new QVBoxLayout(card);     // the layout's margins are the inner padding
//   column->addWidget(...);
//
// The card keeps room for its shadow outside the panel (its contents margins), so cards in a
// column sit with the panels aligned to the column. Widgets that paint their own panel (a
// card that is a button) use CardPainter.

#include <QSize>
#include <QWidget>

#include "app/ui/palette.h"
#include "app/ui/soft_shadow.h"

class QPainter;

namespace velmoria::ui {

class CardPainter {
  public:
    static constexpr int shadowRoom = 6;
    static constexpr qreal radius = 18;

    // The panel inside a widget of `size` that keeps `shadowRoom` around it.
    static QRectF panel(QSize size);
    // Paints the shadow and the white panel; `fill` replaces the white (a pressed card).
    void paint(QPainter& painter, const QRectF& panel, ui::Colour fill = ui::palette::white);

  private:
    SoftShadow shadow;
    QSizeF shadowSize;
};

class ShadowCard : public QWidget {
    Q_OBJECT

  public:
    explicit ShadowCard(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    CardPainter painter;
};

}  // namespace velmoria::ui
