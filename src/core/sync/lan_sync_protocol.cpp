/*
 * Turns one complete HTTP request of the local sync into its answer, and builds the QR text that
 * gives the phone the address and key. handle() drives the rest: it routes, checks the size, opens
 * the envelope, then either reads an acknowledgement or merges the records and seals the whole
 * diary as the reply. Malformed input is signalled by FormatError from the parsing steps and
 * becomes a bare 400 in one place. No state is kept between requests; key, store and callbacks
 * come in with each call.
 */
#include "core/sync/lan_sync_protocol.h"

#include <limits>
#include <optional>

namespace velmoria {

namespace {

// Replaces the parser's own FormatError text with the caller's message. Other exception types pass
// through unchanged.
Json parseOr(std::string_view text, const char* message,
             Json (*parse)(std::string_view) = parseIncomingJson) {
    try {
        return parse(text);
    } catch (const FormatError&) {
        throw FormatError(message);
    }
}

// Null for a missing field and for one that is not a string. The pointer refers into `object`, so
// it is valid only while that object lives unchanged.
const std::string* stringField(const Json& object, const char* name) {
    const auto field = object.find(name);
    return field != object.end() && field->is_string() ? &field->get_ref<const std::string&>()
                                                       : nullptr;
}

bool hasProtocol(const Json& message) {
    const std::string* value = stringField(message, "protocol");
    return value != nullptr && *value == LanSyncProtocol::protocol;
}

// Integers only: 1.0, 1e0 and "1" are refused, and so is anything an int cannot hold.
bool readCount(const Json& message, const char* name, int& out) {
    const auto field = message.find(name);
    if (field == message.end()) {
        return false;
    }
    // Unsigned has to be tested first, because is_number_integer() is also true for unsigned
    // values: 18446744073709551615 read as int64 would turn into -1 and pass the range check
    // below. `out` is written only on success.
    if (field->is_number_unsigned()) {
        const auto value = field->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }
    if (field->is_number_integer()) {
        const auto value = field->get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }
    return false;
}

SyncHttpResponse emptyResponse(int status) {
    return SyncHttpResponse{status, {}, {}};
}

}  // namespace

// The key bytes carry no terminator, so their length is given explicitly. The 32 bytes become 44
// characters, the last one '=' padding.
std::string LanSyncProtocol::qrPayload(const std::string& host, int port, const SyncKey& key) {
    Json payload = Json::object();
    payload["protocol"] = protocol;
    payload["host"] = host;
    payload["port"] = port;
    payload["key"] = base64Encode(
        std::string_view(reinterpret_cast<const char*>(key.data()), SyncKey::size), true);
    return payload.dump();
}

SyncRoute LanSyncProtocol::route(std::string_view method, std::string_view target) {
    // Without a '?' find() gives npos and substr() keeps the whole target. "/sync?x=1" becomes
    // "/sync", while "/sync/" stays as it is and matches no route.
    const std::string_view path = target.substr(0, target.find('?'));
    if (method != "POST") {
        return SyncRoute::none;
    }
    if (path == "/sync") {
        return SyncRoute::sync;
    }
    if (path == "/ack") {
        return SyncRoute::ack;
    }
    return SyncRoute::none;
}

void LanSyncProtocol::checkBodySize(std::size_t bytes) {
    if (bytes > maxBodyBytes) {
        throw FormatError("Transfer exceeds 8 MiB");
    }
}

std::string LanSyncProtocol::encrypt(std::string_view text, const SyncKey& key) {
    const std::string nonce = AesGcm::randomNonce();
    const AesGcm::Sealed sealed = AesGcm::seal(key, nonce, text);
    // Base64 needs no escaping, so the compact object is written directly; the ciphertext of a
    // full diary is several megabytes and need not pass through a JSON value.
    const std::string c = base64Encode(sealed.ciphertext);
    std::string envelope;
    // Besides the ciphertext the envelope needs 62 characters: 22 of fixed JSON, 16 for the
    // 12-byte nonce and 24 for the 16-byte tag. The reserve therefore avoids a second allocation.
    envelope.reserve(c.size() + 80);
    envelope.append(R"({"n":")")
        .append(base64Encode(nonce))
        .append(R"(","c":")")
        .append(c)
        .append(R"(","m":")")
        .append(base64Encode(sealed.tag))
        .append(R"("})");
    return envelope;
}

