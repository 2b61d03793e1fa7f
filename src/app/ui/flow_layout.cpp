/*
 * Places child items in lines that wrap at the available width. One routine, arrange, serves both
 * the height query and the real placement, so the height reported for a width is the height the
 * lines then take up. The layout holds its items from addItem until takeAt hands one back, and its
 * destructor deletes those that are left.
 */
#include "app/ui/flow_layout.h"

#include <QWidget>

namespace velmoria::ui {

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing,
                       Qt::Alignment lineAlignment)
    : QLayout(parent),
      horizontal(horizontalSpacing),
      vertical(verticalSpacing),
      lines(lineAlignment) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    // takeAt gives nullptr once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem* item) {
    items.append(item);
}

int FlowLayout::count() const {
    return static_cast<int>(items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items.size() ? items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
    // Only the width and top of this rectangle matter to arrange, so a height of 0 does no harm.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::sizeHint() const {
    return minimumSize();
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items) {
        // Takes the largest single item, not a sum, because lines can wrap down to one item each.
        // The height that a real width needs comes from heightForWidth.
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    bool rtl = parentWidget() != nullptr && parentWidget()->layoutDirection() == Qt::RightToLeft;
    int top = area.top();
    qsizetype start = 0;
    while (start < items.size()) {
        // Take as many items as fit on this line (at least one).
        int used = 0;
        int lineHeight = 0;
        qsizetype end = start;
        while (end < items.size()) {
            // An item wider than the area is cut to its width; 1 << 20 leaves the height
            // practically unlimited. The placing loop below must use the same bound, or the items
            // would not match the measured line.
            QSize hint = items[end]->sizeHint().boundedTo(QSize(area.width(), 1 << 20));
            // With width 100, spacing 8 and items 40, 40 and 30 wide, used goes 40, 88, and the
            // third would need 126, so it starts the next line.
            int needed = used + (end > start ? horizontal : 0) + hint.width();
            if (end > start && needed > area.width()) {
                break;
            }
            used = needed;
            lineHeight = std::max(lineHeight, hint.height());
            ++end;
        }
        if (apply) {
            int free = std::max(0, area.width() - used);
            int x = (lines & Qt::AlignHCenter) ? free / 2 : 0;
            for (qsizetype i = start; i < end; ++i) {
                QSize hint = items[i]->sizeHint().boundedTo(QSize(area.width(), 1 << 20));
                // QRect::right() is left + width - 1, hence the + 1. In an area from 0 with width
                // 100, a first item 40 wide lands at 60.
                int left = rtl ? area.right() + 1 - x - hint.width() : area.left() + x;
                items[i]->setGeometry(
                    QRect(QPoint(left, top + (lineHeight - hint.height()) / 2), hint));
                x += hint.width() + horizontal;
            }
        }
        top += lineHeight + vertical;
        start = end;
    }
    // The loop adds a spacing after the last line too, so one is taken off. Two lines of 20 with
    // spacing 10 leave top at 60 and give 50.
    int height = items.isEmpty() ? 0 : top - vertical - area.top();
    return height + contentsMargins().top() + contentsMargins().bottom();
}

}  // namespace velmoria::ui
