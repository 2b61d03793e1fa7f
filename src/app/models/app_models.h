#pragma once

// The models of one running program, made by the application root and handed to the first
// screen; every screen takes the models it uses from its opener and hands them on.
//
//   DiaryModel diary(store);
//   SleepWindowModel sleepWindow(store);
//   SleepDiaryApp window(AppModels{diary, sleepWindow});

#include "app/models/diary_model.h"
#include "app/models/sleep_window_model.h"

namespace velmoria {

struct AppModels {
    DiaryModel& diary;
    SleepWindowModel& sleepWindow;
};

}  // namespace velmoria
