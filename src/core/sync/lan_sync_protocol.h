#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "core/storage/incoming_data.h"
#include "core/storage/key_value_store.h"
#include "core/storage/sleep_diary_store.h"
#include "core/sync/lan_sync_crypto.h"

namespace velmoria {

// The counts of both sides, as the phone reports them in its acknowledgement.
struct SleepSyncResult {
    int computerAdded = 0;
    int phoneAdded = 0;
    int computerConflicts = 0;
    int phoneConflicts = 0;
};

// What the HTTP layer sends back; an empty body means no body at all.
struct SyncHttpResponse {
    int status = 400;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct SyncCallbacks {
    // Every valid acknowledgement, also repeated ones.
    std::function<void(const SleepSyncResult&)> acknowledged;
    // Every "/sync" whose merge ran; optional.
    std::function<void(const SleepMergeResult&)> merged;
};

enum class SyncRoute { none, sync, ack };

// The phone talks to this computer with POST "/sync" and POST "/ack". Every data-carrying body
// is an envelope {"n","c","m"} sealed with AES-256-GCM under the key from the QR code.
// Nothing here touches a socket: the server hands each complete request to handle().
struct LanSyncProtocol {
    static constexpr const char* protocol = "QUILORA_SLEEP_LAN_SYNC_V1";
    static constexpr std::size_t maxBodyBytes = maxTransferBytes;
    static constexpr std::size_t maxRecords = maxTransferRecords;

    // The text of the QR code: {"protocol","host","port","key"} with the key URL-safe Base64.
    static std::string qrPayload(const std::string& host, int port, const SyncKey& key);

    // Which handler a request goes to; the query string is ignored, the path must match exactly.
    // The server can answer 404 for SyncRoute::none without reading the body.
    static SyncRoute route(std::string_view method, std::string_view target);
    // For the server while it collects a body; FormatError "Transfer exceeds 8 MiB".
    static void checkBodySize(std::size_t bytes);

    // A fresh envelope for `text` (new random nonce each time).
    static std::string encrypt(std::string_view text, const SyncKey& key);
    // The plaintext of an envelope; FormatError "Invalid encrypted transfer" otherwise.
    static std::string decrypt(std::string_view envelope, const SyncKey& key);

    // The records of a sync request, in request order; FormatError on anything unacceptable.
    static std::vector<Json> parseRecords(std::string_view text);
    // FormatError "Invalid acknowledgement" unless complete is true and all counts are integers.
    static SleepSyncResult parseAcknowledgement(std::string_view text);
    // The plaintext answer to "/sync".
    static std::string syncResponse(std::vector<Json> records, const SleepMergeResult& merge);

    // One whole request: 404 for anything but POST "/sync" and "/ack", 400 with an empty body
    // for every failure (the reason never leaves the computer), else 200. "/sync" merges the
    // phone's records into `store` and answers with every stored record.
    static SyncHttpResponse handle(std::string_view method, std::string_view target,
                                   std::string_view body, const SyncKey& key, KeyValueStore& store,
                                   const SyncCallbacks& callbacks);
};

}  // namespace velmoria
