#pragma once

// The bar across the top of a pushed screen: a back arrow, the title, and icon actions at the
// trailing end.
//
//   auto* bar = new ui::TitleBar(this);
//   bar->setTitle(ui::text("PROFILE"));
//   connect(bar, &ui::TitleBar::backRequested, this, [this] { leave(); });
//   auto* edit = bar->addAction("edit", ui::text("EDIT"));  // an IconButton
//
// The arrow points towards the start of the reading direction, so it mirrors in Hebrew.

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace velmoria::ui {

class IconButton;

class TitleBar : public QWidget {
    Q_OBJECT

  public:
    static constexpr int barHeight = 56;

    explicit TitleBar(QWidget* parent = nullptr);
    void setTitle(const QString& title);
    QString title() const;
    // Adds an icon action after the ones already there; `hint` is its hover hint.
    IconButton* addAction(const QString& iconName, const QString& hint);
    IconButton* backButton() const { return back; }

  signals:
    void backRequested();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void followDirection();

    IconButton* back;
    QLabel* label;
    QHBoxLayout* actions;
};

// Lays `screen` out as its title bar above `body`, which takes the rest of the height.
QVBoxLayout* stackBelowTitleBar(QWidget* screen, TitleBar* titleBar, QWidget* body);

}  // namespace velmoria::ui
