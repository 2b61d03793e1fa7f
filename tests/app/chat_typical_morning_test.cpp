// A typical morning from end to end: the round button on the Feed, ten answers, and the new
// card that the Feed shows afterwards.
#include "app/home/home_card_list.h"
#include "app/home/home_feed.h"
#include "app/home/home_record_card.h"
#include "app/home/home_screen.h"
#include "chat_test_support.h"

namespace velmoria::testing {
namespace {

// Runs one diary entry through the app's own screens: the home screen opens the conversation, the
// inherited helper answers it, and the card facts are computed from the resulting record.
class ChatTypicalMorningTest : public ChatTest {
  protected:
    // Calls AppTest::SetUp directly, so the app with a screen below that ChatTest makes is not
    // built; the inherited TearDown still resets the app.
    void SetUp() override {
        AppTest::SetUp();
        initializeSettings();
        app = makeApp();
    }
};

TEST_F(ChatTypicalMorningTest, TenAnswersFromTheRoundButtonMakeANewCard) {
    auto* home = new HomeScreen(models());
    app->navigator()->push(home);
    processEvents();
    QTest::mouseClick(find<QWidget>(home, QStringLiteral("roundButton")), Qt::LeftButton);
    processEvents();
    auto* screen = qobject_cast<SleepChatScreen*>(app->navigator()->current());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->entry().step, 0);
    // answerUpTo turns the hour wheel three rows down from here, 20 to 23, to answer 23:00.
    EXPECT_EQ(screen->pickerHour(), QStringLiteral("20"));

    answerUpTo(screen, 9);
    ASSERT_EQ(app->navigator()->current(), home);
    ASSERT_EQ(home->records().size(), 1u);
    const Json record = home->records().front().json();
    EXPECT_EQ(record["finished"], true);
    EXPECT_EQ(SleepDiaryStore::recordDay(record), chatToday);

    auto* feed = home->findChild<HomeFeed*>();
    ASSERT_NE(feed, nullptr);
    ASSERT_EQ(feed->cards()->rowCount(), 1);
    RecordCardFacts card = RecordCardFacts::of(record, chatToday);
    EXPECT_FALSE(card.draft);
    EXPECT_EQ(card.rating, 4);
    // Asleep 23:20 to 06:30 less 30 min awake is 400 min; in bed 23:00 to 06:45 is 465 min; 400 /
    // 465 gives 86 %.
    EXPECT_EQ(card.durationLine(), QStringLiteral("Sleep: 6 h 40 min   ·   In bed: 7 h 45 min"));
    EXPECT_EQ(card.metricsLine(), QStringLiteral("Efficiency: 86%   ·   Quality: 4/5"));
}

}  // namespace
}  // namespace velmoria::testing
