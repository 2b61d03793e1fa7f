#pragma once

// A layout that places its widgets in lines, wrapping to the next line when the width runs
// out; each line is centred or starts at the leading edge, and lines run right to left in a
// right-to-left widget.
//
//   auto* flow = new ui::FlowLayout(chipArea, 8, 10, Qt::AlignHCenter);
//   flow->addWidget(chip);

#include <QLayout>
#include <QList>

namespace velmoria::ui {

class FlowLayout : public QLayout {
  public:
    FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing,
               Qt::Alignment lineAlignment);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

  private:
    // Places the items (when `apply`) and gives the height used.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items;
    int horizontal;
    int vertical;
    Qt::Alignment lines;
};

}  // namespace velmoria::ui
