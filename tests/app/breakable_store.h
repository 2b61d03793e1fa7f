#pragma once

// A store that passes everything on to another one until it breaks down: from then on every
// read throws and every write is refused, as with a file that went away under the program.
//
//   BreakableStore reached(store());
//   DiaryModel diary(reached);
//   reached.setBroken(true);             // diary.records() now throws on its next read

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/storage/key_value_store.h"

namespace velmoria::testing {

class BreakableStore final : public KeyValueStore {
  public:
    explicit BreakableStore(KeyValueStore& inner) : inner(inner) {}

    void setBroken(bool on) { broken = on; }

    std::vector<std::string> keys() const override { return reached().keys(); }
    std::vector<std::pair<std::string, std::string>> entriesInRange(
        const std::string& from, const std::string& to) const override {
        return reached().entriesInRange(from, to);
    }
    std::optional<std::string> read(const std::string& key) const override {
        return reached().read(key);
    }
    bool write(const std::string& key, const std::string& value) override {
        return !broken && inner.write(key, value);
    }
    bool remove(const std::string& key) override { return !broken && inner.remove(key); }
    void batch(const std::function<void()>& body) override { inner.batch(body); }

  private:
    const KeyValueStore& reached() const {
        if (broken) {
            throw StateError("Could not read store");
        }
        return inner;
    }

    KeyValueStore& inner;
    bool broken = false;
};

}  // namespace velmoria::testing
