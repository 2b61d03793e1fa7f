// The toolkit every screen builds on: navigator results, in-frame dialogs, messages, seams,
// and the rules that hold for every screen (scroll bars, reading direction of sliders and
// dialog texts).
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionSlider>
#include <QTreeView>
#include <QVBoxLayout>
#include <filesystem>

#include "app/ui/compact_time_picker.h"
#include "app/ui/date_picker_calendar.h"
#include "app/ui/device_frame.h"
#include "app/ui/guard.h"
#include "app/ui/icons.h"
#include "app/ui/input_guard.h"
#include "app/ui/screen.h"
#include "app/ui/slider.h"
#include "app/ui/style.h"
#include "app/ui/title_bar.h"
#include "ink.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

// Drives a whole app window from inside the test process: the fixture makes a fresh app with one
// plain screen on its navigator, and the tests push further screens or open dialogs, messages and
// pickers over that screen. Input goes in as synthetic mouse and key events, and results come back
// through callbacks that write to local variables. Much of the toolkit answers or cleans up on a
// later event loop turn, so tests run processEvents() or waitUntil() before checking. Layout and
// reading direction are judged by widget geometry or by the pixels of a grabbed image.
class ToolkitTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // The base fixture is set up before the app is made and torn down after the app is gone,
        // so the app lives wholly inside it.
        app = makeApp();
        bottom = new ui::Screen;
        app->navigator()->push(bottom);
    }
    void TearDown() override {
        // Without this reset the app would live until the fixture object is destroyed, which
        // googletest does after TearDown, when the base fixture has already been torn down.
        app.reset();
        AppTest::TearDown();
    }

    ui::Navigator* nav() { return app->navigator(); }

    std::unique_ptr<SleepDiaryApp> app;
    // A plain pointer that the fixture never deletes and does not clear, so nothing may use it
    // after TearDown has reset the app.
    ui::Screen* bottom = nullptr;
};

TEST_F(ToolkitTest, PopHandsTheResultToThePusher) {
    std::optional<QVariant> answer;
    auto* top = new ui::Screen;
    nav()->push(top, [&](const QVariant& result) { answer = result; });
    EXPECT_EQ(nav()->current(), top);
    EXPECT_FALSE(bottom->isVisible());
    // No events are processed between this call and the checks, so the result, the change of
    // current screen and the return of the lower one must all happen inside finish().
    top->finish(42);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->toInt(), 42);
    EXPECT_EQ(nav()->current(), bottom);
    EXPECT_TRUE(bottom->isVisible());
    EXPECT_FALSE(nav()->pop());  // the bottom screen stays
    EXPECT_EQ(nav()->depth(), 1);
}

TEST_F(ToolkitTest, ReplacementAnswersInPlaceOfTheReplacedScreen) {
    std::optional<QVariant> answer;
    auto* first = new ui::Screen;
    nav()->push(first, [&](const QVariant& result) { answer = result; });
    // A QPointer turns null when its object is destroyed, which makes the deletion visible. The
    // plain pointer `first` would just dangle.
    QPointer<ui::Screen> replaced = first;
    auto* second = new ui::Screen;
    nav()->replace(second);
    // Gives a deferred deletion the chance to run before the pointer is checked.
    processEvents();
    EXPECT_TRUE(replaced.isNull());
    // A replacement is not an answer: the depth stays at 2 and the pusher's callback stays silent.
    // It passes to the second screen, whose finish() then reaches it.
    EXPECT_EQ(nav()->depth(), 2);
    EXPECT_FALSE(answer.has_value());
    second->finish(QStringLiteral("done"));
    EXPECT_EQ(answer->toString(), QStringLiteral("done"));
}

TEST_F(ToolkitTest, ResultForAGoneReceiverIsDropped) {
    auto* middle = new ui::Screen;
    nav()->push(middle);
    bool called = false;
    auto* top = new ui::Screen;
    // The guard ties the callback to `middle`, so the call is dropped once that screen is
    // destroyed, even though the screen that would trigger it is still open.
    nav()->push(top, ui::guard(middle, [&](const QVariant&) { called = true; }));
    delete middle;  // the pusher goes away while the pushed screen is open
    // Removing a screen from the middle of the stack must not disturb the one on top, and the
    // later pop must skip the gap and land on the bottom screen.
    EXPECT_EQ(nav()->current(), top);
    EXPECT_TRUE(nav()->pop());
    EXPECT_FALSE(called);
    EXPECT_EQ(nav()->current(), bottom);
}

TEST_F(ToolkitTest, ScreenDestroyedWithoutPopRevealsTheOneBelow) {
    bool called = false;
    auto* top = new ui::Screen;
    nav()->push(top, [&](const QVariant&) { called = true; });
    // Deletion is not finishing: the navigator has to notice it, take the screen off the stack and
    // show the one below, without inventing a result for the pusher.
    delete top;
    EXPECT_EQ(nav()->current(), bottom);
    EXPECT_EQ(nav()->depth(), 1);
    EXPECT_FALSE(called);
}

// One way of acting on the two-button dialog and what should come of it. `expected` is the index
// of the answering button. An empty value means an answer without a choice if the dialog is
// dismissible, and no answer at all if it is not.
struct DialogAnswerCase {
    const char* name;
    std::function<void(ui::Dialog*)> act;
    std::optional<int> expected;
    bool dismissible;
    // The default of -1 names no button, since valid indexes start at 0.
    int safe = -1;  // the harmless button of a destructive confirmation
};

// googletest finds this overload by argument lookup and uses it in failure messages, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const DialogAnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogAnswers : public ToolkitTest, public ::testing::WithParamInterface<DialogAnswerCase> {};

