#pragma once

// What the entry conversation held and the store did not, kept when the program had to end
// without asking (a termination signal, the end of the desktop session), and offered back once
// at the next start. It lives under a local key of its own, outside the record range, so that
// no backup and no synchronisation ever carries it.
//
//   UnsavedEdit::keep(store, {day, entryWithChanges, unsentText});   // on the way out
//   if (auto edit = UnsavedEdit::stored(store)) offer(*edit);        // at the next start
//   UnsavedEdit::forget(store);                                      // once answered

#include <optional>
#include <string>
#include <string_view>

#include "core/diary/diary_entry.h"
#include "core/json.h"
#include "core/storage/key_value_store.h"

namespace velmoria {

struct UnsavedEdit {
    static constexpr const char* key = "velmoria_unsaved_edit";

    Day day;
    // The day's entry with the changes that were not stored: edited answers and emotions of a
    // finished record, or emotions picked but not confirmed for a draft.
    DiaryEntry entry;
    // An answer typed into the conversation's field and not sent.
    std::string unsent;

    std::string encode() const;
    // Nothing when the text is not one this program wrote.
    static std::optional<UnsavedEdit> decode(std::string_view text);

    // false when the store refused.
    static bool keep(KeyValueStore& store, const UnsavedEdit& edit);
    static std::optional<UnsavedEdit> stored(const KeyValueStore& store);
    static void forget(KeyValueStore& store);
};

}  // namespace velmoria
