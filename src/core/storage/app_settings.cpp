/*
 * Keeps a process-wide pointer to the store and a flag for whether a language was picked;
 * initialize() must run first, since setLanguage() and store() throw StateError while the pointer
 * is null.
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
    // The null test comes first, so write() is not called without a store; a throw here leaves the
    // flag and the current language as they were.
    if (prefs == nullptr || !prefs->write(languageKey, std::string(languageName(language)))) {
        throw StateError("Could not save language");
    }
    chosen = true;
    AppLanguageManager::setLanguage(language);
}

bool AppSettings::languageChosen() {
    return chosen;
}

KeyValueStore& AppSettings::store() {
    if (prefs == nullptr) {
        throw StateError("Settings are not initialized");
    }
    return *prefs;
}

void AppSettings::resetForTests() {
    prefs = nullptr;
    chosen = false;
    AppLanguageManager::setLanguage(AppLanguage::eng);
}

}  // namespace velmoria
