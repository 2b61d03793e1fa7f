// The window without a mouse: where the focus goes after a dialog or a pushed screen, what a
// screen reader hears when a dialog or a message appears, Escape as the back arrow, and Ctrl+Q
// through the question about unsaved work.
#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/backup/sleep_backup_screen.h"
#include "app/profile/materials_screen.h"
#include "app/profile/profile_screen.h"
#include "app/profile/therapists_screen.h"
#include "app/sleep_window/sleep_window_screen.h"
#include "app/sync/lan_sync_screen.h"
#include "app/ui/accessibility.h"
#include "app/ui/input_guard.h"
#include "app/ui/style.h"
#include "app/ui/title_bar.h"
#include "chat_test_support.h"

namespace velmoria::testing {
namespace {

// Three buttons above a title bar with its back arrow.
struct ButtonsScreen : ui::Screen {
    // The buttons are made in the order the tests rely on: buttons[1] is "second" and buttons[2]
    // is "third", and each object name equals its caption so that a focused widget can be told by
    // name.
    ButtonsScreen() {
        bar = new ui::TitleBar(this);
        // The back arrow closes the screen through finish(), which gives Escape a way back to
        // stand in for.
        connect(bar, &ui::TitleBar::backRequested, this, [this] { finish(); });
        auto* body = new QWidget(this);
        auto* column = new QVBoxLayout(body);
        for (const char* name : {"first", "second", "third"}) {
            auto* button = new QPushButton(QString::fromLatin1(name), body);
            button->setObjectName(QString::fromLatin1(name));
            column->addWidget(button);
            buttons.push_back(button);
        }
        ui::stackBelowTitleBar(this, bar, body);
    }
    ui::TitleBar* bar;
    std::vector<QPushButton*> buttons;
};

class WindowKeysTest : public AppTest {
  protected:
    // The base comes first: the window is built on the models, and those need the store that
    // AppTest::SetUp opens.
    void SetUp() override {
        AppTest::SetUp();
        app = makeAppWithScreenBelow();
    }
    // The window goes before the base teardown, which drops the models the window was built on.
    // The keyboard state and the spy are shared by the whole test program, so both are reset here
    // and the next test does not report to a list that no longer exists.
    void TearDown() override {
        app.reset();
        ui::InputGuard::forgetKeyboard();
        ui::setAnnouncementSpyForTests({});
        AppTest::TearDown();
    }

    // Returns the new screen as the current one, with the events of its showing already handled.
    // Tests that need a fresh stack for each case pop it again instead of deleting it.
    ButtonsScreen* openButtons() {
        auto* screen = new ButtonsScreen;
        app->navigator()->push(screen);
        processEvents();
        return screen;
    }

    // Opens a question whose highlighted button (1, Delete) differs from its safe one (0, Cancel),
    // so that a test can tell which of the two received the focus. The answer is dropped, as the
    // callers look at focus, announcements and the screen stack.
    static ui::Dialog* ask(QWidget* owner) {
        ui::DialogOptions options;
        options.title = QStringLiteral("Delete this night?");
        options.text = QStringLiteral("Its answers cannot be brought back.");
        options.buttons = {QStringLiteral("Cancel"), QStringLiteral("Delete")};
        options.highlighted = 1;
        options.safe = 0;
        return ui::Dialog::open(owner, options, [](std::optional<int>) {});
    }

