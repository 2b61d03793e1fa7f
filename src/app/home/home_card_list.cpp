/*
 * Lays out record cards as rows of a single widget and handles their painting, mouse, keys and
 * focus itself. relayout turns the record indexes into tops, the row offsets that painting, hit
 * testing and scrolling read, so it must run after a change of indexes, padding or width. Mouse
 * and keyboard both end in clickAction, which turns a row into its record index and emits it. The
 * current, pressed and hovered rows are row numbers, so setCards clamps or clears them when the
 * rows change.
 */
#include "app/home/home_card_list.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

#include "app/home/home_accessibility.h"
#include "app/ui/input_guard.h"
#include "app/ui/painted_accessible.h"
#include "app/widgets/sleep_rating_face.h"

namespace velmoria {

namespace {

// Searches all ancestors, since the list may sit several levels below the scroll area, as it does
// in the calendar. Returns null when there is none.
QScrollArea* enclosingScrollArea(QWidget* widget) {
    for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            return area;
        }
    }
    return nullptr;
}

}  // namespace

HomeCardList::HomeCardList(QWidget* parent) : QWidget(parent) {
    installHomeAccessibility();
    setObjectName(QStringLiteral("homeCardList"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events would come only while a button is held, and hovering would
    // show nothing.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Gives tops its closing entry from the start, so that it holds one entry more than there are
    // rows.
    relayout();
}

void HomeCardList::setCards(const HomeRecords* newRecords, std::vector<int> newIndexes) {
    records = newRecords;
    indexes = std::move(newIndexes);
    // Row numbers now stand for other records, so a press begun on the old rows must not trigger
    // anything on release.
    pressed.reset();
    hovered.reset();
    // The keyboard stays on its row number where it can: row 7 becomes row 2 when three rows are
    // left. The inner max keeps the upper bound at 0 for an empty list.
    current = std::clamp(current, 0, std::max(0, rowCount() - 1));
    relayout();
    update();
}

void HomeCardList::setPadding(int top, int bottom) {
    paddingTop = top;
    paddingBottom = bottom;
    relayout();
}

void HomeCardList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // relayout changes the height and so causes another resize; only a new width can change how
    // rows wrap, and this test stops the repetition.
    if (width() != laidOutWidth) {
        relayout();
    }
}

// Adds up the row heights from the top padding down. With paddings 3 and 16 and rows 100 and 120
// high, tops becomes 3, 103, 223 and the widget 239 high. records is read only if there are
// indexes, so null is fine for an empty list.
void HomeCardList::relayout() {
    laidOutWidth = width();
    tops.clear();
    tops.reserve(indexes.size() + 1);
    int y = paddingTop;
    for (int index : indexes) {
        tops.push_back(y);
        // A long line of how the night kept to its window wraps: its row grows with it.
        y += RecordCardPainter::rowHeight(records->facts(index), width());
    }
    tops.push_back(y);
    setFixedHeight(y + paddingBottom);
}

QSize HomeCardList::sizeHint() const {
    return {360, height()};
}

// The row must exist, as nothing is checked here. The closing entry of tops gives the last row its
// height.
QRect HomeCardList::rowRect(int row) const {
    auto at = static_cast<size_t>(row);
    return {0, tops[at], width(), tops[at + 1] - tops[at]};
}

// Finds the first top beyond y and takes the row before it: with tops 3, 103, 223, y = 102 gives
// row 0 and y = 103 gives row 1. Both paddings give -1.
int HomeCardList::rowAt(int y) const {
    if (indexes.empty() || y < tops.front() || y >= tops.back()) {
        return -1;
    }
    auto it = std::upper_bound(tops.begin(), tops.end(), y);
    return static_cast<int>(it - tops.begin()) - 1;
}

QRect HomeCardList::actionRect(int row, CardAction action) const {
    return RecordCardPainter::actionRect(rowRect(row), action, layoutDirection());
}

// Emits the record index, not the row: with indexes 4 and 9, row 1 emits 9. A row out of range is
// ignored.
void HomeCardList::clickAction(int row, CardAction action) {
    if (row >= 0 && row < rowCount()) {
        emit actionTriggered(recordAt(row), action);
    }
}

std::optional<HomeCardList::Hit> HomeCardList::hitAt(const QPoint& point) const {
    int row = rowAt(point.y());
    if (row < 0) {
        return std::nullopt;
    }
    auto action = RecordCardPainter::actionAt(rowRect(row), point, layoutDirection());
    if (!action) {
        return std::nullopt;
    }
    return Hit{row, *action};
}

QString HomeCardList::toolTipAt(const QPoint& point) const {
    auto hit = hitAt(point);
    return hit ? RecordCardPainter::actionHint(hit->action) : QString();
}

bool HomeCardList::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        QString hint = toolTipAt(help->pos());
        if (hint.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // Cannot be empty here, because toolTipAt returned a text for the same point. The
            // rectangle ties the tip to its button, so Qt hides it when the pointer leaves.
            auto hit = hitAt(help->pos());
            QToolTip::showText(help->globalPos(), hint, this, actionRect(hit->row, hit->action));
        }
        return true;
    }
    return QWidget::event(event);
}

