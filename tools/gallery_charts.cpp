// Gallery states of the charts tab: the first view over the sample diary, the whole column with
// cards at 7, 30 and 90 days, the whole column without records, and the tab inside the home
// screen above its bottom bar.
#include "app/screens/charts/sleep_charts_screen.h"
#include "app/screens/home/home_screen.h"
#include "app/sleep_diary_app.h"
#include "app/ui/navigator.h"
#include "gallery.h"

namespace velmoria {
namespace {

// Tall enough for the week card and all seven chart cards at once.
QSize wholeColumn() {
    return {galleryPhoneSize().width(), 3250};
}

SleepChartsScreen* charts(SleepDiaryApp& app, bool withRecords) {
    auto* screen = new SleepChartsScreen;
    app.navigator()->push(screen);
    if (withRecords) {
        screen->followDiary();
    }
    return screen;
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
    {"charts-in-home", galleryPhoneSize(),
     [](SleepDiaryApp& app) {
         auto* home = new HomeScreen;
         app.navigator()->push(home);
         home->selectTab(2);
     }},
});

}  // namespace
}  // namespace velmoria