TEST_P(DialogAnswers, AnswerOnceAndClose) {
    const auto& c = GetParam();
    // A list rather than a single value, so that a second answer would show. The inner optional
    // keeps "answered with no choice" apart from "not answered".
    std::vector<std::optional<int>> answers;
    ui::DialogOptions options;
    options.title = QStringLiteral("Delete entry?");
    options.buttons = {QStringLiteral("Cancel"), QStringLiteral("Delete")};
    // Index 1 is "Delete", the emphasised button. The cases with `safe` set to 0 check that
    // emphasis alone does not decide what Enter presses.
    options.highlighted = 1;
    options.dismissible = c.dismissible;
    options.safe = c.safe;
    ui::Dialog* dialog =
        ui::Dialog::open(bottom, options, [&](std::optional<int> a) { answers.push_back(a); });
    processEvents();
    ASSERT_EQ(ui::Dialog::current(), dialog);
    // The dialog is a child widget that fills the screen area, not a window of its own. The scrim
    // clicks depend on this, because they aim at a corner of the dialog outside its card.
    EXPECT_EQ(dialog->geometry(), app->frame()->screenArea()->rect());
    EXPECT_EQ(dialog->parentWidget(), app->frame()->screenArea());
    c.act(dialog);
    processEvents();
    // With Escape on a dismissible dialog, `expected` is empty but one answer must arrive, holding
    // nothing. With the same key on a dialog that is not dismissible both conditions are false, so
    // the answers stay empty and the dialog stays current.
    if (c.expected.has_value() || c.dismissible) {
        ASSERT_EQ(answers.size(), 1U);
        EXPECT_EQ(answers[0], c.expected);
        EXPECT_EQ(ui::Dialog::current(), nullptr);
    } else {
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(ui::Dialog::current(), dialog);
    }
}

// The point (3, 3) is in the dialog's own coordinates, in its top left corner and so well away
// from the card.
const auto scrimClick = [](ui::Dialog* d) { QTest::mouseClick(d, Qt::LeftButton, {}, {3, 3}); };

