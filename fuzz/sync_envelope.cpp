// Envelopes arrive from any device on the network. Opening one must fail cleanly, and any
// UTF-8 text must survive a seal-and-open round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/sync/lan_sync_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const velmoria::SyncKey key = velmoria::SyncKey::fromBytes(std::string(32, 'k'));
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        velmoria::LanSyncProtocol::decrypt(text, key);
    } catch (const velmoria::FormatError&) {
    }
    if (velmoria::isStrictUtf8(text)) {
        const std::string envelope = velmoria::LanSyncProtocol::encrypt(text, key);
        if (velmoria::LanSyncProtocol::decrypt(envelope, key) != text) {
            std::abort();
        }
    }
    return 0;
}
