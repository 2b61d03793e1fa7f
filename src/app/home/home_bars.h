#pragma once

// The home screen's two top tabs (Feed, Calendar), its bottom bar with five entries, and the
// round add/edit button that juts out of the middle of the bar.

#include <QAbstractButton>
#include <QVariantAnimation>
#include <QWidget>
#include <array>

#include "app/home/home_illustrations.h"

namespace velmoria {

// Eases a button's look between unselected (0) and selected (1) in 180 ms.
class SelectionFade : public QObject {
    Q_OBJECT

  public:
    explicit SelectionFade(QWidget* target);
    void setSelected(bool selected);
    qreal value() const { return current; }
    // Where the look is going: selected or not.
    bool selected() const { return wanted; }

  private:
    QWidget* target;
    QVariantAnimation animation;
    qreal current = 0;
    bool wanted = false;
};

class HomeTopTab : public QAbstractButton {
    Q_OBJECT

  public:
    explicit HomeTopTab(QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return fade.selected(); }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    SelectionFade fade;
};

class HomeTopTabs : public QWidget {
    Q_OBJECT

  public:
    explicit HomeTopTabs(QWidget* parent = nullptr);
    void setView(int view);
    void retranslate();
    HomeTopTab* tab(int view) const { return tabs[static_cast<size_t>(view)]; }

  signals:
    void viewChosen(int view);

  private:
    std::array<HomeTopTab*, 2> tabs;
};

// One entry of the bottom bar: an icon over a small label.
class BottomBarEntry : public QAbstractButton {
    Q_OBJECT

  public:
    // An empty `iconName` draws the sleeping person.
    BottomBarEntry(QString iconName, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return fade.selected(); }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QString iconName;
    SelectionFade fade;
    CachedDrawing<SleepingPersonIconPainter> person;
};

// The bar: Diary, PDF, the middle slot, Charts, Profile. The middle slot holds the Info entry on
// every tab but the Diary tab, where the round button stands over it.
class HomeBottomBar : public QWidget {
    Q_OBJECT

  public:
    static constexpr int barHeight = 90;
    enum Tab { diary = 0, pdf = 1, charts = 2, profile = 3, info = 4 };

    explicit HomeBottomBar(QWidget* parent = nullptr);
    void setTab(int tab);
    void retranslate();
    BottomBarEntry* entry(int tab) const { return entries[static_cast<size_t>(tab)]; }
    // The middle slot; the round button stands over it.
    QWidget* middleSlot() const { return middle; }

  signals:
    void tabChosen(int tab);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::array<BottomBarEntry*, 5> entries;
    QWidget* middle;
};

// The round button ("+"); Enter presses it as Space does, and Tab reaches it between the bar's
// second and fourth entries, where it stands. It paints its shadow through a companion widget below
// it that lets clicks through, so that the shadow never takes clicks from the entries beside it.
class HomeRoundButton : public QAbstractButton {
    Q_OBJECT

  public:
    explicit HomeRoundButton(QWidget* parent);
    // Centre and diameter in the parent's coordinates.
    void place(QPointF centre, qreal diameter);
    // A pencil when the action date has a record, a plus otherwise; the hover hint follows.
    // "Add entry" or "Edit entry" for `day`, which a reader hears with it.
    void setEditing(bool editing, const QString& day);
    bool isEditing() const { return editing; }
    void retranslate();
    void setVisible(bool visible) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    QWidget* halo;
    bool editing = false;
    QString dayText;
};

}  // namespace velmoria
