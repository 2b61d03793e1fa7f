/*
 * Draws five rating faces and makes them behave as one radio group. Each `RatingCell` paints
 * itself and turns keys and focus changes into signals; `RatingRow` listens to all five and
 * decides which one Tab can reach. A click or Enter leads to `faceTapped`, but the row does not
 * mark the face by itself: the owner answers with `setSelected`. The chosen rating (`current`) and
 * the Tab position (`tabRating`) are kept apart, because the arrows move the focus without
 * choosing.
 */
#include "app/chat/sleep_chat_rating_row.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/chat/chat_accessibility.h"
#include "app/chat/sleep_chat_composer.h"
#include "app/ui/focus_ring.h"
#include "app/ui/input_guard.h"
#include "app/ui/palette.h"
#include "app/ui/screen.h"
#include "app/ui/style.h"
#include "app/widgets/sleep_rating_face.h"

namespace velmoria {

namespace {

using ui::palette::green;
constexpr ui::Colour selectedFill = ui::palette::paleSelected;
constexpr ui::Colour cellBorder = ui::palette::chat::ratingCellBorder;
constexpr ui::Colour numberInk = ui::palette::captionInk;
constexpr qreal cellRadius = 15;
constexpr int cellPadding = 7;
constexpr int numberHeight = 19;

}  // namespace

// The number is set as the button's text, which `paintEvent` draws under the face. The cell
// stretches sideways with the row, while its height stays fixed.
RatingCell::RatingCell(int rating, QWidget* parent) : QAbstractButton(parent), value(rating) {
    installChatAccessibility();
    setObjectName(QStringLiteral("ratingFace%1").arg(rating));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setText(QString::number(rating));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Setting the same state again does nothing, so the row may call this on all its cells without
// extra repaints or repeated accessibility events.
void RatingCell::setSelected(bool isSelected) {
    if (selected != isSelected) {
        selected = isSelected;
        update();
        // A screen reader says "checked" when Enter or Space chose this face.
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

// The height adds the padding above and below, the face, a gap of 5 and the number line: with
// padding 7 and number height 19 this is the face's side plus 38.
QSize RatingCell::sizeHint() const {
    return {SleepFacePainter::largeSide + 8,
            cellPadding * 2 + SleepFacePainter::largeSide + 5 + numberHeight};
}

// A narrow window may squeeze the cell to 30 pixels wide. The height stays that of `sizeHint`, as
// only the face shrinks.
QSize RatingCell::minimumSizeHint() const {
    return {30, sizeHint().height()};
}

void RatingCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF box = QRectF(rect());
    // The outline is inset by half the pen's width, 1 for the 2-pixel pen and 0.5 for the 1-pixel
    // one. A stroke is centred on its path, so without the inset its outer half would be cut off.
    if (selected) {
        painter.setPen(QPen(ui::color(green), 2));
        painter.setBrush(ui::color(selectedFill));
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), cellRadius, cellRadius);
    } else {
        painter.setPen(QPen(ui::color(cellBorder), 1));
        painter.setBrush(ui::color(ui::palette::white));
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), cellRadius, cellRadius);
    }
    // The pressed tint is laid over the fill already drawn, so it shows on both chosen and
    // unchosen faces.
    if (isDown()) {
        QColor wash = ui::color(green);
        wash.setAlphaF(0.14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), cellRadius, cellRadius);
    }
    if (ui::showsFocusRing(this)) {
        // A keyboard user must see which face Enter or Space would choose.
        ui::drawFocusRing(painter, box, cellRadius);
    }
    // The face keeps its size and shrinks evenly when the cell is narrower.
    qreal side = std::min<qreal>(SleepFacePainter::largeSide, box.width() - 6);
    // The smaller face is centred in the space of the full one, so the number below stays at the
    // same height. A cell 30 wide allows a side of at most 24.
    QRectF face((box.width() - side) / 2, cellPadding + (SleepFacePainter::largeSide - side) / 2,
                side, side);
    SleepFacePainter{value, ratingColor(value), SleepFacePainter::Style::large}.paint(painter,
                                                                                      face);
    painter.setPen(ui::color(numberInk));
    painter.setFont(ui::font(15, 600));
    painter.drawText(
        QRectF(0, cellPadding + SleepFacePainter::largeSide + 5, box.width(), numberHeight),
        Qt::AlignCenter, text());
}

void RatingCell::keyPressEvent(QKeyEvent* event) {
    // Keys with Shift, Ctrl or Alt are left to the base class. The keypad flag is let through,
    // because the arrows and Enter of a number pad carry it.
    if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    // The next face lies further along the reading direction: to the left in Hebrew.
    const int forward = layoutDirection() == Qt::RightToLeft ? Qt::Key_Left : Qt::Key_Right;
    const int backward = forward == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
    const int key = event->key();
    if (key == forward || key == Qt::Key_Down) {
        // The target stops at the ends instead of wrapping: on face 5 this asks for 5 again. Up
        // and Down keep their meaning in both writing directions.
        emit moveRequested(std::min(value + 1, 5));
    } else if (key == backward || key == Qt::Key_Up) {
        emit moveRequested(std::max(value - 1, 1));
    } else if (key == Qt::Key_Home) {
        emit moveRequested(1);
    } else if (key == Qt::Key_End) {
        emit moveRequested(5);
    } else if (ui::isEnterKey(event)) {
        // Enter chooses the focused face, as Space does; only "Continue" sends the answer.
        click();
    } else {
        QAbstractButton::keyPressEvent(event);
    }
}

