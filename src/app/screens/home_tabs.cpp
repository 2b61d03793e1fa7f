/*
 * Builds the tab screens and the entry conversation. Records reach the charts through the
 * showRecords callback, and onRecordsChanged is handed to the profile screen.
 */
#include "screens/home_tabs.h"

#include "screens/info_screen.h"
#include "screens/pdf_report_screen.h"
#include "screens/profile_screen.h"
#include "screens/sleep_charts_screen.h"
#include "screens/sleep_chat_screen.h"
#include "ui/screen.h"

namespace velmoria {

HomeTabScreens makeHomeTabScreens(QWidget* parent, std::function<void()> onRecordsChanged) {
    HomeTabScreens screens;
    screens.pdf = new PdfReportScreen(parent);
    auto* charts = new SleepChartsScreen(parent);
    screens.charts = charts;
    // The callback keeps a bare pointer to the charts, so it must not be called after they are
    // destroyed.
    screens.showRecords = [charts](const std::vector<Json>& records) {
        charts->setRecords(records);
    };
    screens.profile = new ProfileScreen(std::move(onRecordsChanged), parent);
    screens.info = new InfoScreen(parent);
    return screens;
}

ui::Screen* makeEntryConversation(Day day, bool edit) {
    return new SleepChatScreen(day, edit);
}

}  // namespace velmoria
