#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"

namespace velmoria {

// The persistent key-value store: text keys, text values. A read that cannot be finished throws
// StateError; nothing (std::nullopt, an empty list) always means that nothing is stored.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    // Every key, in the store's own order (ascending byte order for SQLite).
    virtual std::vector<std::string> keys() const = 0;
    // Keys in [from, to) with their values, ascending by key; the default filters keys().
    virtual std::vector<std::pair<std::string, std::string>> entriesInRange(
        const std::string& from, const std::string& to) const;
    virtual std::optional<std::string> read(const std::string& key) const = 0;
    // false: the store refused the write and nothing changed.
    virtual bool write(const std::string& key, const std::string& value) = 0;
    virtual bool remove(const std::string& key) = 0;

    // Runs `body` with all its writes grouped into one durable commit. Writes that succeeded
    // before `body` returned or threw are committed either way; an exception from `body` is
    // rethrown after the commit. Throws StateError when the commit itself fails.
    virtual void batch(const std::function<void()>& body) = 0;
};

}  // namespace velmoria
