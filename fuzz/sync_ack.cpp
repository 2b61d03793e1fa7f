// The plaintext of an "/ack" request: four integer counts or a FormatError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/sync/lan_sync_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        velmoria::LanSyncProtocol::parseAcknowledgement(text);
    } catch (const velmoria::FormatError&) {
    }
    return 0;
}
