/*
 * Checks how the interface language is restored from and saved to a key-value store, using a real
 * SQLite file in a temporary directory. The language and the settings are process-wide, so the
 * fixture resets them around each test. Tests hand the store to initialize, call setLanguage, and
 * compare the current language, the chosen flag and the stored text. Two of them make SQLite
 * refuse the write, to show that a failed save throws and leaves all three as they were.
 */
#include "core/storage/app_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/storage/sqlite_key_value_store.h"
#include "temp_dir.h"

namespace velmoria {
namespace {

using testing::TempDir;

class AppSettingsTest : public ::testing::Test {
  protected:
    // The listener is added after the reset, so nothing the reset does to the language counts as a
    // notification.
    void SetUp() override {
        AppSettings::resetForTests();
        store = std::make_unique<SqliteKeyValueStore>(dir.file("settings.db"));
        listener = AppLanguageManager::addListener([this](AppLanguage) { ++notifications; });
    }
    // The listener captures this fixture, so it has to go before the fixture is destroyed.
    void TearDown() override {
        AppLanguageManager::removeListener(listener);
        AppSettings::resetForTests();
    }

    // Leaves the database without room for one more row, so the next new key is refused.
    void fillStore() {
        store->execForTests("PRAGMA max_page_count=1");  // clamps to the current size
        // Small rows use up the free space in the existing pages until a write is refused. The
        // bound ends the loop if the page limit has no effect.
        for (int i = 0; i < 10000; ++i) {
            if (!store->write("f" + std::to_string(i), "x")) {
                return;
            }
        }
        FAIL() << "the store never filled up";
    }

    // Declared before the store, so it is destroyed after it, once the connection is closed.
    TempDir dir;
    std::unique_ptr<SqliteKeyValueStore> store;
    int listener = 0;
    int notifications = 0;
};

TEST_F(AppSettingsTest, InitializeRestoresOnlyAnExactLanguageName) {
    struct Case {
        std::optional<std::string> stored;
        AppLanguage language;
        bool chosen;
    };
    const std::vector<Case> cases = {
        {std::nullopt, AppLanguage::eng, false}, {"heb", AppLanguage::heb, true},
        {"eng", AppLanguage::eng, true},         {"rus", AppLanguage::rus, true},
        {"RUS", AppLanguage::eng, false},        {"ru", AppLanguage::eng, false},
        {"", AppLanguage::eng, false},           {" heb", AppLanguage::eng, false},
        {"rus\n", AppLanguage::eng, false},      {"he", AppLanguage::eng, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(nothing)"));
        // The cases share static state: without this reset the language of "rus" could still be
        // set when "RUS" expects English.
        AppSettings::resetForTests();
        if (c.stored) {
            ASSERT_TRUE(store->write(AppSettings::languageKey, *c.stored));
        } else {
            // The first case removes a key that was never written, which has to succeed too.
            ASSERT_TRUE(store->remove(AppSettings::languageKey));
        }
        AppSettings::initialize(*store);
        EXPECT_EQ(AppLanguageManager::currentLanguage(), c.language);
        // The flag tells a stored "eng" from no usable value, although both give English.
        EXPECT_EQ(AppSettings::languageChosen(), c.chosen);
        EXPECT_EQ(&AppSettings::store(), store.get());
    }
}

TEST_F(AppSettingsTest, SetLanguageStoresDurablyThenSwitches) {
    AppSettings::initialize(*store);
    ASSERT_FALSE(AppSettings::languageChosen());

    AppSettings::setLanguage(AppLanguage::rus);
    EXPECT_TRUE(AppSettings::languageChosen());
    EXPECT_EQ(AppLanguageManager::currentLanguage(), AppLanguage::rus);
    EXPECT_EQ(notifications, 1);

    // The next run starts in the stored language.
    store.reset();
    // The connection is already closed and the static state is now cleared, so what follows can
    // come only from the file.
    AppSettings::resetForTests();
    SqliteKeyValueStore reopened(dir.file("settings.db"));
    EXPECT_EQ(reopened.read(AppSettings::languageKey), "rus");
    AppSettings::initialize(reopened);
    EXPECT_EQ(AppLanguageManager::currentLanguage(), AppLanguage::rus);
    EXPECT_TRUE(AppSettings::languageChosen());
}

TEST_F(AppSettingsTest, RefusedFirstChoiceChangesNothing) {
    AppSettings::initialize(*store);
    fillStore();

    try {
        AppSettings::setLanguage(AppLanguage::heb);
        FAIL() << "a refused write was taken as stored";
    } catch (const StateError& e) {
        EXPECT_STREQ(e.what(), "Could not save language");
    }
    EXPECT_EQ(AppLanguageManager::currentLanguage(), AppLanguage::eng);
    EXPECT_FALSE(AppSettings::languageChosen());
    // No notification means that the language was not switched and then switched back.
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(store->read(AppSettings::languageKey), std::nullopt);
}

TEST_F(AppSettingsTest, RefusedChangeKeepsTheRestoredLanguage) {
    ASSERT_TRUE(store->write(AppSettings::languageKey, "heb"));
    AppSettings::initialize(*store);
    // Restoring Hebrew may have notified the listener; only the refused change is to be counted.
    notifications = 0;
    // Replacing a value in place needs no new page, so make the connection read-only instead.
    store->execForTests("PRAGMA query_only=1");

    EXPECT_THROW(AppSettings::setLanguage(AppLanguage::rus), StateError);
    EXPECT_EQ(AppLanguageManager::currentLanguage(), AppLanguage::heb);
    EXPECT_TRUE(AppSettings::languageChosen());
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(store->read(AppSettings::languageKey), "heb");
}

TEST_F(AppSettingsTest, SetLanguageBeforeInitializeIsRefused) {
    EXPECT_THROW(AppSettings::setLanguage(AppLanguage::heb), StateError);
    EXPECT_THROW(AppSettings::store(), StateError);
    EXPECT_FALSE(AppSettings::languageChosen());
    EXPECT_EQ(AppLanguageManager::currentLanguage(), AppLanguage::eng);
}

}  // namespace
}  // namespace velmoria
