#pragma once

// The diary entry for one day as a conversation: the ten questions one at a time, every
// answer saved at once as a draft, and a finished record shown whole and edited answer by
// answer. It closes with false only when it was opened for a day after today.
//
//   navigator()->push(new SleepChatScreen(diary, day, false), ui::guard(this, [this](const
//   QVariant&) {
//       reload();
//   }));

#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/ui/screen.h"
#include "core/diary/diary_entry.h"
#include "core/json.h"
#include "core/storage/unsaved_edit.h"

class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;

namespace velmoria {

namespace ui {
class IconButton;
class TitleBar;
struct DialogOptions;
}  // namespace ui

class AnswerEditor;
class ChatBubble;
class ChatComposer;
class DiaryModel;
class EmotionPickerPage;

// What the conversation keeps of the list it drew for a finished record, to change in place.
struct FinishedChatList {
    bool editing = false;
    std::array<ChatBubble*, DiaryEntry::questionCount> answers{};
    std::array<ui::IconButton*, DiaryEntry::questionCount> editButtons{};
    QWidget* savedRow = nullptr;
    ChatBubble* saved = nullptr;
    std::vector<std::pair<ChatBubble*, QWidget*>> measures;  // the bubble and its row
};

class SleepChatScreen : public ui::Screen {
    Q_OBJECT

  public:
    // Reads the day from `diary` and saves every answer through it.
    SleepChatScreen(DiaryModel& diary, Day day, bool edit, QWidget* parent = nullptr);

    const DiaryEntry& entry() const { return state; }
    bool hasDraft() const { return draft; }
    bool isEditing() const { return editing; }
    bool isSaving() const { return saving; }
    // Only a finished record can have them: its answers or emotions differ from the stored ones.
    bool hasUnsavedChanges() const;
    QString pickerHour() const { return hour; }
    QString pickerMinute() const { return minute; }
    std::optional<int> selectedRating() const { return rating; }
    ChatComposer* composer() const { return composerPanel; }

    // The back arrow, Escape and "Done": leaves when the state allows it, asking first about a
    // draft, unsaved changes or an answer typed but not sent.
    void requestExit();
    // Closing the window: asks about unsaved changes and an unsent answer; a draft is already
    // stored, so it alone closes without a question.
    void confirmClose(std::function<void(bool)> done) override;
    // Text typed into the composer and not sent yet.
    bool hasUnsentAnswer() const;
    // An answer's dialog open with a changed value, or emotions picked and not confirmed.
    bool hasOpenChanges() const;
    // Everything this screen holds that the store does not, for keeping it when the program
    // must end without asking; nothing when all is stored.
    std::optional<UnsavedEdit> unsavedEdit() const;
    // Takes back work kept by unsavedEdit() in an earlier run: a finished record opens in
    // editing mode with the kept changes, a draft gets its unsent text and emotion picks back.
    void restore(const UnsavedEdit& edit);

  protected:
    void retranslate() override;
    void appeared() override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // What the user can do.
    void submit();
    void acceptAnswer(const QString& text);
    void chooseEmotions();
    void goBack();
    void startEditing();
    void editAnswer(int question);
    void openEditDialog(int question, const QString& answer);
    void saveChanges(std::function<void(bool)> done);
    // "Discard changes" while editing: the record as stored, out of editing.
    void discardChanges();
    // Before a render hides the focused one of the buttons below the list: the focus goes to
    // the one that takes its place, so that it moves once and passes nothing on the way.
    void handFocusTo(QWidget* next);
    void decideExit(std::function<void(bool)> done);
    void askAboutDraft(std::function<void(bool)> done);
    void askAboutChanges(std::function<void(bool)> done);
    void askAboutUnsentAnswer(std::function<void(bool)> done);
    void askAboutOpenChanges(std::function<void(bool)> done);
    // "Save changes?": "Keep editing" and "Discard changes" answer `done`, "Save" runs `save`.
    void askToSave(std::function<void(bool)> done, std::function<void()> save);
    // The state with a valid value of an open answer dialog and the open emotion picks in it.
    DiaryEntry withOpenChanges() const;
    // Closes the open answer dialog or emotion page, keeping what they held in the state.
    void takeOpenChanges();
    // Asks whether a night without sleep, or answers that add up to more than the night, are
    // right; `keep` runs only on "Keep".
    void askAboutNoSleep(bool exceedsNight, std::function<void()> keep,
                         std::function<void()> change);
    void applyEdit(int question, const QString& value);