// The last argument turns each case name into part of the test name, so the names must be unique
// and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, DialogAnswers,
    ::testing::Values(
        DialogAnswerCase{"EnterPressesHighlighted",
                         [](ui::Dialog* d) { QTest::keyClick(d->button(1), Qt::Key_Return); }, 1,
                         true},
        DialogAnswerCase{"ClickFirst",
                         [](ui::Dialog* d) { QTest::mouseClick(d->button(0), Qt::LeftButton); }, 0,
                         true},
        DialogAnswerCase{"Escape", [](ui::Dialog* d) { QTest::keyClick(d, Qt::Key_Escape); },
                         std::nullopt, true},
        DialogAnswerCase{"ScrimClick", scrimClick, std::nullopt, true},
        DialogAnswerCase{"ScrimClickWhenNotDismissible", scrimClick, std::nullopt, false},
        DialogAnswerCase{"EscapeWhenNotDismissible",
                         [](ui::Dialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, std::nullopt,
                         false},
        // Where "Delete" is highlighted, Enter must not delete: the focus starts on "Cancel".
        DialogAnswerCase{
            "EnterOnADestructiveDialogPressesTheSafeButton",
            [](ui::Dialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, 0,
            true, 0},
        DialogAnswerCase{"EnterOnADestructiveDialogAfterTabPressesIt",
                         [](ui::Dialog* d) {
                             // Focus starts on "Cancel" here, so one Tab moves it to "Delete".
                             // Return is then sent to whatever has the focus, and the answer 1
                             // proves that the focus really moved.
                             QTest::keyClick(d->button(0), Qt::Key_Tab);
                             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                         },
                         1, true, 0},
        DialogAnswerCase{"ClickTwiceAnswersOnce",
                         [](ui::Dialog* d) {
                             // Both clicks come in one go, with no event loop turn in between, so
                             // the dialog must remember by itself that it has answered. The single
                             // answer must be 0, from the first click.
                             d->clickButton(0);
                             d->clickButton(1);
                         },
                         0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A screen with two buttons side by side and a title bar with one action, made first as the
// real screens do.
struct TwoButtonScreen : ui::Screen {
    TwoButtonScreen() {
        // Qt's default tab order follows creation, so a bar made first would also be reached
        // first. The tab order test needs this to show that the screen changes that order.
        bar = new ui::TitleBar(this);
        action = bar->addAction(QStringLiteral("edit"), QString());
        first = new QPushButton(QStringLiteral("first"), this);
        second = new QPushButton(QStringLiteral("second"), this);
        bar->setGeometry(0, 0, 300, ui::TitleBar::barHeight);
        // Fixed places keep distances known: the button centres lie at x = 60 and x = 170, 110
        // pixels apart, which the case of a control far away relies on.
        first->setGeometry(10, 100, 100, 40);
        second->setGeometry(120, 100, 100, 40);
        connect(first, &QPushButton::clicked, this, [this] { ++firstClicks; });
        connect(second, &QPushButton::clicked, this, [this] { ++secondClicks; });
    }
    ui::TitleBar* bar;
    ui::IconButton* action;
    QPushButton* first;
    QPushButton* second;
    int firstClicks = 0;
    int secondClicks = 0;
};

// A press and release at a given event time, as the window system delivers them: at the
// widget's centre, or `shift` away from the centre of `placeOf` (a control that was there).
void clickAt(QWidget* widget, ulong timestamp, QWidget* placeOf = nullptr, QPointF shift = {}) {
    // The local position always lies within `widget`, while the global one may come from
    // `placeOf`. The event thus reaches the new control but carries the screen position where the
    // old one was pressed.
    QPointF inside = QRectF(widget->rect()).center();
    QWidget* place = placeOf != nullptr ? placeOf : widget;
    QPointF global = place->mapToGlobal(QRectF(place->rect()).center()) + shift;
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // On a release the list of held buttons no longer contains the one just let go, hence
        // NoButton there, while the button that caused the event is still the left one.
        QMouseEvent event(type, inside, global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        // An event built by hand carries no time of its own, and the time between clicks is what
        // the double click test varies.
        event.setTimestamp(timestamp);
        // Sending straight to the widget skips QTest's mouse functions, which would put their own
        // timestamps on the events.
        QApplication::sendEvent(widget, &event);
    }
}

// The second click of a double click lands where the first did, on whatever the first click
// put there ("+" opening the conversation, "Continue" replacing the composer): it is dropped. A
// quick click somewhere else is a click of its own.
TEST_F(ToolkitTest, AQuickSecondClickIsDroppedOnlyWithinTheDoubleClickDistance) {
    // The limits are read from the platform's hints rather than written as numbers, so the cases
    // hold whatever the system's double click settings are.
    const QStyleHints* hints = QGuiApplication::styleHints();
    const ulong interval = static_cast<ulong>(hints->mouseDoubleClickInterval());
    const qreal distance = hints->mouseDoubleClickDistance();
    struct Case {
        const char* name;
        bool atFirstPlace;  // the second control is pressed where the first one was
        QPointF shift;
        ulong after;
        int secondClicks;
    };
    // With a distance of 5, the second case shifts the click by (2.5, 2.5), which is within the
    // limit even when both axes are added up, and the third shifts it by (6, 0), which is just
    // outside. The last case returns to the same place but waits two intervals, so time alone
    // makes it count.
    const Case cases[] = {
        {"same place, screen changed under the pointer", true, {}, interval / 2, 0},
        {"within the distance", true, {distance / 2, distance / 2}, interval / 2, 0},
        {"just beyond the distance", true, {distance + 1, 0}, interval / 2, 1},
        {"another control far away", false, {}, interval / 4, 1},
        {"same place after the interval", true, {}, 2 * interval, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case starts both click counters at zero.
        auto* screen = new TwoButtonScreen;
        nav()->push(screen);
        processEvents();
        // Later than any click the other tests made, and left behind them for the next ones.
        const ulong start = static_cast<ulong>(QTest::lastMouseTimestamp) + 10 * interval;
        // The clicks below end at 4.5 intervals after `start`, and this moves QTest's clock to 10
        // intervals after it. With an interval of 400 ms the last click is at start + 1800 and the
        // clock at start + 4000, so later QTest clicks cannot seem to follow closely on these.
        QTest::lastMouseTimestamp = static_cast<int>(start + 10 * interval);

        clickAt(screen->first, start);
        clickAt(screen->second, start + c.after, c.atFirstPlace ? screen->first : nullptr, c.shift);
        EXPECT_EQ(screen->firstClicks, 1);
        EXPECT_EQ(screen->secondClicks, c.secondClicks);
        // The same control twice quickly is two clicks.
        clickAt(screen->second, start + 4 * interval);
        // The first click of this pair comes at least two intervals after any earlier one, so it
        // counts by itself. The second follows half an interval later on the same control and must
        // count too: a case that began with 1 ends with 3.
        clickAt(screen->second, start + 4 * interval + interval / 2);
        EXPECT_EQ(screen->secondClicks, c.secondClicks + 2);
        nav()->pop();
        processEvents();
    }
}

TEST_F(ToolkitTest, TabReachesTheScreensControlsBeforeItsTitleBar) {
    auto* screen = new TwoButtonScreen;
    nav()->push(screen);
    processEvents();
    // Puts the focus on the screen itself, so the first Tab enters the chain from outside and not
    // from some control in the middle of it.
    screen->setFocus();
    std::vector<QWidget*> order;
    for (int i = 0; i < 4; ++i) {
        // The focus widget is looked up again for each key, because the previous Tab has moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(order, (std::vector<QWidget*>{screen->first, screen->second,
                                            screen->bar->backButton(), screen->action}));
    // A fifth Tab must wrap round to the first button, which shows that the chain holds these four
    // controls and nothing else.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen->first);
}

TEST_F(ToolkitTest, FocusRingShowsOnlyForTheKeyboard) {
    auto* screen = new TwoButtonScreen;
    nav()->push(screen);
    processEvents();
    QTest::mouseClick(screen->first, Qt::LeftButton);
    // Whether a click gives a button the focus depends on the platform, so the focus is set
    // explicitly, with the mouse as its reason.
    screen->first->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(ui::showsFocusRing(screen->first));
    EXPECT_FALSE(screen->first->property("keyboardFocus").toBool());

    QTest::keyClick(screen->first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen->second);
    EXPECT_TRUE(ui::showsFocusRing(screen->second));
    // The property has to agree with showsFocusRing(), and the widget that loses the focus must
    // have it cleared, or two controls would look focused at once.
    EXPECT_TRUE(screen->second->property("keyboardFocus").toBool());
    EXPECT_FALSE(screen->first->property("keyboardFocus").toBool());

    QTest::mouseClick(screen->first, Qt::LeftButton);
    // Asked of whichever widget has the focus now, since the click need not have moved it. Using
    // the mouse must hide the ring in either case.
    EXPECT_FALSE(ui::showsFocusRing(QApplication::focusWidget()));
    EXPECT_FALSE(screen->second->property("keyboardFocus").toBool());
}

// A screen holding work that is not stored: it asks, and answers as the test says.
struct UnstoredWorkScreen : ui::Screen {
    // The callback is stored and not called, so the question stays open until the test answers it
    // through `pending`. A later question overwrites the stored callback.
    void confirmClose(std::function<void(bool)> done) override {
        ++asked;
        pending = std::move(done);
    }
    int asked = 0;
    std::function<void(bool)> pending;
};

TEST_F(ToolkitTest, ClosingTheWindowAsksTheOpenScreensFirst) {
    auto* lower = new UnstoredWorkScreen;
    nav()->push(lower);
    auto* upper = new UnstoredWorkScreen;
    nav()->push(upper);
    processEvents();

    // close() returns false because the window refuses the close event while the question is open.
    // The real close can only follow later, from the answer.
    EXPECT_FALSE(app->close());
    EXPECT_TRUE(app->isVisible());
    ASSERT_EQ(upper->asked, 1);
    EXPECT_EQ(lower->asked, 0);  // one question at a time, the top screen first
    EXPECT_FALSE(app->close());  // while it asks, another close asks nothing more
    EXPECT_EQ(upper->asked, 1);

    upper->pending(false);  // the user stays
    processEvents();
    EXPECT_TRUE(app->isVisible());
    EXPECT_EQ(lower->asked, 0);

    // The refusal ended the first round, so this close must start asking again from the top
    // screen. If the window still believed a question was open, the lower screen would never be
    // reached.
    app->close();
    upper->pending(true);
    // No events run after the upper screen's answer, so its callback must pass the question
    // straight on to the next screen down. One approval is not enough to close the window.
    ASSERT_EQ(lower->asked, 1);
    EXPECT_TRUE(app->isVisible());
    lower->pending(true);
    // The window may close on a later event loop turn after the last approval, hence the wait
    // instead of a direct check.
    ASSERT_TRUE(waitUntil([&] { return !app->isVisible(); }));
}

TEST_F(ToolkitTest, DialogOfAClosedScreenAnswersNobody) {
    auto* top = new ui::Screen;
    nav()->push(top);
    bool called = false;
    ui::DialogOptions options;
    options.buttons = {QStringLiteral("OK")};
    ui::Dialog* dialog = ui::Dialog::open(top, options, [&](std::optional<int>) { called = true; });
    // No events may be processed between this pop and the click below: that could delete the
    // screen and its dialog and leave `dialog` dangling.
    nav()->pop();
    dialog->clickButton(0);  // the popped screen lingers until its deferred deletion
    EXPECT_FALSE(called);
}

TEST_F(ToolkitTest, NewMessageReplacesTheOldAndExpires) {
    ui::Toast::show(bottom, QStringLiteral("first"), 200);
    ui::Toast::show(bottom, QStringLiteral("second"), 200);
    processEvents();
    EXPECT_EQ(ui::Toast::currentText(), QStringLiteral("second"));
    auto toasts = app->frame()->screenArea()->findChildren<QWidget*>(QStringLiteral("toast"));
    // Counting the widgets by object name shows that the first message is really gone and not just
    // hidden behind the second.
    ASSERT_EQ(toasts.size(), 1);
    QRect area = app->frame()->screenArea()->rect();
    EXPECT_TRUE(area.contains(toasts[0]->geometry()));
    // The message must sit in the lower half of the screen area, besides lying wholly within it.
    EXPECT_GT(toasts[0]->geometry().top(), area.height() / 2);
    // The limit of 2000 ms is ten times the message's own 200 ms, which leaves room for a slow
    // machine.
    EXPECT_TRUE(waitUntil([] { return ui::Toast::currentText().isEmpty(); }, 2000));
}

TEST_F(ToolkitTest, MessagesRiseAboveAPanelTheyMustNotCover) {
    QWidget* host = app->frame()->screenArea();
    auto* panel = new QWidget(bottom);
    panel->setGeometry(0, bottom->height() - 90, bottom->width(), 90);
    panel->show();
    // The unmarked pass is the control: the message must overlap the panel there, which proves
    // that the two compete for the same place. Without it the marked pass could succeed just
    // because messages never come near the panel.
    for (bool marked : {false, true}) {
        if (marked) {
            ui::Toast::keepClear(panel);
        }
        ui::Toast::show(bottom, QStringLiteral("Enter a nonnegative number"));
        processEvents();
        QWidget* toast = ui::Toast::currentWidget();
        ASSERT_NE(toast, nullptr);
        // The panel is placed relative to its screen and the message relative to the host, so the
        // panel's rectangle is mapped to the host before the two are compared.
        QRect covered(panel->mapTo(host, QPoint(0, 0)), panel->size());
        EXPECT_EQ(toast->geometry().intersects(covered), !marked) << marked;
        EXPECT_GT(toast->geometry().top(), host->height() / 2) << "still near the bottom";
    }
}

TEST_F(ToolkitTest, EveryScrollBarInTheFrameIsThinAndWithoutArrows) {
    auto* area = new QScrollArea(bottom);
    auto* tall = new QWidget;
    // Far taller than the frame, so the vertical bar has to appear.
    tall->setMinimumHeight(3000);
    area->setWidget(tall);
    area->setGeometry(bottom->rect());
    area->show();
    processEvents();
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_LE(bar->width(), 6);
    // QScrollBar fills its own style option in a protected method, so the parts needed for the
    // arrow's rectangle are set here by hand.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.maximum = bar->maximum();
    QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                               QStyle::SC_ScrollBarAddLine, bar);
    // An empty rectangle for the forward arrow means the style reserves no room for it, which is
    // stronger than the arrow merely not being painted.
    EXPECT_LE(arrow.height(), 0);
}

TEST_F(ToolkitTest, DialogGrowsWithItsContentAndScrollsOnlyWhenItNoLongerFits) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // With no margins the content's height is exactly the block's, which the height sum below
    // counts on.
    column->setContentsMargins(0, 0, 0, 0);
    auto* block = new QWidget(content);
    block->setFixedHeight(40);
    column->addWidget(block);
    ui::DialogOptions options;
    options.title = QStringLiteral("Notes");
    options.content = content;
    options.buttons = {QStringLiteral("Cancel"), QStringLiteral("Apply")};
    ui::Dialog* dialog = ui::Dialog::open(bottom, options, [](std::optional<int>) {});
    processEvents();
    auto* card = find<QWidget>(dialog, QStringLiteral("dialogCard"));
    auto* scroller = find<QScrollArea>(dialog, QStringLiteral("dialogContentScroller"));
    ASSERT_TRUE(card && scroller);
    // The baseline: the height of the card around a block of 40. The dialog's own height is the
    // most the card can ever take.
    const int first = card->height();
    const int room = dialog->height();

    struct Step {
        int contentHeight;
        bool scrolls;
    };
    // The order matters: 160 makes the card grow, 40 must bring it back to its first height, and
    // 3000 is more than any dialog here can hold, so the bar must appear.
    for (const Step& step : {Step{160, false}, Step{40, false}, Step{3000, true}}) {
        block->setFixedHeight(step.contentHeight);
        processEvents();
        // The scroll area shows or hides its bar on a posted layout request, which a busy
        // machine may deliver a pass later.
        waitUntil([&] { return scroller->verticalScrollBar()->isVisible() == step.scrolls; }, 1000);
        // The button is mapped into the card's coordinates to check that tall content never pushes
        // it out of the card, even while the content scrolls.
        QRect apply(dialog->button(1)->mapTo(card, QPoint(0, 0)), dialog->button(1)->size());
        EXPECT_TRUE(card->rect().contains(apply)) << step.contentHeight;
        EXPECT_LE(card->height(), room) << step.contentHeight;
        // The wait above gives up silently after a second, so this check is what reports a bar in
        // the wrong state.
        EXPECT_EQ(scroller->verticalScrollBar()->isVisible(), step.scrolls) << step.contentHeight;
        if (!step.scrolls) {
            // The card changes by exactly as much as its content: for 160 it must be first + 120,
            // and for 40 it must be `first` again.
            EXPECT_EQ(card->height(), first + step.contentHeight - 40) << "grows and shrinks";
            // The visible region leaves out what the scroll area clips, so a full height here
            // means that no part of the block is hidden.
            EXPECT_EQ(block->visibleRegion().boundingRect().height(), step.contentHeight);
        }
    }
}

TEST_F(ToolkitTest, DialogTitleOfDigitsStartsWhereTheTextStarts) {
    // A date has no letters of its own to follow: it starts on the reading side all the same.
    for (AppLanguage language : {AppLanguage::eng, AppLanguage::heb}) {
        AppLanguageManager::setLanguage(language);
        processEvents();
        ui::DialogOptions options;
        options.title = QStringLiteral("14.12.2026");
        // The text has letters, which give it a direction of its own, and serves as the reference
        // for the title, which consists of digits and dots.
        options.text = language == AppLanguage::heb ? QStringLiteral("שינה: 6 שע׳ 45 דק׳")
                                                    : QStringLiteral("Sleep: 6 h 45 min");
        options.buttons = {QStringLiteral("OK")};
        ui::Dialog* dialog = ui::Dialog::open(bottom, options, [](std::optional<int>) {});
        processEvents();
        for (const char* name : {"dialogTitle", "dialogText"}) {
            auto* label = find<QLabel>(dialog, QString::fromLatin1(name));
            ASSERT_NE(label, nullptr);
            QImage shot = label->grab().toImage();
            QRect ink = inkBounds(shot, shot.rect(), isDark);
            ASSERT_FALSE(ink.isEmpty());
            if (language == AppLanguage::heb) {
                // Up to five empty columns are allowed at the margin: in a label 200 wide the ink
                // must reach column 194 or beyond. The left-hand check below allows the same five,
                // columns 0 to 4.
                EXPECT_GE(ink.right(), shot.width() - 6) << name;
            } else {
                EXPECT_LE(ink.left(), 5) << name;
            }
        }
        // Closes this dialog before the next language opens its own, so that two dialogs are not
        // open at once.
        dialog->dismiss();
        processEvents();
    }
}

TEST_F(ToolkitTest, DialogShowsALongPathWholeInEitherDirection) {
    // A path has no spaces to wrap at: without help its label wraps after "C:" and the rest
    // runs past the card's edge. Every character of it is painted inside the card.
    const QString path = QStringLiteral(
        "C:\\Users\\someone_with_a_long_name\\Documents\\Reports_for_the_clinic\\"
        "Sleep_Diary_2024-03-01_2024-03-25.pdf");
    for (AppLanguage language : {AppLanguage::eng, AppLanguage::heb}) {
        SCOPED_TRACE(static_cast<int>(language));
        AppLanguageManager::setLanguage(language);
        processEvents();
        ui::DialogOptions options;
        options.title = QStringLiteral("Report saved");
        options.text = path;
        options.textIsPath = true;
        options.buttons = {QStringLiteral("Close")};
        ui::Dialog* dialog = ui::Dialog::open(bottom, options, [](std::optional<int>) {});
        processEvents();
        auto* card = find<QWidget>(dialog, QStringLiteral("dialogCard"));
        auto* label = find<QLabel>(dialog, QStringLiteral("dialogText"));
        ASSERT_TRUE(card && label);
        // Whatever the label needs in order to wrap the path must stay out of text(), or a caller
        // that reads the path back would get one that names no file.
        EXPECT_EQ(dialog->text(), path) << "the path itself, for whoever reads it";
        const QRect inCard(label->mapTo(card, QPoint(0, 0)), label->size());
        EXPECT_TRUE(card->rect().contains(inCard));
        // Wrapped over several lines within the label's width, nothing cut off below.
        const int lines = label->heightForWidth(label->width()) / label->fontMetrics().height();
        EXPECT_GE(lines, 3);
        // A label can report the right height for its width and still be given less by the layout,
        // which would cut off the last lines.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        const QImage shot = label->grab().toImage();
        const int lineHeight = label->fontMetrics().height();
        for (int line = 0; line < lines; ++line) {
            const QRect ink =
                inkBounds(shot, QRect(0, line * lineHeight, shot.width(), lineHeight), isDark);
            EXPECT_FALSE(ink.isEmpty()) << "line " << line;
        }
        dialog->dismiss();
        processEvents();
    }
    AppLanguageManager::setLanguage(AppLanguage::eng);
}

TEST_F(ToolkitTest, EveryLineOfAWrappedRightToLeftTextEndsAtTheMargin) {
    // Hebrew prose over several lines, as the information cards and dialogs show it: each line
    // starts at the right margin, whatever its last word was.
    QWidget card;
    // A white background makes the text the only dark thing in the image, whatever the theme's
    // colours are.
    card.setStyleSheet(QStringLiteral("QWidget { background: white; }"));
    auto* label = new QLabel(&card);
    label->setFont(ui::font(15));
    label->setWordWrap(true);
    // AlignAbsolute keeps Qt from mirroring the alignment: in a right-to-left layout a plain
    // AlignRight would put the text on the left.
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    label->setText(QStringLiteral(
        "חלון שינה 23:30–06:30: למיטה 25 דק׳ מוקדם יותר · קימה בזמן\n"
        "טיפול קוגניטיבי-התנהגותי לנדודי שינה (CBT-I) הוא טיפול מבוסס מחקר בנדודי שינה."));
    label->setFixedWidth(300);
    // The height fits the wrapped text exactly, so vertical centring adds no offset and the strips
    // below line up with the text lines.
    label->setFixedHeight(label->heightForWidth(300));
    const QImage shot = label->grab().toImage();
    const int lineHeight = label->fontMetrics().height();
    const int lines = shot.height() / lineHeight;
    ASSERT_GE(lines, 4) << "the text wraps";
    for (int line = 0; line < lines; ++line) {
        SCOPED_TRACE(line);
        const QRect ink =
            inkBounds(shot, QRect(0, line * lineHeight, shot.width(), lineHeight), isDark);
        ASSERT_FALSE(ink.isEmpty());
        // At most two empty columns are allowed: with a width of 300 the ink must reach column
        // 297. A space left hanging at the end of a wrapped line would push the text further in
        // than that.
        EXPECT_GE(ink.right(), shot.width() - 3);
    }
}

TEST_F(ToolkitTest, SliderFillsFromItsZeroEnd) {
    // 65 %: the fill covers the zero end and stops at the thumb, in either direction.
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        ui::Slider slider;
        slider.setLayoutDirection(direction);
        slider.setRange(0, 100);
        slider.setValue(65);
        slider.resize(300, 28);
        QImage shot = slider.grab().toImage();
        auto fromZero = [&](double share) {
            // The share is measured from the zero end and mirrored for right-to-left. At 300
            // pixels wide, 0.15 gives x = 44 from the left, or x = 255 when mirrored.
            int x = static_cast<int>(share * (shot.width() - 1));
            return shot.pixelColor(direction == Qt::LeftToRight ? x : shot.width() - 1 - x,
                                   shot.height() / 2);
        };
        // A pixel counts as filled if it is both fairly dark and clearly coloured, so a light or
        // grey track does not pass for the fill.
        auto filled = [](const QColor& c) { return c.value() < 0xC0 && c.hsvSaturation() > 80; };
        EXPECT_TRUE(filled(fromZero(0.15))) << direction;
        // The samples at 0.15 and 0.45 lie before the thumb at 0.65 and the one at 0.85 lies after
        // it, all far enough away not to hit the thumb itself.
        EXPECT_TRUE(filled(fromZero(0.45))) << direction;
        EXPECT_FALSE(filled(fromZero(0.85))) << direction;
    }
}

