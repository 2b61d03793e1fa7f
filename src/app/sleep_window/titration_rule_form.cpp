/*
 * Builds the form that stores a new titration rule and shows the one in force with those before
 * it. Each drop-down row carries its value as item data and gets its words separately, so a
 * language change can rename rows without moving the selection. save() builds a rule from that
 * data and gives it to the model; the model's rulesChanged signal then runs showRules(), which
 * sets the boxes and refreshes the texts. retranslate() goes through showStored() alone, which
 * leaves the selections as they are.
 */
#include "app/sleep_window/titration_rule_form.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/models/sleep_window_model.h"
#include "app/sleep_window/sleep_window_texts.h"
#include "app/ui/form_controls.h"
#include "app/ui/measure_text.h"
#include "app/ui/palette.h"
#include "app/ui/style.h"
#include "app/ui/toast.h"
#include "app/ui/wide_button.h"
#include "core/diary/clock.h"

namespace velmoria {

namespace {

using ui::palette::ink;
constexpr quint32 grey = ui::palette::sleepWindow::grey;

// The choices offered; a stored rule outside them keeps its own row.
constexpr int widenChoices[] = {80, 85, 88, 90, 92, 95};
// The two percentage lists overlap, so widen at 80 with narrow below 90 can be picked;
// rule.valid() in save() decides whether a combination is accepted.
constexpr int narrowChoices[] = {75, 80, 82, 85, 87, 90};
constexpr int stepChoices[] = {10, 15, 20, 30};
// Minutes, like the steps: 240 is 4 h and 360 is 6 h, in half-hour stages.
constexpr int floorChoices[] = {240, 270, 300, 330, 360};
constexpr int nightChoices[] = {3, 4, 5, 6, 7};

// Leading alignment follows the layout direction, so the text starts at the right in right-to-left
// languages.
QLabel* label(QWidget* parent, qreal size, int weight, quint32 colour) {
    auto* text = new QLabel(parent);
    text->setFont(ui::font(size, weight));
    ui::setTextColor(text, colour);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return text;
}

QComboBox* choiceBox(const char* name, QWidget* parent) {
    auto* box = new ui::ChoiceBox(parent, 42);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(ui::font(15));
    // A long choice is cut in the closed box rather than widen the page past the screen.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With the policy above, the box asks for room for about eight characters and the icon,
    // however long its rows are.
    box->setMinimumContentsLength(8);
    return box;
}

// The rows start without words; nameItems() fills them in from the values once the headings are
// set.
template <size_t N>
QComboBox* choice(const char* name, const int (&values)[N], QWidget* parent) {
    QComboBox* box = choiceBox(name, parent);
    for (int value : values) {
        box->addItem(QString(), value);
    }
    return box;
}

// Selects by value, not by position. A value that is not offered, such as 87 for widening, gets a
// row of its own at the end, so the box shows the stored rule and not a neighbouring choice. The
// next call finds that row again, so it is not added twice. It has no words until nameItems()
// runs.
void select(QComboBox* box, int value) {
    int index = box->findData(value);
    if (index < 0) {
        box->addItem(QString(), value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// Each row's words, from its value.
template <typename Words>
void nameItems(QComboBox* box, const QString& question, Words words) {
    for (int i = 0; i < box->count(); ++i) {
        box->setItemText(i, words(box->itemData(i).toInt()));
    }
    // Readers on Linux name a drop-down by its current item, so the question goes in the
    // description as well.
    box->setAccessibleName(question);
    box->setAccessibleDescription(question);
}

}  // namespace

TitrationRuleForm::TitrationRuleForm(SleepWindowModel& sleepWindow, QWidget* parent)
    : QWidget(parent), sleepWindow(sleepWindow) {
    setObjectName(QStringLiteral("ruleForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    title = label(this, 16, 600, ink);
    current = label(this, 15, 400, ink);
    current->setObjectName(QStringLiteral("ruleCurrent"));
    column->addWidget(title);
    column->addWidget(current);
    // Fills the heading member through the reference and returns the box, so one statement sets
    // both fields; the order of the calls is the order on the page.
    auto addChoice = [&](QLabel*& heading, QComboBox* box) {
        heading = label(this, 14, 500, grey);
        column->addWidget(heading);
        column->addWidget(box);
        return box;
    };
    widenAt = addChoice(widenTitle, choice("ruleWidenAt", widenChoices, this));
    narrowBelow = addChoice(narrowTitle, choice("ruleNarrowBelow", narrowChoices, this));
    step = addChoice(stepTitle, choice("ruleStep", stepChoices, this));
    floor = addChoice(floorTitle, choice("ruleFloor", floorChoices, this));
    nights = addChoice(nightsTitle, choice("ruleNights", nightChoices, this));
    QComboBox* modes = choiceBox("ruleMode", this);
    // The enum travels as an int in the item data, so select() and chosenRule() treat the mode
    // like the numbers.
    modes->addItem(QString(), static_cast<int>(TitrationMode::restriction));
    modes->addItem(QString(), static_cast<int>(TitrationMode::compression));
    mode = addChoice(modeTitle, modes);
    saveButton = ui::wideButton(QString(), true, this, QStringLiteral("check"));
    saveButton->setObjectName(QStringLiteral("ruleSave"));
    connect(saveButton, &QPushButton::clicked, this, &TitrationRuleForm::save);
    column->addWidget(saveButton);
    historyTitle = label(this, 14, 600, ink);
    history = label(this, 14, 400, grey);
    history->setObjectName(QStringLiteral("ruleHistory"));
    column->addWidget(historyTitle);
    column->addWidget(history);
    // A change of rules from anywhere resets the boxes to the latest rule, and choices not yet
    // saved are replaced.
    connect(&sleepWindow, &SleepWindowModel::rulesChanged, this, &TitrationRuleForm::showRules);
    // The headings must have their text before rows are named; showRules() then makes the first
    // selection from the model.
    retranslate();
    showRules();
}

// Reads the item data and not the words, so the result does not depend on the language. The
// combination is not checked here; save() does that.
TitrationRule TitrationRuleForm::chosenRule() const {
    TitrationRule rule;
    rule.setOn = Clock::today();
    rule.widenAt = widenAt->currentData().toInt();
    rule.narrowBelow = narrowBelow->currentData().toInt();
    rule.step = step->currentData().toInt();
    rule.floor = floor->currentData().toInt();
    rule.nightsNeeded = nights->currentData().toInt();
    rule.mode = static_cast<TitrationMode>(mode->currentData().toInt());
    return rule;
}

void TitrationRuleForm::save() {
    const TitrationRule rule = chosenRule();
    // An invalid rule stops here and does not reach the model; the choices stay for correcting.
    if (!rule.valid()) {
        ui::Toast::show(this, ui::text("RULE_INVALID"));
        return;
    }
    try {
        // Nothing is refreshed by hand after this: the display relies on the model's signal.
        sleepWindow.addRule(rule);
    } catch (const std::exception&) {
        ui::Toast::show(this, ui::text("SAVE_ERROR"));
        return;
    }
    ui::Toast::show(this, ui::text("RULE_SAVED"));
}

// The selections come before showStored(), because a row that select() adds is still blank and
// gets its words there.
void TitrationRuleForm::showRules() {
    const TitrationRule latest = TitrationRules::latest(sleepWindow.rules());
    select(widenAt, static_cast<int>(latest.widenAt));
    select(narrowBelow, static_cast<int>(latest.narrowBelow));
    select(step, latest.step);
    select(floor, latest.floor);
    select(nights, latest.nightsNeeded);
    select(mode, static_cast<int>(latest.mode));
    showStored();
}

void TitrationRuleForm::showStored() {
    const std::vector<TitrationRule>& rules = sleepWindow.rules();
    // With nothing stored, latest() still yields a rule to show, and the text below calls it
    // standing instead of giving it a date.
    const TitrationRule latest = TitrationRules::latest(rules);
    current->setText(titrationRuleText(latest) + QLatin1Char('\n') +
                     (rules.empty() ? ui::text("RULE_STANDING")
                                    : ui::text("RULE_SET_ON").arg(ui::dateText(latest.setOn))));
    QStringList lines;
    // Walks from the back and skips the last entry. Of three stored rules, the second is listed
    // first, then the first; with none or one, the list is empty and its heading is hidden too.
    for (auto rule = rules.rbegin(); rule != rules.rend(); ++rule) {
        if (rule != rules.rbegin()) {
            lines << ui::dateText(rule->setOn) + QStringLiteral(": ") + titrationRuleText(*rule);
        }
    }
    history->setText(lines.join(QLatin1Char('\n')));
    historyTitle->setVisible(!lines.isEmpty());
    history->setVisible(!lines.isEmpty());
    retranslateChoices();
}

void TitrationRuleForm::retranslateChoices() {
    // The rows say what they set, for readers that name a drop-down by its row.
    nameItems(widenAt, widenTitle->text(),
              [](int value) { return ui::text("RULE_FROM_PERCENT").arg(ui::percentText(value)); });
    nameItems(narrowBelow, narrowTitle->text(),
              [](int value) { return ui::text("RULE_BELOW_PERCENT").arg(ui::percentText(value)); });
    nameItems(step, stepTitle->text(),
              [](int value) { return ui::durationText(value, ui::DurationStyle::compact); });
    nameItems(floor, floorTitle->text(),
              [](int value) { return ui::durationText(value, ui::DurationStyle::compact); });
    nameItems(nights, nightsTitle->text(),
              [](int value) { return ui::text("RULE_NIGHTS_OF_WEEK").arg(value); });
    nameItems(mode, modeTitle->text(), [](int value) {
        return ui::text(static_cast<TitrationMode>(value) == TitrationMode::compression
                            ? "RULE_COMPRESSION"
                            : "RULE_RESTRICTION");
    });
}

// The headings are set before showStored(), because retranslateChoices() copies them into the
// boxes' accessible names; the other way round, those would keep the previous language.
void TitrationRuleForm::retranslate() {
    title->setText(ui::text("RULE_TITLE"));
    widenTitle->setText(ui::text("RULE_WIDEN_AT"));
    narrowTitle->setText(ui::text("RULE_NARROW_BELOW"));
    stepTitle->setText(ui::text("RULE_STEP"));
    floorTitle->setText(ui::text("RULE_FLOOR"));
    nightsTitle->setText(ui::text("RULE_NIGHTS"));
    modeTitle->setText(ui::text("RULE_MODE"));
    saveButton->setText(ui::text("RULE_SAVE"));
    historyTitle->setText(ui::text("RULE_HISTORY"));
    // The choices being made stay as they are.
    showStored();
}

}  // namespace velmoria
