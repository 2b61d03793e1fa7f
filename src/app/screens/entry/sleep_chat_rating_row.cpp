/*
 * Draws five numbered faces as buttons, with a prompt above them and the word for the chosen
 * rating below. A click, Space or Enter on a cell ends in its clicked signal, which the row passes
 * on as faceTapped with the cell's number. The tap itself changes nothing on screen: the owner
 * must answer with RatingRow::setSelected, which updates the cells and the word together.
 */
#include "app/screens/entry/sleep_chat_rating_row.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/ui/input_guard.h"
#include "app/ui/style.h"
#include "app/widgets/sleep_rating_face.h"

namespace velmoria {

namespace {

constexpr quint32 green = 0xFF7EA352;
constexpr quint32 selectedFill = 0xFFE9F2E2;
constexpr quint32 cellBorder = 0xFFE2E5DF;
constexpr quint32 numberInk = 0xFF596158;
constexpr quint32 focusRing = 0xFF4F6F3A;
constexpr qreal cellRadius = 15;
constexpr int cellPadding = 7;
constexpr int numberHeight = 19;

}  // namespace

RatingCell::RatingCell(int rating, QWidget* parent) : QAbstractButton(parent), value(rating) {
    setObjectName(QStringLiteral("ratingFace%1").arg(rating));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setText(QString::number(rating));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The row calls this on all five cells at every change, so the comparison limits repainting to the
// cells whose state differs: going from 2 to 4 repaints two.
void RatingCell::setSelected(bool isSelected) {
    if (selected != isSelected) {
        selected = isSelected;
        update();
    }
}

QSize RatingCell::sizeHint() const {
    // The height adds up what paintEvent stacks: padding, face, a gap of 5, the number, padding.
    // Change the two together, or the number is clipped or off centre.
    return {SleepFacePainter::largeSide + 8,
            cellPadding * 2 + SleepFacePainter::largeSide + 5 + numberHeight};
}

QSize RatingCell::minimumSizeHint() const {
    // Lets a narrow row squeeze its cells to 30, where the face is at most 24 wide; the height
    // does not give way.
    return {30, sizeHint().height()};
}

void RatingCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF box = QRectF(rect());
    if (selected) {
        painter.setPen(QPen(ui::color(green), 2));
        painter.setBrush(ui::color(selectedFill));
        // Inset by half the pen width, here and for the thinner border below, so that the whole
        // stroke falls inside the widget and is not cut off.
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), cellRadius, cellRadius);
    } else {
        painter.setPen(QPen(ui::color(cellBorder), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), cellRadius, cellRadius);
    }
    // The wash goes on before the face and number, so it tints only the background. A pressed cell
    // gets the stronger alpha even when it also has the focus.
    if (ui::showsFocusRing(this) || isDown()) {
        QColor wash = ui::color(green);
        wash.setAlphaF(isDown() ? 0.14 : 0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), cellRadius, cellRadius);
    }
    if (ui::showsFocusRing(this)) {
        // A keyboard user must see which face Enter or Space would choose.
        painter.setPen(QPen(ui::color(focusRing), 2.5, Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(2.5, 2.5, -2.5, -2.5), cellRadius - 2, cellRadius - 2);
    }
    // The face keeps its size and shrinks evenly when the cell is narrower.
    qreal side = std::min<qreal>(SleepFacePainter::largeSide, box.width() - 6);
    // Centred in the full largeSide band, so the number below stays at the same height in every
    // cell. With side at 40, a cell 46 wide puts the face at x = 3.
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
    // Enter chooses the focused face, as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // Goes through the same clicked signal as the mouse; returning here keeps the key from
        // also reaching the base class.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

RatingRow::RatingRow(std::optional<int> selected, QWidget* parent)
    : QWidget(parent), prompt(new QLabel(this)), word(new QLabel(this)) {
    setObjectName(QStringLiteral("ratingRow"));
    prompt->setObjectName(QStringLiteral("ratingPrompt"));
    prompt->setFont(ui::font(15));
    ui::setTextColor(prompt, 0xFF66755C);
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
        // The rating is captured by value because the loop variable is gone by the time a face is
        // clicked.
        connect(face, &QAbstractButton::clicked, this, [this, rating] { emit faceTapped(rating); });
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
    // Only after the loop: setSelected dereferences every entry of cells, which are null until
    // then.
    setSelected(selected);
    retranslate();
}

void RatingRow::setSelected(std::optional<int> rating) {
    current = rating;
    for (RatingCell* face : cells) {
        // An empty optional equals no number, so passing none clears all five cells.
        face->setSelected(rating == face->rating());
    }
    word->setText(ratingWord(current));
}

RatingCell* RatingRow::cell(int rating) const {
    return rating >= 1 && rating <= 5 ? cells[static_cast<size_t>(rating - 1)] : nullptr;
}

QString RatingRow::label() const {
    return word->text();
}

void RatingRow::retranslate() {
    prompt->setText(ui::t("Оцените от 1 до 5", "Rate from 1 to 5", "דרגו מ-1 עד 5"));
    // Derived again from current, so a language change keeps the choice.
    word->setText(ratingWord(current));
}

QString RatingRow::ratingWord(std::optional<int> rating) {
    // No rating becomes 0, which shares the default branch with anything outside 1 to 5.
    switch (rating.value_or(0)) {
        case 1:
            return ui::t("Очень плохо", "Very poor", "גרוע מאוד");
        case 2:
            return ui::t("Плохо", "Poor", "גרוע");
        case 3:
            return ui::t("Средне", "Fair", "בינוני");
        case 4:
            return ui::t("Хорошо", "Good", "טוב");
        case 5:
            return ui::t("Очень хорошо", "Very good", "טוב מאוד");
        default:
            return ui::t("Выберите лицо", "Choose a face", "בחרו פרצוף");
    }
}

}  // namespace velmoria
