/*
 * Selects stored keys by plain string order, `from` included and `to` left out, in the order
 * keys() yields them.
 */
#include "services/key_value_store.h"

namespace velmoria {

std::vector<std::string> KeyValueStore::keysInRange(const std::string& from,
                                                    const std::string& to) const {
    std::vector<std::string> result;
    for (auto& key : keys()) {
        if (key >= from && key < to) {
            result.push_back(std::move(key));
        }
    }
    return result;
}

}  // namespace velmoria