// Any way of getting the focus, a mouse click included, reports it, so that the row makes this
// face its Tab stop.
void RatingCell::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    emit focused(value);
}

void RatingCell::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    emit unfocused();
}

// The order matters at the end: `setSelected` walks through `cells`, so all five must exist by
// then. `retranslate` comes last and fills in the prompt.
RatingRow::RatingRow(std::optional<int> selected, QWidget* parent)
    : QWidget(parent), prompt(new QLabel(this)), word(new QLabel(this)) {
    installChatAccessibility();
    setObjectName(QStringLiteral("ratingRow"));
    prompt->setObjectName(QStringLiteral("ratingPrompt"));
    prompt->setFont(ui::font(15));
    ui::setTextColor(prompt, ui::palette::hintInk);
    prompt->setAlignment(Qt::AlignCenter);
    word->setObjectName(QStringLiteral("ratingLabel"));
    word->setFont(ui::font(14));
    ui::setTextColor(word, numberInk);
    word->setAlignment(Qt::AlignCenter);
    auto* faces = new QHBoxLayout;
    faces->setSpacing(6);  // 3 on either side of every cell
    faces->setContentsMargins(3, 0, 3, 0);
    for (int rating = 1; rating <= 5; ++rating) {
        auto* face = new RatingCell(rating, this);
        connect(face, &QAbstractButton::clicked, this, [this, rating] { emit faceTapped(rating); });
        connect(face, &RatingCell::focused, this, &RatingRow::setTabFace);
        connect(face, &RatingCell::unfocused, this, [this] {
            // Leaving the row: Tab comes back to the chosen face, as in any radio group.
            QWidget* next = QApplication::focusWidget();
            // Focus moving to another face of this row leaves the Tab stop to that face's own
            // signal. No focus at all counts as having left.
            if (next == nullptr || !isAncestorOf(next)) {
                setTabFace(current.value_or(1));
            }
        });
        // The cell only names a target; the row moves the Tab stop there first and then the focus.
        // The selection is untouched.
        connect(face, &RatingCell::moveRequested, this, [this](int target) {
            setTabFace(target);
            tabFace()->setFocus(Qt::TabFocusReason);
        });
        faces->addWidget(face, 1);
        cells[static_cast<size_t>(rating - 1)] = face;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(prompt);
    column->addSpacing(12);
    column->addLayout(faces);
    column->addSpacing(9);
    column->addWidget(word);
    setSelected(selected);
    retranslate();
}

// Passing nothing clears all faces, since an empty optional equals no rating. The Tab stop then
// goes to face 1, unless the focus is inside the row.
void RatingRow::setSelected(std::optional<int> rating) {
    current = rating;
    bool focusInside = false;
    for (RatingCell* face : cells) {
        face->setSelected(rating == face->rating());
        focusInside = focusInside || face->hasFocus();
    }
    // The face the keyboard stands on stays the one Tab returns to.
    if (!focusInside) {
        setTabFace(rating.value_or(1));
    }
    word->setText(ratingWord(current));
}

// Ratings are 1-based and the array 0-based: rating 5 is index 4. Numbers outside 1 to 5 give
// null.
RatingCell* RatingRow::cell(int rating) const {
    return rating >= 1 && rating <= 5 ? cells[static_cast<size_t>(rating - 1)] : nullptr;
}

RatingCell* RatingRow::tabFace() const {
    return cell(tabRating);
}

// Exactly one face accepts Tab; the others still take the focus by click. Clamping to 1 to 5 is
// what lets `tabFace` be used without a null check.
void RatingRow::setTabFace(int rating) {
    tabRating = std::clamp(rating, 1, 5);
    for (RatingCell* face : cells) {
        face->setFocusPolicy(face->rating() == tabRating ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void RatingRow::focusFace() {
    tabFace()->setFocus(Qt::OtherFocusReason);
}

QString RatingRow::label() const {
    return word->text();
}

void RatingRow::retranslate() {
    prompt->setText(ui::text("RATING_PROMPT"));
    setAccessibleDescription(prompt->text());
    word->setText(ratingWord(current));
}

// No rating is mapped to 0, so it shares the default branch with any number outside 1 to 5.
QString RatingRow::ratingWord(std::optional<int> rating) {
    switch (rating.value_or(0)) {
        case 1:
            return ui::text("RATING_1");
        case 2:
            return ui::text("RATING_2");
        case 3:
            return ui::text("RATING_3");
        case 4:
            return ui::text("RATING_4");
        case 5:
            return ui::text("RATING_5");
        default:
            return ui::text("RATING_NONE");
    }
}

}  // namespace velmoria