TEST_F(ToolkitTest, SaveBytesWritesTheChosenFileWhole) {
    QString path = QString::fromStdString(dir.file("report.pdf").string());
    std::optional<ui::SaveOutcome> outcome;
    // Stands in for the user's choice in the next file dialog, so the test needs no one to operate
    // it.
    ui::FileDialogs::setNextFileName(path);
    ui::FileDialogs::saveBytes(bottom, QStringLiteral("Save"), QStringLiteral("report.pdf"),
                               QStringLiteral("pdf"), QByteArray("%PDF-1.7 body"),
                               [&](const ui::SaveOutcome& o) { outcome = o; });
    EXPECT_FALSE(outcome.has_value());  // answers later, like a real dialog
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->status, ui::SaveOutcome::Status::saved);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("%PDF-1.7 body"));
    EXPECT_EQ(ui::FileDialogs::lastSuggestedName(), QStringLiteral("report.pdf"));
}

TEST_F(ToolkitTest, SaveBytesReportsCancelAndFailure) {
    struct Case {
        QString path;
        ui::SaveOutcome::Status status;
    };
    // The folders in this path are not created, so the file cannot be opened for writing.
    QString unwritable = QString::fromStdString(dir.file("missing/folder/out.json").string());
    // An empty name plays the user who cancels, and the path into a missing folder plays a write
    // that fails.
    for (const Case& c : {Case{QString(), ui::SaveOutcome::Status::cancelled},
                          Case{unwritable, ui::SaveOutcome::Status::failed}}) {
        std::optional<ui::SaveOutcome> outcome;
        ui::FileDialogs::setNextFileName(c.path);
        ui::FileDialogs::saveBytes(bottom, {}, QStringLiteral("out.json"), QStringLiteral("json"),
                                   "{}", [&](const ui::SaveOutcome& o) { outcome = o; });
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(outcome->status, c.status) << c.path.toStdString();
        // Compares two truths: an error text must be present after a failure and absent after a
        // cancel, which is no error.
        EXPECT_EQ(outcome->status == ui::SaveOutcome::Status::failed, !outcome->error.isEmpty());
    }
    // A failed save must not create the missing folders or leave a file behind.
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST_F(ToolkitTest, QtsFileDialogShowsItsTextsWholeAndKeepsItsHistoryPrivate) {
    // The dialog's history goes to this test's folder, where an older one readable by all waits.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(dir.path().string()));
    // Qt's own file dialog stores its state under the organisation name "QtProject". Asking
    // QSettings for the file name gives the place that applies after the setPath() call, so that
    // call has to come first.
    const QString history = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    std::filesystem::create_directories(std::filesystem::path(history.toStdString()).parent_path());
    QFile older(history);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.close();
    // The file starts out readable by the group and by others, so the check at the end of the loop
    // covers narrowing an existing file and not just creating a new one.
    older.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                         QFileDevice::ReadOther);
    for (AppLanguage language : {AppLanguage::eng, AppLanguage::heb, AppLanguage::rus}) {
        SCOPED_TRACE(std::string(languageName(language)));
        AppLanguageManager::setLanguage(language);
        bool answered = false;
        // No file name is set beforehand here, so a real dialog opens and its widgets can be
        // measured.
        ui::FileDialogs::saveBytes(bottom, QStringLiteral("Save"), QStringLiteral("report.pdf"),
                                   QStringLiteral("pdf"), "x",
                                   [&](const ui::SaveOutcome&) { answered = true; });
        processEvents();
        auto* dialog = app->findChild<QFileDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_GE(dialog->width(), 800);
        EXPECT_GE(dialog->height(), 560);
        auto* sidebar = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
        ASSERT_NE(sidebar, nullptr);
        // The viewport must be as wide as the widest entry asks for, or the names of the places
        // would be cut short.
        EXPECT_GE(sidebar->viewport()->width(), sidebar->sizeHintForColumn(0));
        for (auto* label : dialog->findChildren<QLabel*>()) {
            // A wrapping label may rightly be narrower than its size hint, and a hidden one has no
            // meaningful width, so both are left out.
            if (label->isVisible() && !label->wordWrap()) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
        }
        for (auto* button : dialog->findChildren<QPushButton*>()) {
            if (button->isVisible()) {
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << button->text().toStdString();
            }
        }
        const QHeaderView* header = dialog->findChild<QTreeView*>()->header();
        for (int section = 0; section < header->count(); ++section) {
            if (!header->isSectionHidden(section)) {
                // Each visible column must be at least as wide as its heading asks for.
                EXPECT_GE(header->sectionSize(section), header->sectionSizeHint(section));
            }
        }
        // The texts Qt's translations lack come in the interface language too.
        if (language != AppLanguage::eng) {
            EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"),
                      QString::fromUtf8(language == AppLanguage::rus ? "Папка" : "תיקייה"));
            EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Computer"),
                      QString::fromUtf8(language == AppLanguage::rus ? "Компьютер" : "מחשב"));
        }
        dialog->reject();
        // Waits for both the callback and the hiding, so the history file is checked after the
        // dialog has closed and the next language starts without it.
        ASSERT_TRUE(waitUntil([&] { return answered && !dialog->isVisible(); }));
        namespace fs = std::filesystem;
        // An exact comparison: the read rights of the group and of others must be gone, and the
        // owner must still be able to read and write.
        EXPECT_EQ(fs::status(history.toStdString()).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write);
    }
}

