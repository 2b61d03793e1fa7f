// Gallery states of the diary entry: each kind of question in the composer, a refused answer,
// the draft dialog, the finished view and its editing (with an edit dialog, a change, and the
// "Save changes?" dialog), a short window, the emotion page with its dialogs, and the keyboard
// focus ring on each kind of control.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

#include "app/chat/emotion_picker_page.h"
#include "app/chat/sleep_chat_composer.h"
#include "app/chat/sleep_chat_rating_row.h"
#include "app/chat/sleep_chat_screen.h"
#include "app/sleep_diary_app.h"
#include "app/ui/compact_time_picker.h"
#include "app/ui/dialog.h"
#include "app/ui/input_guard.h"
#include "app/ui/navigator.h"
#include "core/json.h"
#include "core/storage/app_settings.h"
#include "core/storage/sleep_diary_store.h"
#include "event_loop.h"
#include "gallery.h"

namespace velmoria {
namespace {

// A day long before the sample weeks, so the other screens' states never see it.
constexpr Day chatDay = std::chrono::year(2024) / 3 / 5;

// The night of the worked example, answered up to `step`.
Json record(int step, bool legacy = false) {
    // The position in the array is the question number, so a record at step 4 carries answers 0 to
    // 3 and leaves question 4 open. There are ten answers, and `step` must stay within 0 to 10,
    // because the loop below reads the array without a check of its own.
    const char* answers[] = {"23:00", "20",
                             "2",     "06:30",
                             "30",    "15",
                             "4",     "Joy 70%, Anxiety 30%",
                             "3",     "Slept better than last week, woke once for water."};
    Json given = Json::object();
    for (int question = 0; question < step; ++question) {
        given[std::to_string(question)] = answers[question];
    }
    // The older layout keeps a clock time in answer 5 instead of minutes and has no answer 3. The
    // change applies only once question 5 has been answered; at step 5 or less a legacy record
    // differs from a current one in its schema version alone.
    if (legacy && step > 5) {
        given["5"] = "06:50";
        given.erase("3");
    }
    // The date is the same day as chatDay, and the two must change together, since openChat()
    // stores the record under chatDay's key. The emotion map appears from step 8 on, together with
    // the text of answer 7 that it matches, and the record counts as finished only at step 10.
    return Json{{"date", "2024-03-05T00:00:00.000"},
                {"schemaVersion", legacy ? 2 : 3},
                {"emotions", step > 7 ? Json{{"joy", 70}, {"anxiety", 30}} : Json::object()},
                {"answers", given},
                {"step", step},
                {"finished", step == 10}};
}

// Opens the conversation on `stored` and takes the record away again: the screen has read it,
// and the sample store stays as the other states expect it.
SleepChatScreen* openChat(SleepDiaryApp& app, std::optional<Json> stored, bool edit = false) {
    KeyValueStore& store = AppSettings::store();
    std::string key = SleepDiaryStore::keyForDay(chatDay);
    // Without a record nothing is written, and the conversation starts at its first question.
    if (stored) {
        store.write(key, stored->dump());
    }
    // The record is in the store only while this constructor runs. The write has to come before it
    // and the removal after it, so a screen that put off its reading would find the day empty.
    auto* screen = new SleepChatScreen(app.models().diary, chatDay, edit);
    store.remove(key);
    app.navigator()->push(screen);
    testing::processEvents(400);  // the scroll to the end runs for 350 ms
    return screen;
}

void click(QObject* root, const QString& name) {
    // The search covers all descendants of `root`, but not `root` itself. If no button has the
    // name, nothing is clicked and the state is drawn as it stood before, so the names here must
    // follow those set in the screens.
    if (auto* button = root->findChild<QAbstractButton*>(name)) {
        button->click();
        testing::processEvents(50);
    }
}

void scrollListToEnd(SleepChatScreen* screen) {
    auto* list = screen->findChild<QScrollArea*>(QStringLiteral("chatList"));
    // The layout has to settle first: the scroll bar's maximum follows the height of the content,
    // and a value read too early would stop short of the end.
    testing::processEvents(20);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
}

// Opens the edit dialog of `question` on a finished record in editing mode.
SleepChatScreen* editDialog(SleepDiaryApp& app, int question) {
    auto* screen = openChat(app, record(10), true);
    // The click below works on a button that is out of view as well; the scroll decides which part
    // of the conversation lies behind the dialog.
    scrollListToEnd(screen);
    click(screen, QStringLiteral("editAnswer%1").arg(question));
    return screen;
}

// Gives `widget` the keyboard focus, ring shown, and lets it be drawn.
void focusByKeyboard(QWidget* widget) {
    // Null is accepted, so that the result of a findChild() can be passed straight in.
    if (widget != nullptr) {
        // The qualified name matters: a bare focusByKeyboard(widget) would call this function
        // again without end.
        ui::InputGuard::focusByKeyboard(widget);
        testing::processEvents(30);
    }
}

EmotionPickerPage* emotionPage(SleepDiaryApp& app) {
    // Two emotions are given by their plain keys and one of the user's own by the "custom:" prefix
    // followed by its name. The page is opened directly, with no conversation under it.
    auto* page = new EmotionPickerPage({{"joy", 70}, {"anxiety", 35}, {"custom:Tired", 60}});
    app.navigator()->push(page);
    testing::processEvents(30);
    return page;
}

// Constructing this object registers the states during static initialisation. The functions in the
// list run later, when their state is drawn, so they may use the application and the store, which
// the list itself must not touch.
const GalleryRegistration chatStates({
    {"chat-new", galleryPhoneSize(), [](SleepDiaryApp& app) { openChat(app, std::nullopt); }},
    {"chat-short", QSize(510, 620), [](SleepDiaryApp& app) { openChat(app, std::nullopt); }},
    {"chat-number", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         // One answer is given, so question 1 is open and takes a number. The text is typed but
         // not sent.
         auto* screen = openChat(app, record(1));
         if (auto* field = screen->findChild<QLineEdit*>(QStringLiteral("answerField"))) {
             field->setText(QStringLiteral("25"));
         }
     }},
    {"chat-refused", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         auto* screen = openChat(app, record(4));
         if (auto* field = screen->findChild<QLineEdit*>(QStringLiteral("answerField"))) {
             field->setText(QStringLiteral("12.5"));
         }
         // Sending is what puts the answer to the test; typed text alone would look like the state
         // above.
         click(screen, QStringLiteral("sendButton"));
     }},
    {"chat-wake-up", galleryPhoneSize(), [](SleepDiaryApp& app) { openChat(app, record(3)); }},
    {"chat-rating", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         auto* screen = openChat(app, record(6));
         click(screen, QStringLiteral("ratingFace2"));
     }},
    {"chat-rating-none", galleryPhoneSize(), [](SleepDiaryApp& app) { openChat(app, record(8)); }},
    {"chat-emotions", galleryPhoneSize(), [](SleepDiaryApp& app) { openChat(app, record(7)); }},
    {"chat-notes", galleryPhoneSize(), [](SleepDiaryApp& app) { openChat(app, record(9)); }},
    {"chat-draft-dialog", galleryPhoneSize(),
     [](SleepDiaryApp& app) { openChat(app, record(4))->requestExit(); }},
    {"chat-finished", galleryPhoneSize(), [](SleepDiaryApp& app) { openChat(app, record(10)); }},
    {"chat-finished-end", galleryPhoneSize(),
     [](SleepDiaryApp& app) { scrollListToEnd(openChat(app, record(10))); }},
    {"chat-legacy", galleryPhoneSize(),
     [](SleepDiaryApp& app) { openChat(app, record(10, true), true); }},
    {"chat-editing-changed", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         // Answer 0 goes from 23:00 to 22:30, so the record differs from the stored one by a
         // single edit.
         auto* screen = editDialog(app, 0);
         if (ui::Dialog* dialog = ui::Dialog::current()) {
             dialog->findChild<QLineEdit*>(QStringLiteral("editField"))
                 ->setText(QStringLiteral("22:30"));
             dialog->clickButton(1);
         }
         // The accepted edit is given time to reach the list before the list is scrolled to its
         // end again.
         testing::processEvents(30);
         scrollListToEnd(screen);
     }},
    {"chat-edit-clock-error", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         editDialog(app, 0);
         if (ui::Dialog* dialog = ui::Dialog::current()) {
             dialog->findChild<QLineEdit*>(QStringLiteral("editField"))
                 ->setText(QStringLiteral("7:5"));
             // The same button that accepts 22:30 above is pressed here, but "7:5" is refused and
             // the dialog stays open with its error.
             dialog->clickButton(1);
         }
     }},
    {"chat-edit-rating", galleryPhoneSize(), [](SleepDiaryApp& app) { editDialog(app, 8); }},
    {"chat-edit-notes", galleryPhoneSize(), [](SleepDiaryApp& app) { editDialog(app, 9); }},
    // Notes that grew to five lines: the dialog grows with them and nothing scrolls.
    {"chat-edit-notes-long", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         editDialog(app, 9);
         if (ui::Dialog* dialog = ui::Dialog::current()) {
             // The notes are edited in a QPlainTextEdit, while the clock and number dialogs use a
             // QLineEdit under the same object name, so the type given to findChild() has to match
             // the question.
             auto* field = dialog->findChild<QPlainTextEdit*>(QStringLiteral("editField"));
             field->setPlainText(QStringLiteral(
                 "Slept better than last week, woke once for water.\nRead for ten minutes.\n"
                 "Fell asleep again quickly."));
             // setPlainText() leaves the cursor at the start of the text; this moves it behind the
             // last word.
             field->moveCursor(QTextCursor::End);
         }
         testing::processEvents(30);
     }},
    {"chat-save-changes", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         auto* screen = editDialog(app, 1);
         if (ui::Dialog* dialog = ui::Dialog::current()) {
             dialog->findChild<QLineEdit*>(QStringLiteral("editField"))
                 ->setText(QStringLiteral("45"));
             dialog->clickButton(1);
         }
         testing::processEvents(30);
         // The exit is asked for after answer 1 has changed from 20 to 45, which is what brings up
         // the question about saving. An unfinished record asked to close shows the draft dialog
         // instead.
         screen->requestExit();
     }},
    {"chat-no-sleep", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         Json night = record(4);
         // In bed at 01:15 and awake at 02:00 makes 45 minutes, less than the 90 given for falling
         // asleep, so no time is left for sleep. The four answers agree with step 4, which leaves
         // question 4 open for the 0 sent below.
         night["answers"] = Json{{"0", "01:15"}, {"1", "90"}, {"2", "0"}, {"3", "02:00"}};
         auto* screen = openChat(app, night);
         if (auto* field =
                 screen->composer()->findChild<QLineEdit*>(QStringLiteral("answerField"))) {
             field->setText(QStringLiteral("0"));
         }
         click(screen->composer(), QStringLiteral("sendButton"));
     }},
    {"chat-unsent-answer", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         auto* screen = openChat(app, record(9));
         if (auto* notes = screen->composer()->findChild<QPlainTextEdit*>()) {
             notes->setPlainText(QStringLiteral("Woke at four, thinking about work"));
         }
         // The notes are typed but never sent, so closing has to ask about them. The callback
         // ignores the choice, and nothing further happens here whatever is picked.
         screen->confirmClose([](bool) {});
     }},
    {"emotion-page", galleryPhoneSize(), [](SleepDiaryApp& app) { emotionPage(app); }},
    {"emotion-page-empty", galleryPhoneSize(),
     [](SleepDiaryApp& app) { app.navigator()->push(new EmotionPickerPage({})); }},
    {"emotion-intensity", galleryPhoneSize(),
     [](SleepDiaryApp& app) { click(emotionPage(app), QStringLiteral("chip_anxiety")); }},
    // A new custom emotion saved: its chip, the last one, scrolled into view.
    {"emotion-custom-added", QSize(510, 560),
     [](SleepDiaryApp& app) {
         click(emotionPage(app), QStringLiteral("chip_other"));
         if (ui::Dialog* dialog = ui::Dialog::current()) {
             dialog->findChild<QLineEdit*>(QStringLiteral("emotionNameField"))
                 ->setText(QStringLiteral("Restless"));
             dialog->clickButton(1);
         }
         testing::processEvents(30);
     }},
    {"emotion-custom", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         // Unlike the state above, the dialog is left open, with the name typed and the slider at
         // 65, and nothing is saved.
         click(emotionPage(app), QStringLiteral("chip_other"));
         if (ui::Dialog* dialog = ui::Dialog::current()) {
             dialog->findChild<QLineEdit*>(QStringLiteral("emotionNameField"))
                 ->setText(QStringLiteral("Restless"));
             dialog->findChild<QSlider*>(QStringLiteral("intensitySlider"))->setValue(65);
         }
     }},
    // The keyboard focus ring. The faces: 4 chosen, the focus moved on to 3.
    {"focus-chat-face", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         auto* screen = openChat(app, record(6));
         click(screen, QStringLiteral("ratingFace4"));
         focusByKeyboard(screen->composer()->ratingRow()->cell(3));
     }},
    {"focus-chat-wheel", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         // A new conversation opens on question 0, a clock time, so the composer shows the time
         // picker whose hour column takes the focus.
         focusByKeyboard(openChat(app, std::nullopt)->composer()->picker()->hourColumn());
     }},
    {"focus-chat-field", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         auto* screen = openChat(app, record(1));
         focusByKeyboard(screen->composer()->findChild<QLineEdit*>(QStringLiteral("answerField")));
     }},
    {"focus-chat-send", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         auto* screen = openChat(app, record(9));
         focusByKeyboard(screen->composer()->findChild<QWidget*>(QStringLiteral("sendButton")));
     }},
    {"focus-chat-edit-chip", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         editDialog(app, 8);
         // The rating chips belong to the dialog, so they are looked up there and not in the
         // screen that editDialog() returns.
         if (ui::Dialog* dialog = ui::Dialog::current()) {
             focusByKeyboard(dialog->findChild<QWidget*>(QStringLiteral("ratingChip2")));
         }
     }},
    {"focus-emotion-chip", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         focusByKeyboard(emotionPage(app)->findChild<QWidget*>(QStringLiteral("chip_anxiety")));
     }},
    {"focus-emotion-slider", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         click(emotionPage(app), QStringLiteral("chip_anxiety"));
         if (ui::Dialog* dialog = ui::Dialog::current()) {
             focusByKeyboard(dialog->findChild<QSlider*>(QStringLiteral("intensitySlider")));
         }
     }},
});

}  // namespace
}  // namespace velmoria
