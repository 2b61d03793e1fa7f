#pragma once

// Records and a home screen on a real store, for the home tests.

#include <string>
#include <utility>
#include <vector>

#include "app/home/home_screen.h"
#include "app/ui/screen.h"
#include "core/storage/sleep_diary_store.h"
#include "test_app.h"

namespace velmoria::testing {

inline Day ymd(int y, unsigned m, unsigned d) {
    return std::chrono::year(y) / std::chrono::month(m) / std::chrono::day(d);
}

// A finished record of `day`: 23:00 to 07:00, 15 min to fall asleep, 20 min awake, up after 10:
// 7 h 25 min asleep, 8 h 10 min in bed, 91 % efficiency.
inline Json finishedRecord(Day day, std::string rating = "4") {
    Json answers = {{"0", "23:00"}, {"1", "15"},   {"2", "1"}, {"3", "07:00"}, {"4", "20"},
                    {"5", "10"},    {"6", rating}, {"7", "—"}, {"8", "3"},     {"9", "—"}};
    auto [y, m, d] = std::tuple{static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                                static_cast<unsigned>(day.day())};
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02u-%02uT00:00:00.000", y, m, d);
    return Json{{"date", date},
                {"schemaVersion", 3},
                {"emotions", Json::object()},
                {"answers", answers},
                {"step", 10},
                {"finished", true},
                {"timeInBedMinutes", 490},
                {"totalSleepMinutes", 445},
                {"sleepEfficiency", 90.81632653061224},
                {"outOfBedTime", "07:10"}};
}

inline void put(KeyValueStore& store, const Json& record) {
    store.write(SleepDiaryStore::keyForDay(*SleepDiaryStore::recordDay(record)), record.dump());
}

// The conversation as the home screen opens it, recorded; it closes when the test says so.
struct OpenedEntry {
    Day day;
    bool edit = false;
};

class HomeTest : public AppTest {
  protected:
    // The home screen at the bottom of a shown window, with records already loaded; on the
    // models of store() unless given others.
    HomeScreen* showHome() { return showHome(models()); }
    HomeScreen* showHome(const AppModels& on) {
        initializeSettings();
        app = makeApp();
        home = new HomeScreen(on);
        home->setEntryOpenerForTests([this](Day day, bool edit) {
            opened.push_back({day, edit});
            return new ui::Screen;
        });
        app->navigator()->push(home);
        processEvents();
        return home;
    }

    // Closes the open conversation with `result`, as the real one would.
    void closeEntry(bool result) {
        ASSERT_GT(app->navigator()->depth(), 1);
        app->navigator()->pop(QVariant(result));
        processEvents();
    }

    std::unique_ptr<SleepDiaryApp> app;
    HomeScreen* home = nullptr;
    std::vector<OpenedEntry> opened;
};

}  // namespace velmoria::testing
