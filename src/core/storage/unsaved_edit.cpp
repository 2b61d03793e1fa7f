/*
 * Turns an unfinished diary edit into one JSON text under a fixed key and back. keep stores what
 * encode builds, stored passes the text it reads to decode, and the entry itself travels as a
 * nested record object.
 */
#include "core/storage/unsaved_edit.h"

#include "core/diary/diary_date.h"

namespace velmoria {

std::string UnsavedEdit::encode() const {
    Json kept = Json::object();
    kept["day"] = DiaryDateTime::startOf(day).format().substr(0, 10);
    kept["record"] = entry.toRecord();
    kept["unsent"] = unsent;
    // Invalid UTF-8 is replaced here, because the default handler would throw and the whole edit
    // would be lost over one bad byte.
    return kept.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<UnsavedEdit> UnsavedEdit::decode(std::string_view text) {
    Json kept = Json::parse(text, nullptr, false);
    if (kept.is_discarded() || !kept.is_object() || !kept.contains("day") ||
        !kept["day"].is_string() || !kept.contains("record") || !kept["record"].is_object()) {
        return std::nullopt;
    }
    auto date = DiaryDateTime::parse(kept["day"].get<std::string>());
    if (!date) {
        return std::nullopt;
    }
    UnsavedEdit edit;
    edit.day = date->calendarDay();
    edit.entry = DiaryEntry::read(kept["record"].dump(), DiaryDateTime::startOf(edit.day));
    // A missing or non-string field leaves unsent empty; day and record are required.
    if (auto unsent = kept.find("unsent"); unsent != kept.end() && unsent->is_string()) {
        edit.unsent = unsent->get<std::string>();
    }
    return edit;
}

bool UnsavedEdit::keep(KeyValueStore& store, const UnsavedEdit& edit) {
    return store.write(key, edit.encode());
}

std::optional<UnsavedEdit> UnsavedEdit::stored(const KeyValueStore& store) {
    auto text = store.read(key);
    return text ? decode(*text) : std::nullopt;
}

void UnsavedEdit::forget(KeyValueStore& store) {
    store.remove(key);
}

}  // namespace velmoria
