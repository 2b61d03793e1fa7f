#pragma once

// Support for the app tests: a real store on a temporary file, the settings and language reset
// between tests, a fixed clock, and helpers to find widgets and let the event loop run.
//
//   class MyScreenTest : public velmoria::testing::AppTest {};
//   TEST_F(MyScreenTest, Saves) {
//       store().write("quilora_language", "heb");
//       initializeSettings();
//       auto app = makeApp();                          // 510 x 900 window, screen area empty
//       app->navigator()->push(new MyScreen(models().diary));  // the models of store()
//       auto* button = find<QPushButton>(app.get(), "saveButton");
//       QTest::mouseClick(button, Qt::LeftButton);
//       ASSERT_TRUE(waitUntil([] { return ui::Toast::currentText() == "..."; }));
//   }

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>

#include "app/models/app_models.h"
#include "app/sleep_diary_app.h"
#include "app/ui/dialog.h"
#include "app/ui/navigator.h"
#include "app/ui/screen.h"
#include "app/ui/seams.h"
#include "app/ui/toast.h"
#include "core/diary/clock.h"
#include "core/localization/app_language.h"
#include "core/storage/app_settings.h"
#include "core/storage/sqlite_key_value_store.h"
#include "event_loop.h"
#include "temp_dir.h"

namespace velmoria::testing {

// The widget of type T named `name` below `root`, or nullptr.
template <class T>
T* find(QObject* root, const QString& name) {
    return root->findChild<T*>(name);
}

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AppSettings::resetForTests();
        ui::resetSeams();
        // A fixed morning keeps date-dependent screens stable.
        Clock::set(Clock::localMoment(std::chrono::year(2024) / 3 / 5, 9 * 60));
        kv = std::make_unique<SqliteKeyValueStore>(dir.file("velmoria.db"));
    }

    void TearDown() override {
        closeDialogs();
        ui::Toast::hide();
        processEvents();
        AppSettings::resetForTests();
        forgetModels();
        ui::resetSeams();
        Clock::set(std::nullopt);
    }

    SqliteKeyValueStore& store() { return *kv; }
    void initializeSettings() { AppSettings::initialize(*kv); }
    // The models of store(), made on first use; the diary reads the store on its first use, so
    // records written before then need no announcing.
    AppModels models() {
        if (!diaryModel) {
            diaryModel = std::make_unique<DiaryModel>(*kv);
            sleepWindowModel = std::make_unique<SleepWindowModel>(*kv);
        }
        return {*diaryModel, *sleepWindowModel};
    }
    // Drops the models, so that the next use makes them anew on what the store holds then.
    void forgetModels() {
        diaryModel.reset();
        sleepWindowModel.reset();
    }
    // What the user was told last: the title of the open dialog (a written file is confirmed by
    // one), else the message shown.
    static QString told() {
        ui::Dialog* dialog = ui::Dialog::current();
        return dialog != nullptr ? dialog->title() : ui::Toast::currentText();
    }
    static void closeDialogs() {
        while (ui::Dialog* open = ui::Dialog::current()) {
            open->dismiss();
        }
    }
    // Makes every later write fail for real, as a full or read-only disk would.
    void refuseWrites() { kv->execForTests("PRAGMA query_only = ON"); }

    // The root window at the program's size, shown; with `firstScreen` it starts at the splash.
    std::unique_ptr<SleepDiaryApp> makeApp(bool firstScreen = false, QSize size = {510, 900}) {
        auto app = std::make_unique<SleepDiaryApp>(models(), firstScreen);
        app->resize(size);
        app->show();
        processEvents();
        return app;
    }

    // Settings restored and the root window shown with a plain screen below the one under test,
    // as the home screen is below pushed screens in the program, so that the tested one can close.
    std::unique_ptr<SleepDiaryApp> makeAppWithScreenBelow() {
        initializeSettings();
        auto app = makeApp();
        app->navigator()->push(new ui::Screen);
        return app;
    }

    TempDir dir;
    std::unique_ptr<SqliteKeyValueStore> kv;
    // After the store, so that they go before it.
    std::unique_ptr<DiaryModel> diaryModel;
    std::unique_ptr<SleepWindowModel> sleepWindowModel;
};

}  // namespace velmoria::testing
