/*
 * Builds the home screen's tab screens and the entry conversation, so that the caller need not
 * include their concrete classes.
 */
#include "app/screens/home/home_tabs.h"

#include "app/screens/charts/sleep_charts_screen.h"
#include "app/screens/entry/sleep_chat_screen.h"
#include "app/screens/profile/info_screen.h"
#include "app/screens/profile/profile_screen.h"
#include "app/screens/report/pdf_report_screen.h"
#include "app/ui/screen.h"

namespace velmoria {

HomeTabScreens makeHomeTabScreens(QWidget* parent, std::function<void()> onRecordsChanged) {
    HomeTabScreens screens;
    screens.pdf = new PdfReportScreen(parent);
    auto* charts = new SleepChartsScreen(parent);
    screens.charts = charts;
    // Holds the bare charts pointer, so it may be called only while that screen exists.
    screens.showRecords = [charts](const std::vector<Json>& records) {
        charts->setRecords(records);
    };
    screens.profile = new ProfileScreen(std::move(onRecordsChanged), parent);
    screens.info = new InfoScreen(parent);
    return screens;
}

ui::Screen* makeEntryConversation(Day day, bool edit) {
    // Created without a parent, so whoever receives it must take ownership.
    return new SleepChatScreen(day, edit);
}

}  // namespace velmoria