// Bad JSON, a missing field, bad Base64, a failed tag and bad UTF-8 all give the same message, so
// the caller cannot tell which step refused the envelope.
std::string LanSyncProtocol::decrypt(std::string_view envelope, const SyncKey& key) {
    constexpr const char* invalid = "Invalid encrypted transfer";
    const Json message = parseOr(envelope, invalid);
    if (!message.is_object()) {
        throw FormatError(invalid);
    }
    const std::string* c = stringField(message, "c");
    const std::string* n = stringField(message, "n");
    const std::string* m = stringField(message, "m");
    if (c == nullptr || n == nullptr || m == nullptr) {
        throw FormatError(invalid);
    }
    const auto ciphertext = base64Decode(*c);
    const auto nonce = base64Decode(*n);
    const auto tag = base64Decode(*m);
    if (!ciphertext || !nonce || !tag) {
        throw FormatError(invalid);
    }
    auto plaintext = AesGcm::open(key, *nonce, *ciphertext, *tag);
    // The encoding is checked only after the tag has matched; a correctly sealed text that is not
    // strict UTF-8 is refused too.
    if (!plaintext || !isStrictUtf8(*plaintext)) {
        throw FormatError(invalid);
    }
    return std::move(*plaintext);
}

std::vector<Json> LanSyncProtocol::parseRecords(std::string_view text) {
    constexpr const char* invalid = "Invalid synchronization data";
    // Not const, because takeRecordList() below is given a mutable reference to the array inside
    // it.
    Json message = parseOr(text, invalid, parseIncomingRecordList);
    if (!message.is_object() || !hasProtocol(message)) {
        throw FormatError(invalid);
    }
    const auto recordsField = message.find("records");
    if (recordsField == message.end() || !recordsField->is_array()) {
        throw FormatError(invalid);
    }
    return takeRecordList(
        recordsField->get_ref<Json::array_t&>(),
        {"Too many sleep records", "Invalid sleep record", "Duplicate date in transfer"});
}

SleepSyncResult LanSyncProtocol::parseAcknowledgement(std::string_view text) {
    constexpr const char* invalid = "Invalid acknowledgement";
    const Json message = parseOr(text, invalid);
    if (!message.is_object() || !hasProtocol(message)) {
        throw FormatError(invalid);
    }
    const auto complete = message.find("complete");
    SleepSyncResult result;
    // The comparison is with the JSON boolean, so 1 or "true" does not count as complete. Counts
    // read before a failing one are discarded with `result` by the throw.
    if (complete == message.end() || *complete != true ||
        !readCount(message, "computerAdded", result.computerAdded) ||
        !readCount(message, "phoneAdded", result.phoneAdded) ||
        !readCount(message, "computerConflicts", result.computerConflicts) ||
        !readCount(message, "phoneConflicts", result.phoneConflicts)) {
        throw FormatError(invalid);
    }
    return result;
}

std::string LanSyncProtocol::syncResponse(std::vector<Json> records,
                                          const SleepMergeResult& merge) {
    Json message = Json::object();
    message["protocol"] = protocol;
    // The field must already be an array here: get_ref() throws on the null that a new field
    // starts as.
    message["records"] = Json::array();
    // Moved, not copied: a full diary is tens of thousands of small objects.
    message["records"].get_ref<Json::array_t&>() = std::move(records);
    message["computerAdded"] = merge.computerAdded;
    message["computerConflicts"] = merge.computerConflicts;
    return message.dump();
}

SyncHttpResponse LanSyncProtocol::handle(std::string_view method, std::string_view target,
                                         std::string_view body, const SyncKey& key,
                                         KeyValueStore& store, const SyncCallbacks& callbacks) {
    const SyncRoute where = route(method, target);
    if (where == SyncRoute::none) {
        return emptyResponse(404);
    }
    SyncHttpResponse response = emptyResponse(200);
    SleepSyncResult acknowledgement;
    // Stays empty unless mergeMissing() returned, which is how the code after the try block knows
    // whether a merge took place.
    std::optional<SleepMergeResult> merge;
    try {
        checkBodySize(body.size());
        const std::string plaintext = decrypt(body, key);
        if (where == SyncRoute::ack) {
            acknowledgement = parseAcknowledgement(plaintext);
        } else {
            merge = SleepDiaryStore::mergeMissing(store, parseRecords(plaintext));
            response.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
            // The diary is loaded after the merge, so the reply includes the records that this
            // request has just added.
            response.body = encrypt(syncResponse(SleepDiaryStore::load(store), *merge), key);
        }
    } catch (const std::exception&) {
        // Replaces the whole response, so a Content-Type set before encryption failed does not go
        // out with the 400.
        response = emptyResponse(400);
    }
    // The answer is decided; the callbacks only report it. A merge that wrote records is
    // reported even when the answer failed afterwards.
    if (merge && callbacks.merged) {
        callbacks.merged(*merge);
    }
    if (response.status == 200 && where == SyncRoute::ack && callbacks.acknowledged) {
        callbacks.acknowledged(acknowledgement);
    }
    return response;
}

}  // namespace velmoria