    std::unique_ptr<SleepDiaryApp> app;
};

// Each case focuses the second button, opens a dialog over the screen, perhaps removes the opener,
// closes the dialog in one of three ways and then reads where the focus went.
TEST_F(WindowKeysTest, FocusGoesBackToTheOpenerOrTheControlAfterIt) {
    // All but the last take effect while the dialog is open; byTheAnswer deletes the opener inside
    // the dialog's callback, so the opener is still there when the closing begins.
    enum class Gone { nothing, opener, openerHidden, openerAndNext, byTheAnswer };
    enum class Close { button, escape, dismiss };
    struct Case {
        const char* name;
        Gone gone;
        Close close;
        const char* focused;  // object name; "backButton" is the title bar's arrow
    };
    // With the second button gone the focus moves on to "third". With both gone there is nothing
    // left after the opener, and the expected place is the title bar's arrow, not "first".
    const Case cases[] = {
        {"button", Gone::nothing, Close::button, "second"},
        {"Escape", Gone::nothing, Close::escape, "second"},
        {"dismissed", Gone::nothing, Close::dismiss, "second"},
        {"opener deleted", Gone::opener, Close::button, "third"},
        {"opener hidden", Gone::openerHidden, Close::escape, "third"},
        {"opener and next deleted", Gone::openerAndNext, Close::button, "backButton"},
        {"deleted by the answer", Gone::byTheAnswer, Close::button, "third"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* screen = openButtons();
        // Focus is given as by the keyboard and not with a plain setFocus(), because the last
        // check of the loop expects the focus ring to be shown after the dialog has closed.
        ui::InputGuard::focusByKeyboard(screen->buttons[1]);
        ui::DialogOptions options;
        options.buttons = {QStringLiteral("OK")};
        options.highlighted = 0;
        // The callback captures the loop's variables by reference, which holds because the dialog
        // is closed within the same pass.
        ui::Dialog* dialog = ui::Dialog::open(screen, options, [&](std::optional<int>) {
            if (c.gone == Gone::byTheAnswer) {
                delete screen->buttons[1];
            }
        });
        // The dialog must have taken the focus by now: the key clicks below go to whatever widget
        // has it.
        EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget()));
        // Deleting a button leaves its pointer in the vector dangling. That entry must not be used
        // again in this pass, and the hiding case below reaches buttons[1] just when it was not
        // deleted.
        if (c.gone == Gone::opener || c.gone == Gone::openerAndNext) {
            delete screen->buttons[1];
        }
        if (c.gone == Gone::openerAndNext) {
            delete screen->buttons[2];
        }
        if (c.gone == Gone::openerHidden) {
            screen->buttons[1]->hide();
        }
        switch (c.close) {
            case Close::button:
                // Return goes to the dialog's single button, OK, so this path closes it by an
                // answer.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                break;
            case Close::escape:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                break;
            // Closes from code with no key involved, yet the focus has to return just the same.
            case Close::dismiss:
                dialog->dismiss();
                break;
        }
        // The focus is read after the pending events have run, so that work queued by the closing
        // is counted.
        processEvents();
        EXPECT_EQ(ui::Dialog::current(), nullptr);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), QString::fromLatin1(c.focused));
        EXPECT_TRUE(ui::showsFocusRing(focused));  // the keyboard still leads
        // Takes this pass's screen off the stack, so that every case starts from the same plain
        // screen below.
        app->navigator()->pop();
        processEvents();
    }
}

// The profile stays on the stack for the whole test. Every page is opened from one of its cards
// and left by Escape, and both the current screen and the focused card are compared afterwards.
TEST_F(WindowKeysTest, EscapeGoesBackAndTheFocusReturnsToTheCardThatOpenedThePage) {
    auto* profile = new ProfileScreen(models());
    app->navigator()->push(profile);
    processEvents();
    struct Case {
        const char* card;
        const char* page;
    };
    const Case cases[] = {
        {"profileMaterials", "materialsScreen"},
        {"profileContact", "therapistsScreen"},
        {"profileSync", "lanSyncScreen"},
        {"profileWindow", "sleepWindowScreen"},
    };
    // The third row opens LanSyncScreen. The switch is static and so outlives this test, which is
    // why it is turned off again after the loop.
    LanSyncScreen::holdStartsForTests(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        auto* card = find<QAbstractButton>(profile, c.card);
        ui::InputGuard::focusByKeyboard(card);
        QTest::keyClick(card, Qt::Key_Return);
        processEvents();
        ui::Screen* page = app->navigator()->current();
        // Stops the test here on a wrong page, since the next step takes the last control of that
        // page's tab order.
        ASSERT_EQ(page->objectName(), QString::fromLatin1(c.page));
        // From one of its controls, as the key reaches the page after a Tab or two.
        ui::InputGuard::focusByKeyboard(page->tabOrder().back());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        processEvents();
        // Both are needed: the right screen could be back while the focus sits on some other card.
        EXPECT_EQ(app->navigator()->current(), profile);
        EXPECT_EQ(QApplication::focusWidget(), card);
    }
    LanSyncScreen::holdStartsForTests(false);

    // The backup screen, and a dialog over it: Escape closes only the dialog, then goes back.
    auto* backup = new SleepBackupScreen(models().diary);
    app->navigator()->push(backup);
    processEvents();
    // The dialog's own Escape must not reach the screen below it. After the first key the backup
    // screen is still current, and it takes a second one to get back to the profile.
    ask(backup);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    processEvents();
    EXPECT_EQ(ui::Dialog::current(), nullptr);
    EXPECT_EQ(app->navigator()->current(), backup);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    processEvents();
    EXPECT_EQ(app->navigator()->current(), profile);

    // A screen without a back arrow stays.
    ui::InputGuard::focusByKeyboard(find<QWidget>(profile, "profileMaterials"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    processEvents();
    EXPECT_EQ(app->navigator()->current(), profile);
}

// Qt leaves Enter to a dialog window's default button; on a screen it must press the focused
// button as Space does, and only Enter with no modifier but the keypad's.
TEST_F(WindowKeysTest, EnterPressesTheFocusedButtonOfAScreen) {
    // One key press and whether it should count as a click of the focused button.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool presses;
    };
    for (const Case& c :
         {Case{Qt::Key_Return, Qt::NoModifier, true}, Case{Qt::Key_Enter, Qt::KeypadModifier, true},
          Case{Qt::Key_Return, Qt::ShiftModifier, false},
          Case{Qt::Key_Return, Qt::ControlModifier, false}}) {
        SCOPED_TRACE(c.modifiers.toInt());
        ButtonsScreen* screen = openButtons();
        int pressed = 0;
        // Counts the clicked signal, so a key that pressed the button twice would fail as surely
        // as one that did nothing.
        QObject::connect(screen->buttons[1], &QPushButton::clicked, [&pressed] { ++pressed; });
        ui::InputGuard::focusByKeyboard(screen->buttons[1]);
        QTest::keyClick(screen->buttons[1], c.key, c.modifiers);
        processEvents();
        EXPECT_EQ(pressed, c.presses ? 1 : 0);
        screen->buttons[2]->setEnabled(false);
        ui::InputGuard::focusByKeyboard(screen->buttons[2]);
        QTest::keyClick(screen->buttons[2], c.key, c.modifiers);  // disabled: nothing
        app->navigator()->pop();
        processEvents();
    }
}

// A spy collects the accessibility events as they are sent, and the texts are then read through
// the accessible interface, the way a screen reader would get them.
TEST_F(WindowKeysTest, DialogsAndMessagesAreAnnouncedWithTheirTexts) {
    std::vector<std::pair<QObject*, QAccessible::Event>> heard;
    ui::setAnnouncementSpyForTests(
        [&](QObject* object, QAccessible::Event event) { heard.emplace_back(object, event); });
    // Searches the whole list, so other events in between do no harm; neither order nor number is
    // checked.
    auto sent = [&](QObject* object, QAccessible::Event type) {
        return std::find(heard.begin(), heard.end(), std::pair(object, type)) != heard.end();
    };
    auto* screen = openButtons();

    ui::Dialog* dialog = ask(screen);
    EXPECT_TRUE(sent(dialog, QAccessible::DialogStart));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(dialog);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::Dialog);
    EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("Delete this night?"));
    EXPECT_EQ(spoken->text(QAccessible::Description),
              QStringLiteral("Its answers cannot be brought back."));
    // The reader follows the focus into the dialog, onto the harmless button.
    EXPECT_EQ(QApplication::focusWidget(), dialog->button(0));
    // After this the pointer serves as a mere address to look up in the list and is not followed,
    // so the check does not depend on whether the dialog still exists.
    dialog->dismiss();
    EXPECT_TRUE(sent(dialog, QAccessible::DialogEnd));

    // A message has no separate title, so its whole text is expected as the accessible name.
    ui::Toast::show(screen, QStringLiteral("Sleep window saved"));
    QWidget* toast = ui::Toast::currentWidget();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(sent(toast, QAccessible::Alert));
    spoken = QAccessible::queryAccessibleInterface(toast);
    EXPECT_EQ(spoken->role(), QAccessible::AlertMessage);
    EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("Sleep window saved"));
}

