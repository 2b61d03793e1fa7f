#pragma once

// The therapist's titration rule on the sleep window screen: the rule in force with the day it
// was set, the choices to set a new one (widen at, narrow below, step, floor, nights needed,
// restriction or compression), and the earlier rules.
//
//   card->addWidget(new TitrationRuleForm(sleepWindow, content));
//
// Saving goes through the sleep window model, whose announcement brings the week card and the
// report to the new rule. Object names for tests: "ruleCurrent", "ruleWidenAt",
// "ruleNarrowBelow", "ruleStep", "ruleFloor", "ruleNights", "ruleMode", "ruleSave",
// "ruleHistory".

#include <QWidget>

#include "core/sleep_window/titration_rule.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace velmoria {

class SleepWindowModel;

class TitrationRuleForm : public QWidget {
    Q_OBJECT

  public:
    TitrationRuleForm(SleepWindowModel& sleepWindow, QWidget* parent);

    // The rule the choices would set today.
    TitrationRule chosenRule() const;
    void retranslate();

  private:
    void save();
    // The choices set to the latest rule, and showStored().
    void showRules();
    // The rule in force with its day, the earlier rules, and the choices' words.
    void showStored();
    void retranslateChoices();

    SleepWindowModel& sleepWindow;
    QLabel* title;
    QLabel* current;
    QLabel* widenTitle;
    QComboBox* widenAt;
    QLabel* narrowTitle;
    QComboBox* narrowBelow;
    QLabel* stepTitle;
    QComboBox* step;
    QLabel* floorTitle;
    QComboBox* floor;
    QLabel* nightsTitle;
    QComboBox* nights;
    QLabel* modeTitle;
    QComboBox* mode;
    QPushButton* saveButton;
    QLabel* historyTitle;
    QLabel* history;
};

}  // namespace velmoria