// A file dialog opens where the last file went, in this run and the next; a folder that has gone
// since is not offered again.
TEST_F(ToolkitTest, FileDialogsStartInTheLastFolderUsed) {
    initializeSettings();
    const QString folder = QString::fromStdString(dir.file("reports").string());
    // The folder must exist before the dialog is sent to it.
    ASSERT_TRUE(QDir().mkpath(folder));
    bool answered = false;
    ui::FileDialogs::saveBytes(bottom, QStringLiteral("Save"), QStringLiteral("report.pdf"),
                               QStringLiteral("pdf"), "x", [&](const ui::SaveOutcome& outcome) {
                                   // A cancelled or failed save leaves this false, so the wait
                                   // below would run out and fail the test.
                                   answered = outcome.status == ui::SaveOutcome::Status::saved;
                               });
    auto* dialog = app->findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    // The dialog must start somewhere else, or finding it in this folder later would prove
    // nothing. Canonical paths are compared so that symbolic links on the way do not matter.
    EXPECT_NE(QDir(dialog->directory()).canonicalPath(), QDir(folder).canonicalPath());
    dialog->selectFile(folder + QStringLiteral("/report.pdf"));
    // QFileDialog makes accept() protected while QDialog has it public. The call is virtual, so
    // the file dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
    ASSERT_TRUE(waitUntil([&] { return answered; }));

    // The folder was used for saving a PDF, and both saving and opening a file of another type
    // must start there.
    for (bool save : {true, false}) {
        SCOPED_TRACE(save);
        if (save) {
            ui::FileDialogs::saveBytes(bottom, QStringLiteral("Save"), QStringLiteral("b.json"),
                                       QStringLiteral("json"), "x", [](const ui::SaveOutcome&) {});
        } else {
            ui::FileDialogs::openFile(bottom, QStringLiteral("Open"), {QStringLiteral("json")},
                                      [](const std::optional<QString>&) {});
        }
        dialog = app->findChild<QFileDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder).canonicalPath());
        dialog->reject();
        // Lets the rejected dialog go away first, since the next findChild() could otherwise
        // return the old one.
        processEvents();
    }

    ASSERT_TRUE(QDir(folder).removeRecursively());
    ui::FileDialogs::openFile(bottom, QStringLiteral("Open"), {QStringLiteral("json")},
                              [](const std::optional<QString>&) {});
    dialog = app->findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    // Which folder takes over depends on the machine, so the test asks just that it exists.
    EXPECT_TRUE(QFileInfo(dialog->directory().path()).isDir());
    dialog->reject();
    processEvents();
}