class QuitKeyTest : public ChatTest {};

// The editor for answer 1 is given 45 while the record holds "20"; Ctrl+Q must then raise the
// question on top of the editor instead of closing the window.
TEST_F(QuitKeyTest, CtrlQAsksAboutUnsavedWorkAndKeepEditingKeepsTheWindow) {
    struct Case {
        int choice;  // Keep editing, Discard changes, Save
        bool windowCloses;
    };
    // Runs the first two choices: 0 keeps the window, 1 lets it close.
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.choice);
        // A new window for each pass, because the second choice closes the one it was given.
        app = makeAppWithScreenBelow();
        put(chatToday, finishedChatRecord);
        auto* screen = open(chatToday, true);
        QTest::mouseClick(find<QWidget>(screen, QStringLiteral("editAnswer1")), Qt::LeftButton);
        processEvents();
        ui::Dialog* editor = ui::Dialog::current();
        ASSERT_NE(editor, nullptr);
        auto* value = find<QLineEdit>(editor, QStringLiteral("editField"));
        value->setText(QStringLiteral("45"));
        // The key goes to the text field inside the dialog, where a user would be typing, so the
        // shortcut has to work from there too.
        QTest::keyClick(value, Qt::Key_Q, Qt::ControlModifier);
        processEvents();
        ui::Dialog* question = ui::Dialog::current();
        // A different dialog must be current now; the same pointer would mean that the editor was
        // still on top and nothing had been asked.
        ASSERT_NE(question, editor);
        EXPECT_EQ(question->title(), ui::text("SAVE_CHANGES_QUESTION"));
        question->clickButton(c.choice);
        processEvents();
        // When the window should stay, the wait has to run out its full 300 and give false; one
        // look straight away could miss a late close.
        EXPECT_EQ(waitUntil([&] { return !app->isVisible(); }, 300), c.windowCloses);
        // Neither keeping nor discarding may write the new value, so the stored answer is still 20
        // in both passes.
        EXPECT_EQ(stored()["answers"]["1"], "20");
    }
}

// The counterpart of the test above: with no edit pending, the same key closes the window without
// any question. If no widget has the focus, the key is sent to the window itself.
TEST_F(QuitKeyTest, CtrlQWithNothingUnsavedClosesAtOnce) {
    open(chatToday);
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr ? focused : app.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return !app->isVisible(); }, 300));
}

}  // namespace
}  // namespace velmoria::testing
