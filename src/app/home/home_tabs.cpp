/*
 * Builds the concrete screens behind the other bottom bar entries and the entry conversation, and
 * returns them as base-class pointers, so callers need none of the concrete screen headers.
 */
#include "app/home/home_tabs.h"

#include "app/charts/sleep_charts_screen.h"
#include "app/chat/sleep_chat_screen.h"
#include "app/profile/info_screen.h"
#include "app/profile/profile_screen.h"
#include "app/report/pdf_report_screen.h"
#include "app/ui/screen.h"

namespace velmoria {

HomeTabScreens makeHomeTabScreens(const AppModels& models, QWidget* parent) {
    HomeTabScreens screens;
    screens.pdf = new PdfReportScreen(models.diary, models.sleepWindow, parent);
    // Held by its own type first, because the QWidget pointer in the struct could not call
    // followDiary().
    auto* charts = new SleepChartsScreen(models.diary, models.sleepWindow, parent);
    charts->followDiary();
    screens.charts = charts;
    screens.profile = new ProfileScreen(models, parent);
    screens.info = new InfoScreen(parent);
    return screens;
}

ui::Screen* makeEntryConversation(DiaryModel& diary, Day day, bool edit) {
    // Unlike the tab screens, this one is given no parent here, so its lifetime is left to whoever
    // opens it.
    return new SleepChatScreen(diary, day, edit);
}

}  // namespace velmoria
