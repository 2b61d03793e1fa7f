#pragma once

// The sleep window screen, opened from the profile: the window the therapist prescribed
// (bedtime not before, time to get up, from a start date), a first window suggested from the
// last 14 nights, the earlier windows, the therapist's titration rule, and the reminder and tray
// options.
//
//   navigator->push(new SleepWindowScreen(models.sleepWindow, &models.diary));
//
// Everything is saved through the sleep window model, whose announcement brings the cards, the
// charts and the tray's reminders to the new window.
// Object names for tests: "windowBedtime", "windowRise" (the wheels), "windowStart" (the date
// button), "windowSave", "windowCurrent", "windowHistory", "windowEvening", "windowEveningLead",
// "windowMorning", "windowMorningDelay", "windowTray", "windowLogin", "windowReminderNotice" (shown
// when reminders can only come in the window).

#include <QDate>
#include <optional>
#include <vector>

#include "app/ui/screen.h"
#include "core/sleep_window/sleep_window.h"
#include "core/sleep_window/titration_rule.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmoria {

class CompactTimePicker;
class DiaryModel;
class SleepWindowModel;
class TitrationRuleForm;

namespace ui {
class TitleBar;
}

class SleepWindowScreen : public ui::Screen {
    Q_OBJECT

  public:
    // The choices of the reminder offsets, in minutes.
    static constexpr int offsets[] = {15, 30, 45, 60, 90, 120};

    // The first window is suggested from `diary`'s records; without it none is.
    explicit SleepWindowScreen(SleepWindowModel& sleepWindow, DiaryModel* diary = nullptr,
                               QWidget* parent = nullptr);

    // The period the form would start (tests).
    SleepWindowPeriod chosenPeriod() const;

  protected:
    void retranslate() override;

  private:
    // The steps of building the page: the card that sets a new window with its two wheels and
    // start day, and the card of the reminder options.
    void addNewWindowCard(QVBoxLayout* column, QWidget* content);
    void addReminderCard(QVBoxLayout* column, QWidget* content);
    void addSuggestionCard(QVBoxLayout* column, QWidget* content);
    void showSuggestion();
    void acceptSuggestion();
    void saveWindow();
    void pickStart();
    void saveOptions();
    void showPeriods();
    void showOptions();
    void showStart();

    // What is stored is read here each time; the screen keeps only what is being chosen.
    SleepWindowModel& sleepWindow;
    DiaryModel* diary;
    std::optional<FirstWindowSuggestion> suggestion;
    QDate start;
    int bedtime = 23 * 60;
    int rise = 6 * 60;

    ui::TitleBar* titleBar;
    QLabel* intro;
    QLabel* currentTitle;
    QLabel* current;
    QLabel* newTitle;
    QLabel* bedtimeTitle;
    QLabel* riseTitle;
    CompactTimePicker* bedtimeWheel;
    CompactTimePicker* riseWheel;
    QLabel* startTitle;
    QPushButton* startButton;
    QPushButton* save;
    QLabel* historyTitle;
    QLabel* history;
    QLabel* suggestionTitle = nullptr;
    QLabel* suggestionText = nullptr;
    QLabel* suggestionHint = nullptr;
    QPushButton* suggestionAccept = nullptr;
    TitrationRuleForm* ruleForm;
    QLabel* remindersTitle;
    QCheckBox* evening;
    QComboBox* eveningLead;
    QCheckBox* morning;
    QComboBox* morningDelay;
    QCheckBox* tray;
    QCheckBox* login = nullptr;
    QLabel* note;
    QLabel* windowOnly;
};

}  // namespace velmoria