TEST_F(ToolkitTest, SeamAnswersAreDroppedWhenTheOwnerIsGone) {
    auto* top = new ui::Screen;
    nav()->push(top);
    bool called = false;
    ui::UrlOpener::setNextAnswer(true);
    ui::UrlOpener::open(top, QUrl(QStringLiteral("https://example.org")),
                        [&](bool) { called = true; });
    // The screen closes before any event is processed, so the answer is still on its way when its
    // owner goes.
    nav()->pop();
    processEvents();  // the answer comes on the next turn
    EXPECT_FALSE(called);
    // Shows that the request was really made, so the silence comes from the closed screen and not
    // from a call that did nothing.
    EXPECT_EQ(ui::UrlOpener::lastUrl(), QUrl(QStringLiteral("https://example.org")));
}

// The date picker has the home calendar's week (from Sunday in every language) and offers no
// day outside its range: not after the last (today), not before the first.
TEST_F(ToolkitTest, DatePickerIsTheProgramsCalendarWithinItsRange) {
    using namespace std::chrono;
    for (AppLanguage language : {AppLanguage::eng, AppLanguage::rus, AppLanguage::heb}) {
        SCOPED_TRACE(std::string(languageName(language)));
        AppLanguageManager::setLanguage(language);
        // The outer optional tells whether the callback ran, the inner one whether it brought a
        // day or a cancel.
        std::optional<std::optional<QDate>> picked;
        ui::DatePicker::pick(bottom, QDate(2024, 2, 10), QDate(2024, 1, 15), QDate(2024, 3, 5),
                             [&](std::optional<QDate> day) { picked = day; });
        ui::Dialog* dialog = ui::Dialog::current();
        ASSERT_NE(dialog, nullptr);
        auto* calendar = qobject_cast<ui::DatePickerCalendar*>(dialog->content());
        ASSERT_NE(calendar, nullptr);
        MonthGridWidget* grid = calendar->grid();
        // The lead is the number of empty cells before the first of the month: Sunday to Wednesday
        // make 4. A week starting on Monday would give 3.
        EXPECT_EQ(grid->grid().lead, 4);  // 1 February 2024 is a Thursday, Sunday first
        EXPECT_TRUE(grid->isSelectable(year{2024} / 2 / 29));
        // The grid has the focus from the start, so the arrow keys and Enter work without a click
        // first.
        EXPECT_EQ(QApplication::focusWidget(), grid);

        // Walking on: March stops at its fifth, and there is no April.
        auto* next = find<QAbstractButton>(calendar, "pickerNext");
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_EQ(calendar->visibleMonth(), year{2024} / 3 / 1);
        EXPECT_FALSE(next->isEnabled());
        EXPECT_TRUE(grid->isSelectable(year{2024} / 3 / 5));
        EXPECT_FALSE(grid->isSelectable(year{2024} / 3 / 6));
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(year{2024} / 3 / 6).center());
        // A click on a day out of range changes nothing: the selection is still 10 February,
        // although March is showing.
        EXPECT_EQ(calendar->selectedDay(), year{2024} / 2 / 10);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Home);
        // Home goes to the start of the visible month, March, and not of February, where the
        // selected day was.
        EXPECT_EQ(calendar->selectedDay(), year{2024} / 3 / 1);
        QTest::keyClick(grid, Qt::Key_End);  // the end of the month is after the last day
        // End aims at 31 March and is held back to the last day allowed, the fifth.
        EXPECT_EQ(calendar->selectedDay(), year{2024} / 3 / 5);

        // Back before the first: January starts on its fifteenth.
        auto* previous = find<QAbstractButton>(calendar, "pickerPrevious");
        // Two steps back, from March over February to January, where the range begins and the
        // button must switch off.
        QTest::mouseClick(previous, Qt::LeftButton);
        QTest::mouseClick(previous, Qt::LeftButton);
        EXPECT_FALSE(previous->isEnabled());
        EXPECT_FALSE(grid->isSelectable(year{2024} / 1 / 14));
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(year{2024} / 1 / 16).center());
        // Enter on the day picks it at once.
        QTest::keyClick(grid, Qt::Key_Return);
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(*picked, QDate(2024, 1, 16));
        // Lets the answered dialog finish closing before the next language opens its picker.
        processEvents();
    }
}

}  // namespace
}  // namespace velmoria::testing

