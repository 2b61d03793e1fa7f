/*
 * Ties the interface language and the appearance to one key-value store, reached through a pointer
 * that initialize() sets. A language, restored or newly stored, is passed on to AppLanguageManager
 * and a flag remembers it. The appearance is not cached, so appearance() asks the store on each
 * call.
 */
#include "core/storage/app_settings.h"

#include <optional>
#include <string>

namespace velmoria {

namespace {

KeyValueStore* prefs = nullptr;
bool chosen = false;

}  // namespace

void AppSettings::initialize(KeyValueStore& store) {
    // Kept before the read, so setLanguage() has a store to write to even when no language is
    // found.
    prefs = &store;
    std::optional<std::string> stored = store.read(languageKey);
    if (!stored) {
        return;
    }
    for (AppLanguage language : {AppLanguage::heb, AppLanguage::eng, AppLanguage::rus}) {
        if (*stored == languageName(language)) {
            chosen = true;
            AppLanguageManager::setLanguage(language);
            return;
        }
    }
}

void AppSettings::setLanguage(AppLanguage language) {
    // The write comes before the flag and the current language change, so a refused write leaves
    // both as they were.
    if (prefs == nullptr || !prefs->write(languageKey, std::string(languageName(language)))) {
        throw StateError("Could not save language");
    }
    chosen = true;
    AppLanguageManager::setLanguage(language);
}

bool AppSettings::languageChosen() {
    return chosen;
}

namespace {

struct AppearanceName {
    Appearance appearance;
    const char* name;
};
// Used in both directions, for reading and for writing. Renaming an entry makes values stored
// under the old name read as system.
constexpr AppearanceName appearanceNames[] = {{Appearance::system, "system"},
                                              {Appearance::light, "light"},
                                              {Appearance::dark, "dark"},
                                              {Appearance::highContrast, "contrast"}};

}  // namespace

Appearance AppSettings::appearance() {
    if (prefs == nullptr) {
        return Appearance::system;
    }
    std::optional<std::string> stored;
    try {
        stored = prefs->read(appearanceKey);
    } catch (const std::exception&) {
        // A look is no data: an unreadable one follows the desktop, and the diary says the rest.
        return Appearance::system;
    }
    for (const AppearanceName& entry : appearanceNames) {
        if (stored && *stored == entry.name) {
            return entry.appearance;
        }
    }
    return Appearance::system;
}

void AppSettings::setAppearance(Appearance appearance) {
    for (const AppearanceName& entry : appearanceNames) {
        if (entry.appearance == appearance) {
            if (prefs == nullptr || !prefs->write(appearanceKey, entry.name)) {
                throw StateError("Could not save appearance");
            }
            return;
        }
    }
}

KeyValueStore& AppSettings::store() {
    if (prefs == nullptr) {
        throw StateError("Settings are not initialized");
    }
    return *prefs;
}

// The stored values stay: initialize() with the same store restores its language again.
void AppSettings::resetForTests() {
    prefs = nullptr;
    chosen = false;
    AppLanguageManager::setLanguage(AppLanguage::eng);
}

}  // namespace velmoria
