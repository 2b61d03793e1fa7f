// Gallery states of the charts tab: the first view over the sample diary, the whole column with
// cards at 7, 30 and 90 days, the whole column without records, the tab inside the home
// screen above its bottom bar, and the keyboard's focus ring on a period, a chart and the week
// card.
#include <QScrollArea>
#include "app/charts/sleep_charts_screen.h"
#include "app/home/home_screen.h"

#include "app/sleep_diary_app.h"
#include "app/ui/input_guard.h"
#include "app/ui/navigator.h"
#include "event_loop.h"
#include "gallery.h"

namespace velmoria {
namespace {

// Tall enough for the week card and all seven chart cards at once.
QSize wholeColumn() {
    return {galleryPhoneSize().width(), 3250};
}

SleepChartsScreen* charts(SleepDiaryApp& app, bool withRecords) {
    auto* screen = new SleepChartsScreen(app.models().diary, app.models().sleepWindow);
    app.navigator()->push(screen);
    if (withRecords) {
        screen->followDiary();
    }
    return screen;
}

// The charts over the samples, `name` focused as Tab would focus it and scrolled into view.
std::function<void(SleepDiaryApp&)> focused(const char* card, const char* name) {
    return [card, name](SleepDiaryApp& app) {
        SleepChartsScreen* screen = charts(app, true);
        testing::processEvents();
        QWidget* holder = screen->findChild<QWidget*>(QString::fromLatin1(card));
        QWidget* target = holder->objectName() == QLatin1String(name)
                              ? holder
                              : holder->findChild<QWidget*>(QString::fromLatin1(name));
        screen->findChild<QScrollArea*>(QStringLiteral("chartsScroll"))
            ->ensureWidgetVisible(holder, 0, 16);
        ui::InputGuard::focusByKeyboard(target);
        testing::processEvents();
    };
}

const GalleryRegistration chartsStates({
    {"charts", galleryPhoneSize(), [](SleepDiaryApp& app) { charts(app, true); }},
    {"charts-periods", wholeColumn(),
     [](SleepDiaryApp& app) {
         SleepChartsScreen* screen = charts(app, true);
         screen->setPeriod(1, 30);
         screen->setPeriod(2, 30);
         screen->setPeriod(4, 90);
         screen->setPeriod(5, 30);
         screen->setPeriod(6, 90);
     }},
    {"charts-empty", wholeColumn(), [](SleepDiaryApp& app) { charts(app, false); }},
    {"focus-charts-week-card", galleryPhoneSize(), focused("weekCompareCard", "weekCompareCard")},
    {"focus-charts-period", galleryPhoneSize(), focused("chartCard0", "chartPeriod30")},
    {"focus-charts-card", galleryPhoneSize(), focused("chartCard0", "chartArea")},
    {"charts-in-home", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         auto* home = new HomeScreen(app.models());
         app.navigator()->push(home);
         home->selectTab(2);
     }},
});

}  // namespace
}  // namespace velmoria
