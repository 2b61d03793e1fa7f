#pragma once

// The face that stands for a 1-to-5 sleep rating, in two sizes: the small face of a record
// card (23 by 23) and the large faces of the rating row in the entry conversation.
//
//   auto* face = new SleepRatingFace(SleepFacePainter::Style::small, this);
//   face->setRating(4, ratingColor(4));       // hidden, taking no space, outside 1..5
//
//   SleepFacePainter{3, ratingColor(3), SleepFacePainter::Style::large}.paint(p, cell);

#include <QColor>
#include <QRectF>
#include <QWidget>

namespace velmoria {

// The colour of a rating on the shared scale; the grey of a missing rating outside 1..5.
QColor ratingColor(int rating);
// Ratings that have a face.
bool hasRatingFace(int rating);

struct SleepFacePainter {
    enum class Style { small, large };
    static constexpr int smallSide = 23;
    static constexpr int largeSide = 49;

    int rating = 0;
    QColor color;
    Style style = Style::small;

    // Draws into `area`; nothing for a rating outside 1..5.
    void paint(QPainter& painter, const QRectF& area) const;
    bool shouldRepaint(const SleepFacePainter& previous) const {
        return previous.rating != rating || previous.color != color || previous.style != style;
    }

  private:
    void paintSmall(QPainter& painter, const QRectF& area) const;
    void paintLarge(QPainter& painter, const QRectF& area) const;
};

// A face as a widget. Small: fixed 23 by 23. Large: 49 by 49, drawn in the largest square that
// fits when given less. Hidden for a rating outside 1..5.
class SleepRatingFace : public QWidget {
    Q_OBJECT

  public:
    explicit SleepRatingFace(SleepFacePainter::Style style = SleepFacePainter::Style::small,
                             QWidget* parent = nullptr);
    void setRating(int rating, const QColor& color);
    int rating() const { return face.rating; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    SleepFacePainter face;
};

}  // namespace velmoria