    // Writes the record; false (and nothing thrown) when the store refused.
    bool saveRecord();
    void render();
    // The list of a finished record keeps its bubbles and edit buttons while it is edited: an
    // answer or a figure changes in place, and the focus stays where it is. Any other change
    // draws the list anew.
    void renderList();
    bool updateFinishedList();
    // The steps of renderList: the questions with their answers so far, the question asked now
    // under the day's caption, and a finished record's measures.
    void addQuestion(QVBoxLayout* column, int question, bool current) const;
    void addAnswers(QVBoxLayout* column);
    void addOpenQuestion(QVBoxLayout* column) const;
    void addMeasures(QVBoxLayout* column);
    // The figures of a finished record by their names; an empty text for one not known.
    std::vector<std::pair<QString, QString>> measureTexts() const;
    // Puts the new list in place of the old one, keeping the reader's place.
    void showListContent(QWidget* content, int keptScroll);
    void renderBottom();
    // The steps of renderBottom: a composer for the question, or a finished record's buttons:
    // "Edit" and "Done"; while an edit holds changes, "Save" and "Discard changes" instead.
    void openComposer(int question);
    void showFinishedButtons();
    void renderTitleBar();
    void orderTabStops();
    QWidget* editButtonFor(int question) const;
    QString answerText(int question) const;
    // What each edit button tells a reader besides "Edit": the question and its answer now.
    void describeEditButtons();
    // The control a keyboard user works with next: the answer of the question asked, else the
    // first answer's edit button while editing, else "Done".
    void focusAnswer();
    // A dialog over this screen that gives the focus back when it closes (restoreFocus).
    void openDialog(const ui::DialogOptions& options,
                    std::function<void(std::optional<int>)> answered);
    // After a dialog or the emotion page: the focus goes back to `opener` when it is still
    // shown, else to focusAnswer(); unless the answer placed it or another dialog opened.
    void restoreFocus(QWidget* opener, bool drawnAgain = false);
    void placeComposer();
    qreal wheelRowHeight() const;
    int bodyHeight() const;
    void scrollToEnd(bool animated);
    void followKeyboard();
    QString questionTitle(int question, bool current) const;

    DiaryModel& diary;
    Day day;
    bool future;
    DiaryEntry state;
    bool draft = false;
    bool continuing = false;  // opened on a draft begun earlier
    bool editing = false;
    bool saving = false;
    std::string baseline;
    std::optional<int> rating;
    QString hour = QStringLiteral("20");
    QString minute = QStringLiteral("00");
    qreal lastKeyboardInset = 0;
    QString composerText;  // the text field's content across redraws of the composer
    bool shownOnce = false;
    bool noSleepConfirmed = false;  // the user kept a night without sleep for this answer
    QPointer<AnswerEditor> openEditor;
    QPointer<EmotionPickerPage> openPicker;
    EmotionMap pickerStart;

    ui::TitleBar* titleBar;
    ui::IconButton* titleEdit;
    ui::IconButton* undo;
    QScrollArea* listScroller;
    QWidget* listContent = nullptr;
    // The drawn list of a finished record, while there is one.
    std::optional<FinishedChatList> finishedList;
    bool listStale = true;  // the language changed: everything is drawn anew
    QWidget* bottom;
    QVBoxLayout* bottomLayout;
    ChatComposer* composerPanel = nullptr;
    int composerQuestion = -1;
    QWidget* finishedPanel = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* discardButton = nullptr;
    QPushButton* doneButton = nullptr;
    QVariantAnimation* scrolling;
};

}  // namespace velmoria