namespace velmoria::testing {
namespace {

TEST(Icons, DrawnByNameFromTheShippedFont) {
    // QFontInfo reports the font really in use, so equal names mean the icon font is loaded and Qt
    // has not put another in its place.
    EXPECT_EQ(QFontInfo(QFont(ui::Icons::fontFamily())).family(), ui::Icons::fontFamily());
    EXPECT_EQ(ui::Icons::codepoint(QStringLiteral("edit")), 0xe3c9U);
    EXPECT_EQ(ui::Icons::codepoint(QStringLiteral("bar_chart")), 0xe26bU);
    // An unknown name gives 0 instead of some other icon, and draw() below reports the same case
    // by returning false.
    EXPECT_EQ(ui::Icons::codepoint(QStringLiteral("no_such_icon")), 0U);

    QImage pencil = ui::Icons::pixmap(QStringLiteral("edit"), 24, Qt::black).toImage();
    int inked = 0;
    for (int y = 0; y < pencil.height(); ++y) {
        for (int x = 0; x < pencil.width(); ++x) {
            // Counts the pixels that are more than half opaque, so faint smoothing at the edges
            // does not add to the glyph's area.
            inked += qAlpha(pencil.pixel(x, y)) > 128 ? 1 : 0;
        }
    }
    // A glyph, not an empty box and not a filled square.
    EXPECT_GT(inked, pencil.width() * pencil.height() / 20);
    // For an image of 24 by 24, which has 576 pixels, the two limits let through counts from 29 to
    // 287.
    EXPECT_LT(inked, pencil.width() * pencil.height() / 2);

    QImage blank(24, 24, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined content until it is filled.
    blank.fill(Qt::transparent);
    QPainter painter(&blank);
    EXPECT_FALSE(ui::Icons::draw(painter, QRectF(0, 0, 24, 24), QStringLiteral("nope"), Qt::black));
}

}  // namespace
}  // namespace velmoria::testing

namespace velmoria::testing {
namespace {

// A clock time reads hours left, minutes right in every language, and a number typed into a
// field stays where the field's text starts while it grows.
TEST_F(ToolkitTest, ClockWheelAndNumberFieldsKeepTheirSideInHebrew) {
    for (AppLanguage language : {AppLanguage::eng, AppLanguage::heb}) {
        SCOPED_TRACE(std::string(languageName(language)));
        AppLanguageManager::setLanguage(language);
        auto* screen = new ui::Screen;
        auto* column = new QVBoxLayout(screen);
        CompactTimePicker::Inputs inputs;
        inputs.initialHour = QStringLiteral("23");
        inputs.initialMinute = QStringLiteral("30");
        auto* wheel = new CompactTimePicker(inputs);
        auto* field = new QLineEdit;
        ui::keepNumberAlignment(field);
        column->addWidget(wheel);
        column->addWidget(field);
        nav()->push(screen);
        processEvents();
        // The hour column must stay to the left in Hebrew as well, where the layout would
        // otherwise mirror the two.
        EXPECT_LT(wheel->hourColumn()->geometry().center().x(),
                  wheel->minuteColumn()->geometry().center().x());

        const bool rightToLeft = language == AppLanguage::heb;
        // Each text is checked separately, because the number must keep its side at every length
        // and also with a colon in it.
        for (const char* typed : {"4", "45", "1:30"}) {
            field->setText(QString::fromLatin1(typed));
            // With the cursor at the start and the focus gone, no caret is drawn that could count
            // as ink.
            field->setCursorPosition(0);
            field->clearFocus();
            const QImage shot = field->grab().toImage();
            const QRect text = inkBounds(shot, shot.rect(), isDark);
            ASSERT_FALSE(text.isEmpty()) << typed;
            if (rightToLeft) {
                // The whole text must lie in the right half, so its left edge is what counts. In
                // the other direction it is the right edge.
                EXPECT_GT(text.left(), shot.width() / 2) << typed;
            } else {
                EXPECT_LT(text.right(), shot.width() / 2) << typed;
            }
        }
        nav()->pop();
        processEvents();
    }
}

}  // namespace
}  // namespace velmoria::testing
