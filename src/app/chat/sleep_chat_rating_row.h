#pragma once

// The row of five faces with which the two 1-to-5 questions are answered. It only shows the
// rating it is given and reports taps; the conversation holds the answer.
//
// The keyboard meets the faces as one radio group: Tab reaches one face only (the chosen one,
// else the first), the arrow keys move between faces in reading order, and Enter or Space
// choose the face that has the focus.

#include <QAbstractButton>
#include <QWidget>
#include <array>
#include <optional>

class QLabel;

namespace velmoria {

class RatingCell : public QAbstractButton {
    Q_OBJECT

  public:
    RatingCell(int rating, QWidget* parent = nullptr);
    int rating() const { return value; }
    void setSelected(bool selected);
    bool isSelected() const { return selected; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // An arrow, Home or End asked for the face with this rating.
    void moveRequested(int rating);
    void focused(int rating);
    void unfocused();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    int value;
    bool selected = false;
};

class RatingRow : public QWidget {
    Q_OBJECT

  public:
    explicit RatingRow(std::optional<int> selected, QWidget* parent = nullptr);
    void setSelected(std::optional<int> rating);
    std::optional<int> selected() const { return current; }
    RatingCell* cell(int rating) const;
    // The face that Tab reaches.
    RatingCell* tabFace() const;
    // Gives the keyboard focus to the face that Tab reaches.
    void focusFace();
    QString label() const;
    void retranslate();

    // The word for a rating: "Very poor" … "Very good"; "Choose a face" for none.
    static QString ratingWord(std::optional<int> rating);

  signals:
    void faceTapped(int rating);

  private:
    void setTabFace(int rating);

    std::optional<int> current;
    int tabRating = 1;
    QLabel* prompt;
    QLabel* word;
    std::array<RatingCell*, 5> cells{};
};

}  // namespace velmoria
