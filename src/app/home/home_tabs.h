#pragma once

// What the home screen shows besides its own diary: the screens of the other bottom bar
// entries, shown in place, and the entry conversation that the round button and the cards
// open on top, each made in one place.

#include <QWidget>

#include "app/models/app_models.h"
#include "core/json.h"

namespace velmoria {

namespace ui {
class Screen;
}

struct HomeTabScreens {
    QWidget* pdf = nullptr;
    QWidget* charts = nullptr;
    QWidget* profile = nullptr;
    QWidget* info = nullptr;
};

HomeTabScreens makeHomeTabScreens(const AppModels& models, QWidget* parent);

// The entry conversation for `day`; it closes with true, or false when it refused the day.
ui::Screen* makeEntryConversation(DiaryModel& diary, Day day, bool edit);

}  // namespace velmoria
