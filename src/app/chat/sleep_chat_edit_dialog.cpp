/*
 * Builds the editor for one stored answer and runs it inside a modal-style dialog. `AnswerEditor`
 * makes one of three controls, depending on the question's kind: number chips, a multi-line field
 * or a single line. The other two pointers stay null, and the methods tell the cases apart by
 * testing them. `openAnswerEditDialog` hooks `check` into the dialog's buttons, so "Apply" closes
 * the dialog only with a valid value. That value is then handed to the caller, followed by the
 * `closed` callback.
 */
#include "app/chat/sleep_chat_edit_dialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/chat/chat_accessibility.h"
#include "app/chat/sleep_chat_bubbles.h"
#include "app/chat/sleep_chat_composer.h"
#include "app/ui/dialog.h"
#include "app/ui/flow_layout.h"
#include "app/ui/focus_ring.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"
#include "core/diary/diary_entry.h"
#include "core/diary/questions.h"
#include "core/localization/question_texts.h"

namespace velmoria {

namespace {

// The notes field grows with its text up to this many lines and scrolls after that.
constexpr int notesMaxLines = 5;

bool isKind(int question, AnswerKind kind) {
    return answerKindOf(question) == kind;
}

// `type` is the widget class name used as the selector. It starts each rule, so the frame, the
// thicker focus border and the focus ring apply to that class.
QString fieldStyle(const QString& type) {
    return type +
           ui::styleSheet(QStringLiteral(
               " { background: @white; border: 1px solid @chatFieldBorder; border-radius: 10px;"
               " padding: 6px 8px; color: @chatInk; }")) +
           type + ui::styleSheet(QStringLiteral(":focus { border: 1.5px solid @green; }")) +
           ui::focusRingRule(type);
}

QString chipStyle() {
    return ui::styleSheet(QStringLiteral(
               "QPushButton { background: @white; color: @bodyInk; border: 1.5px solid "
               "@chatFieldBorder;"
               " border-radius: 18px; min-width: 44px; min-height: 36px; padding: 0 6px; }"
               "QPushButton:checked { background: @paleSelected; color: @deepGreen;"
               " border: 2px solid @green; }")) +
           ui::focusRingRule(QStringLiteral("QPushButton"));
}

}  // namespace

// The constructor's `question` parameter hides the member of the same name, and both hold the same
// number here. `error` is created first but joins the layout last, below the control.
AnswerEditor::AnswerEditor(int question, const QString& answer, QWidget* parent)
    : QWidget(parent), question(question), error(new QLabel(this)) {
    setObjectName(QStringLiteral("answerEditor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (auto asked = questionOf(question); asked && questionInfo(*asked).aboutTheDay) {
        column->addWidget(new EveningHint(this));
    }
    // The stored mark for an empty answer is shown as an empty field, so the user does not have to
    // delete it before typing.
    QString shown = answer == ui::qstr(DiaryEntry::emptyAnswer) ? QString() : answer;
    if (isKind(question, AnswerKind::rating)) {
        auto* row = new QWidget(this);
        auto* flow = new ui::FlowLayout(row, 8, 8, Qt::AlignLeading);
        // An exclusive group keeps at most one chip checked. Before a choice its `checkedId` is
        // -1, which the other methods read as no rating.
        chips = new QButtonGroup(this);
        chips->setExclusive(true);
        auto current = SleepTiming::parseWhole(ui::stdstr(answer));
        for (int value = 1; value <= 5; ++value) {
            auto* chip = new QPushButton(QString::number(value), row);
            chip->setObjectName(QStringLiteral("ratingChip%1").arg(value));
            chip->setCheckable(true);
            chip->setAccessibleName(spokenRating(value));
            chip->setFont(ui::font(16, 600));
            chip->setCursor(Qt::PointingHandCursor);
            chip->setStyleSheet(chipStyle());
            chip->setChecked(current == value);
            // The rating itself is the button id, so `checkedId` returns 1 to 5 without any
            // lookup.
            chips->addButton(chip, value);
            flow->addWidget(chip);
        }
        column->addWidget(row);
    } else if (isKind(question, AnswerKind::notes)) {
        notes = new QPlainTextEdit(shown, this);
        notes->setObjectName(QStringLiteral("editField"));
        notes->setAccessibleName(ui::text("YOUR_ANSWER"));
        // The question it answers, not its placeholder; the answer is the field's own text.
        notes->setAccessibleDescription(ui::qstr(questionText(question)));
        notes->setFont(ui::font(16));
        notes->setStyleSheet(fieldStyle(QStringLiteral("QPlainTextEdit")));
        notes->setInputMethodHints(Qt::ImhMultiLine);
        // Tab moves on to the next control instead of writing a tab character into the notes, so
        // the keyboard can leave the field.
        notes->setTabChangesFocus(true);
        ui::followWritingDirection(notes);
        growWithLines(notes, notesMaxLines);
        column->addWidget(notes);
    } else {
        line = new QLineEdit(shown, this);
        line->setObjectName(QStringLiteral("editField"));
        line->setAccessibleName(ui::text("YOUR_ANSWER"));
        line->setAccessibleDescription(ui::qstr(questionText(question)));
        line->setFont(ui::font(16));
        line->setStyleSheet(fieldStyle(QStringLiteral("QLineEdit")));
        line->setMinimumHeight(40);
        // Clock and number questions share the single-line field. They differ in the sample text
        // and in the keyboard suggested on touch devices; `check` does the validation.
        if (isKind(question, AnswerKind::clock)) {
            line->setPlaceholderText(QStringLiteral("23:30"));
            line->setInputMethodHints(Qt::ImhTime);
        } else {
            line->setInputMethodHints(Qt::ImhPreferNumbers);
        }
        ui::keepNumberAlignment(line);
        column->addWidget(line);
    }
    error->setObjectName(QStringLiteral("editError"));
    error->setFont(ui::font(14));
    error->setWordWrap(true);
    ui::setTextColor(error, ui::palette::chat::error);
    error->hide();
    column->addWidget(error);
    // The start value is read back from the finished control, not taken from `answer`. A stored
    // empty mark shown as an empty field therefore counts as unchanged until the user types.
    startValue = currentValue();
}

// Gives the raw content without trimming or checking. When there are neither chips nor a line, the
// notes field must exist, since the constructor makes exactly one of the three.
QString AnswerEditor::currentValue() const {
    if (chips != nullptr) {
        return chips->checkedId() < 0 ? QString() : QString::number(chips->checkedId());
    }
    return line != nullptr ? line->text() : notes->toPlainText();
}

std::optional<int> AnswerEditor::selectedRating() const {
    if (chips == nullptr || chips->checkedId() < 0) {
        return std::nullopt;
    }
    return chips->checkedId();
}

// Asks `isHidden`, not `isVisible`: the latter is also false while the surrounding window is not
// shown, and the message would then seem missing.
QString AnswerEditor::errorText() const {
    return error->isHidden() ? QString() : error->text();
}

// Chips only need a choice, as their values are 1 to 5 by construction. Text is trimmed first and
// then judged by `DiaryEntry::checkAnswer`, so surrounding blanks do not decide the result.
std::optional<QString> AnswerEditor::check() {
    std::string value;
    bool valid = false;
    if (chips != nullptr) {
        auto chosen = selectedRating();
        valid = chosen.has_value();
        value = chosen ? std::to_string(*chosen) : std::string();
    } else {
        value = trimAnswer(ui::stdstr(line != nullptr ? line->text() : notes->toPlainText()));
        valid = DiaryEntry::checkAnswer(question, value) == AnswerCheck::accepted;
    }
    // A refused value shows the error line and returns nothing, which the dialog's button handler
    // turns into staying open. Clock questions get the hint about the time format.
    if (!valid) {
        error->setText(isKind(question, AnswerKind::clock) ? ui::text("TIME_FORMAT_HINT")
                                                           : ui::text("VALUE_INVALID"));
        error->show();
        return std::nullopt;
    }
    error->hide();
    // An accepted empty text is stored as the empty mark, the reverse of what the constructor does
    // when it shows the answer.
    return value.empty() ? ui::qstr(DiaryEntry::emptyAnswer) : ui::qstr(value);
}

AnswerEditor* openAnswerEditDialog(QWidget* owner, int question, const QString& answer,
                                   std::function<void(const QString&)> applied,
                                   std::function<void()> closed) {
    auto* editor = new AnswerEditor(question, answer);
    // Shared by the two callbacks below: the button handler writes the checked value, and the
    // closing handler reads it afterwards.
    auto value = std::make_shared<QString>();

    ui::DialogOptions options;
    options.title = ui::qstr(questionText(question));
    // The dialog grows with the notes and the error line; it scrolls only in a small window.
    options.content = editor;
    options.buttons = {ui::text("CANCEL"), ui::text("APPLY")};
    options.highlighted = 1;
    // Runs before the dialog closes; returning false keeps it open. Any button but "Apply" (index
    // 1) passes without a check, so "Cancel" works with an invalid value too.
    options.beforeButton = [editor, value](int button) {
        if (button != 1) {
            return true;
        }
        auto checked = editor->check();
        if (!checked) {
            return false;
        }
        *value = *checked;
        return true;
    };
    ui::Dialog::open(owner, options,
                     [value, applied = std::move(applied),
                      closed = std::move(closed)](std::optional<int> choice) {
                         // Only "Apply" reports a value. A cancelled dialog, or one closed with no
                         // choice, skips this and still reaches `closed`.
                         if (choice == 1) {
                             applied(*value);
                         }
                         if (closed) {
                             closed();
                         }
                     });
    // The text controls share one object name, so a single search finds whichever exists. For
    // ratings the search fails and the first chip takes the focus.
    if (auto* field = editor->findChild<QWidget*>(QStringLiteral("editField"))) {
        field->setFocus(Qt::PopupFocusReason);
    } else if (auto* chip = editor->findChild<QPushButton*>(QStringLiteral("ratingChip1"))) {
        chip->setFocus(Qt::PopupFocusReason);
    }
    return editor;
}

}  // namespace velmoria
