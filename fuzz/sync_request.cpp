// The plaintext of a "/sync" request: validation ends in a FormatError or in records that the
// answer can carry back.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/sync/lan_sync_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto records = velmoria::LanSyncProtocol::parseRecords(text);
        velmoria::LanSyncProtocol::syncResponse(std::move(records), {});
    } catch (const velmoria::FormatError&) {
    }
    return 0;
}
