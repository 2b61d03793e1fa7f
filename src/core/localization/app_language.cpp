/*
 * Keeps the interface language of the process and tells registered listeners when it changes. The
 * current language, the language last announced, the listeners and the next handle are shared by
 * the whole process and not locked, so calls must not overlap between threads. Setting a language
 * stores it first, compares it with the last announced one and calls the listeners only on a
 * difference. Both start as English, so setting English at the start calls nobody.
 */
#include "core/localization/app_language.h"

#include <map>

namespace velmoria {

namespace {

AppLanguage current = AppLanguage::eng;
AppLanguage notified = AppLanguage::eng;
// The map is created on first use, so a listener can be added even while other globals are still
// being set up. It is ordered by handle, which makes listeners run in the order they were added.
std::map<int, AppLanguageManager::Listener>& listeners() {
    static std::map<int, AppLanguageManager::Listener> all;
    return all;
}
// Only ever counts up, so a handle is not given out again after its removal and an old one cannot
// remove somebody else's listener.
int nextHandle = 1;

}  // namespace

// These three-letter names differ from the two-letter ones of languageCode, so the two cannot
// stand in for each other. A value outside the enumeration gives "eng".
std::string_view languageName(AppLanguage language) {
    switch (language) {
        case AppLanguage::heb:
            return "heb";
        case AppLanguage::rus:
            return "rus";
        case AppLanguage::eng:
            break;
    }
    return "eng";
}

AppLanguage AppLanguageManager::currentLanguage() {
    return current;
}

void AppLanguageManager::setLanguage(AppLanguage language) {
    // Stored before any listener runs, so one that asks for currentLanguage, or fetches a text,
    // already gets the new language.
    current = language;
    if (notified == language) {
        return;
    }
    // Set before the loop so that a listener that sets this same language again returns at the
    // check above and does not start another round.
    notified = language;
    // A listener may add or remove listeners; iterate over a copy.
    auto copy = listeners();
    // Because of the copy, a listener removed during this round may still be called in it, and one
    // added during the round first hears of the next change. A listener must therefore stay
    // callable until the round is over.
    for (auto& [handle, listener] : copy) {
        listener(language);
    }
}

bool AppLanguageManager::isHebrew() {
    return current == AppLanguage::heb;
}

std::string_view AppLanguageManager::languageCode() {
    switch (current) {
        case AppLanguage::heb:
            return "he";
        case AppLanguage::rus:
            return "ru";
        case AppLanguage::eng:
            break;
    }
    return "en";
}

int AppLanguageManager::addListener(Listener listener) {
    int handle = nextHandle++;
    listeners().emplace(handle, std::move(listener));
    return handle;
}

void AppLanguageManager::removeListener(int handle) {
    // A handle that is unknown or already removed is ignored, so removing twice does no harm.
    listeners().erase(handle);
}

}  // namespace velmoria
