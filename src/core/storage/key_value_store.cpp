/*
 * Builds the default range read from keys() and read(): from is included and to is not, the order
 * is that of keys(), and keys without a value are left out.
 */
#include "core/storage/key_value_store.h"

namespace velmoria {

std::vector<std::pair<std::string, std::string>> KeyValueStore::entriesInRange(
    const std::string& from, const std::string& to) const {
    std::vector<std::pair<std::string, std::string>> result;
    for (auto& key : keys()) {
        if (key >= from && key < to) {
            if (auto value = read(key)) {
                result.emplace_back(std::move(key), std::move(*value));
            }
        }
    }
    return result;
}

}  // namespace velmoria
