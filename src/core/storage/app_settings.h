#pragma once

#include "core/localization/app_language.h"
#include "core/storage/key_value_store.h"

namespace velmoria {

// The program's own settings in the key-value store; today only the interface language.
// Process-wide: initialize() once at start-up with a store that outlives every caller.
class AppSettings {
  public:
    static constexpr const char* languageKey = "quilora_language";

    // Keeps `store` and restores a stored language ("heb", "eng" or "rus", exactly). Anything
    // else stored, or nothing, leaves English and languageChosen() false.
    static void initialize(KeyValueStore& store);

    // Stores `language` and, only once the store confirmed it, makes it current and marks the
    // language as chosen. StateError "Could not save language" when the store refuses (nothing
    // changes then), or when initialize() has not run.
    static void setLanguage(AppLanguage language);

    // A language was restored at start-up or stored during this run.
    static bool languageChosen();

    // The store given to initialize(); StateError before that.
    static KeyValueStore& store();

    // Back to the state of process start (no store, English, nothing chosen); tests only.
    static void resetForTests();
};

}  // namespace velmoria