void HomeCardList::paintEvent(QPaintEvent* event) {
    if (indexes.empty() || records == nullptr) {
        return;
    }
    QPainter painter(this);
    QRect exposed = event->rect();
    // Skips straight to the first exposed row, counting the top padding as row 0. Below the last
    // row rowAt gives -1, and the next check returns.
    int row = std::max(0, rowAt(std::max(exposed.top(), tops.front())));
    if (exposed.top() >= tops.back()) {
        return;
    }
    for (; row < rowCount() && tops[static_cast<size_t>(row)] <= exposed.bottom(); ++row) {
        std::optional<CardAction> hover;
        if (hovered && hovered->row == row && hovered->action != CardAction::open) {
            hover = hovered->action;
        }
        RecordCardPainter::paint(painter, rowRect(row), records->facts(recordAt(row)),
                                 layoutDirection(), hover,
                                 ui::showsFocusRing(this) && row == current);
    }
}

void HomeCardList::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed = hitAt(event->position().toPoint());
    if (pressed) {
        setCurrent(pressed->row);
    }
}

void HomeCardList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    auto released = hitAt(event->position().toPoint());
    // Copied and cleared before the signal goes out, since a receiver may call setCards. Row and
    // action must both match, so a press on edit released on share does nothing.
    auto was = pressed;
    pressed.reset();
    if (was && released == was) {
        clickAction(was->row, was->action);
    }
}

void HomeCardList::mouseMoveEvent(QMouseEvent* event) {
    auto hit = hitAt(event->position().toPoint());
    // Repaints only when the pointer enters another card or button: the old row to drop its
    // highlight, the new one to gain it.
    if (hit != hovered) {
        std::optional<Hit> before = hovered;
        hovered = hit;
        if (before) {
            updateRow(before->row);
        }
        if (hit) {
            updateRow(hit->row);
        }
        bool onButton = hit && hit->action != CardAction::open;
        setCursor(hit ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (!onButton) {
            QToolTip::hideText();
        }
    }
    QWidget::mouseMoveEvent(event);
}

void HomeCardList::leaveEvent(QEvent* event) {
    if (hovered) {
        int row = hovered->row;
        hovered.reset();
        updateRow(row);
    }
    QWidget::leaveEvent(event);
}

void HomeCardList::keyPressEvent(QKeyEvent* event) {
    if (indexes.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    QScrollArea* scroller = enclosingScrollArea(this);
    // A page is the number of whole cards that fit, so a viewport of 600 with cards of 150 moves
    // by 4. It is at least 1, so the keys still work in a very low viewport.
    int page =
        scroller != nullptr
            ? std::max(1, scroller->viewport()->height() / RecordCardPainter::rowHeight(true))
            : 5;
    switch (event->key()) {
        case Qt::Key_Up:
            // Steps past either end need no check here, as setCurrent clamps them.
            setCurrent(current - 1);
            break;
        case Qt::Key_Down:
            setCurrent(current + 1);
            break;
        case Qt::Key_PageUp:
            setCurrent(current - page);
            break;
        case Qt::Key_PageDown:
            setCurrent(current + page);
            break;
        case Qt::Key_Home:
            setCurrent(0);
            break;
        case Qt::Key_End:
            setCurrent(rowCount() - 1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            clickAction(current, CardAction::open);
            break;
        case Qt::Key_E:
            clickAction(current, CardAction::edit);
            break;
        case Qt::Key_S:
            clickAction(current, CardAction::share);
            break;
        case Qt::Key_Delete:
            clickAction(current, CardAction::remove);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void HomeCardList::focusInEvent(QFocusEvent* event) {
    // Repaints the row for its focus ring and scrolls it into view. The row does not change, so
    // setCurrent announces nothing and the announcement follows below.
    setCurrent(current);
    QWidget::focusInEvent(event);
    if (!indexes.empty()) {
        announceFocusedItem(this, current);
    }
}

void HomeCardList::focusOutEvent(QFocusEvent* event) {
    if (!indexes.empty()) {
        updateRow(current);
    }
    QWidget::focusOutEvent(event);
}

void HomeCardList::setCurrent(int row) {
    if (indexes.empty()) {
        return;
    }
    int next = std::clamp(row, 0, rowCount() - 1);
    if (next != current) {
        updateRow(current);
        if (hasFocus()) {
            announceFocusedItem(this, next);
        }
    }
    current = next;
    updateRow(current);
    if (hasFocus()) {
        QScrollArea* scroller = enclosingScrollArea(this);
        if (scroller != nullptr && scroller->widget() != nullptr) {
            QRect band = rowRect(current);
            // ensureVisible expects coordinates of the scrolled widget, not of this list. Half the
            // height as margin asks for the whole card: one 120 high centred at 500 needs 440 to
            // 560.
            QPoint centre = mapTo(scroller->widget(), band.center());
            scroller->ensureVisible(centre.x(), centre.y(), 0, band.height() / 2);
        }
    }
}

void HomeCardList::updateRow(int row) {
    if (row >= 0 && row < rowCount()) {
        update(rowRect(row));
    }
}

}  // namespace velmoria
