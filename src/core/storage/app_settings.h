#pragma once

#include "core/localization/app_language.h"
#include "core/storage/key_value_store.h"

namespace velmoria {

// How the window looks, as chosen on the profile: following the desktop, or one look.
enum class Appearance { system, light, dark, highContrast };

// The program's own settings in the key-value store: the interface language and the appearance.
// Process-wide: initialize() once at start-up with a store that outlives every caller.
class AppSettings {
  public:
    static constexpr const char* languageKey = "quilora_language";
    // A setting of this computer's window, kept apart from the diary's records.
    static constexpr const char* appearanceKey = "velmoria_appearance";

    // Keeps `store` and restores a stored language ("heb", "eng" or "rus", exactly). Anything
    // else stored, or nothing, leaves English and languageChosen() false.
    static void initialize(KeyValueStore& store);

    // Stores `language` and, only once the store confirmed it, makes it current and marks the
    // language as chosen. StateError "Could not save language" when the store refuses (nothing
    // changes then), or when initialize() has not run.
    static void setLanguage(AppLanguage language);

    // A language was restored at start-up or stored during this run.
    static bool languageChosen();

    // The stored appearance ("system", "light", "dark" or "contrast"); anything else stored, or
    // nothing, is "system". Read again from the store each time.
    static Appearance appearance();
    // Stores `appearance`; StateError "Could not save appearance" when the store refuses.
    static void setAppearance(Appearance appearance);

    // The store given to initialize(); StateError before that.
    static KeyValueStore& store();

    // Back to the state of process start (no store, English, nothing chosen); tests only.
    static void resetForTests();
};

}  // namespace velmoria
