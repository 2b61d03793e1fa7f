#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velmoria {

enum class AppLanguage { heb = 0, eng = 1, rus = 2 };

// The stored name of a language: "heb", "eng" or "rus".
std::string_view languageName(AppLanguage language);

// The process-wide interface language and its change notifier.
class AppLanguageManager {
  public:
    using Listener = std::function<void(AppLanguage)>;

    static AppLanguage currentLanguage();
    // Makes `language` current; listeners hear of it only when it differs from the previous one.
    static void setLanguage(AppLanguage language);
    static bool isHebrew();
    // "he", "en" or "ru".
    static std::string_view languageCode();

    // Returns a handle for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int handle);
};

}  // namespace velmoria
