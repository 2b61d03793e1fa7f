#pragma once

// The row of five faces with which the two 1-to-5 questions are answered. It only shows the
// rating it is given and reports taps; the conversation holds the answer.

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

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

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
    QString label() const;
    void retranslate();

    // The word for a rating: "Very poor" … "Very good"; "Choose a face" for none.
    static QString ratingWord(std::optional<int> rating);

  signals:
    void faceTapped(int rating);

  private:
    std::optional<int> current;
    QLabel* prompt;
    QLabel* word;
    std::array<RatingCell*, 5> cells{};
};

}  // namespace velmoria
