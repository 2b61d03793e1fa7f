/*
 * Builds the QR payload and answers the encrypted POST requests of a diary exchange. handle drives
 * the work: route picks the action, decrypt opens the envelope, and the plaintext becomes either
 * records to merge or an acknowledgement with counts. Steps in that chain signal failure by
 * throwing, and handle turns this into an empty 400 answer in one place. The envelope has its own
 * small reader, while the decrypted text goes through the JSON parser. Both sides must hold the
 * key from the QR payload, or the tag check refuses the body.
 */
#include "core/sync/lan_sync_protocol.h"

#include <limits>
#include <optional>

namespace velmoria {

namespace {

// Swaps the parser's own message for the caller's, so each kind of message fails with one fixed
// text. Exceptions other than FormatError pass through unchanged.
Json parseOr(std::string_view text, const char* message,
             Json (*parse)(std::string_view) = parseIncomingJson) {
    try {
        return parse(text);
    } catch (const FormatError&) {
        throw FormatError(message);
    }
}

// The pointer refers into the object, so it is valid only while that object lives unchanged. Null
// covers both a missing field and one of another type.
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
    // Unsigned is tested first because is_number_integer is also true for unsigned values.
    // 3000000000 is above 2147483647 and is refused instead of wrapping to a negative int.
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

// The three fields of an envelope, read straight from its text: an envelope is one flat object
// whose values are strings or plain scalars, so whatever else a body is (a request sent in the
// clear, a deep or huge document) is refused in one pass, without building any of it.
struct EnvelopeFields {
    // Optional separates a field that was absent from one that was present but empty, which is
    // also how a repeated name is noticed.
    std::optional<std::string> n, c, m;
};

class EnvelopeReader {
  public:
    // Keeps only a view, so the text must outlive the reader.
    explicit EnvelopeReader(std::string_view text) : text(text) {}

    // Walks the object once from left to right, with `at` as the only position shared by the
    // helpers. Each helper either moves past what it accepted or makes the whole read fail; there
    // is no going back.
    std::optional<EnvelopeFields> read() {
        EnvelopeFields fields;
        skipSpace();
        if (!take('{')) {
            return std::nullopt;
        }
        skipSpace();
        if (take('}')) {
            // An empty object is well formed here and yields three absent fields; decrypt is what
            // refuses it.
            return finish(fields);
        }
        for (;;) {
            std::string name;
            if (!readString(name)) {
                return std::nullopt;
            }
            skipSpace();
            if (!take(':')) {
                return std::nullopt;
            }
            skipSpace();
            std::optional<std::string>* wanted = name == "n"   ? &fields.n
                                                 : name == "c" ? &fields.c
                                                 : name == "m" ? &fields.m
                                                               : nullptr;
            if (wanted != nullptr) {
                std::string value;
                // A second n, c or m is refused, so there is no question of which of two values
                // counts.
                if (wanted->has_value() || !readString(value)) {
                    return std::nullopt;
                }
                *wanted = std::move(value);
            } else if (!skipScalar()) {
                return std::nullopt;
            }
            skipSpace();
            if (take('}')) {
                return finish(fields);
            }
            if (!take(',')) {
                return std::nullopt;
            }
            // After a comma the loop demands another name, so a trailing comma as in {"n":"x",}
            // fails.
            skipSpace();
        }
    }

  private:
    std::optional<EnvelopeFields> finish(EnvelopeFields& fields) {
        skipSpace();
        // Text after the closing brace, other than white space, makes the envelope invalid.
        if (at != text.size()) {
            return std::nullopt;
        }
        return std::move(fields);
    }

    // Moves on only when the character matches, so a failed test can be followed by another at the
    // same place. At the end of the text it is simply false.
    bool take(char wanted) {
        if (at < text.size() && text[at] == wanted) {
            ++at;
            return true;
        }
        return false;
    }

    void skipSpace() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) {
            ++at;
        }
    }

    // A JSON string; escapes are decoded for the ASCII the fields hold and refused beyond it.
    bool readString(std::string& out) {
        if (!take('"')) {
            return false;
        }
        while (at < text.size()) {
            const char next = text[at++];
            if (next == '"') {
                return true;
            }
            // JSON allows control characters in strings only as escapes. The cast matters: where
            // char is signed, bytes from 0x80 up would be negative and fail this test.
            if (static_cast<unsigned char>(next) < 0x20) {
                return false;
            }
            if (next != '\\') {
                out.push_back(next);
                continue;
            }
            if (at >= text.size()) {
                return false;
            }
            const char escaped = text[at++];
            switch (escaped) {
                case '"':
                case '\\':
                case '/':
                    out.push_back(escaped);
                    break;
                case 'b':
                case 'f':
                case 'n':
                case 'r':
                case 't':
                    // Never part of Base64; kept as a mark that the field is wrong.
                    out.push_back('\n');
                    break;
                case 'u': {
                    // `at` never passes the end, so the subtraction cannot wrap, and the four
                    // reads below stay inside the text.
                    if (text.size() - at < 4) {
                        return false;
                    }
                    unsigned value = 0;
                    for (int i = 0; i < 4; ++i) {
                        const char digit = text[at++];
                        value <<= 4U;
                        if (digit >= '0' && digit <= '9') {
                            value |= static_cast<unsigned>(digit - '0');
                        } else if (digit >= 'a' && digit <= 'f') {
                            value |= static_cast<unsigned>(digit - 'a' + 10);
                        } else if (digit >= 'A' && digit <= 'F') {
                            value |= static_cast<unsigned>(digit - 'A' + 10);
                        } else {
                            return false;
                        }
                    }
                    // Anything beyond ASCII becomes a line break, which base64Decode refuses if
                    // the string was one of the three fields. In a skipped string it does no harm.
                    out.push_back(value < 0x80 ? static_cast<char>(value) : '\n');
                    break;
                }
                default:
                    return false;
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    // A string, number, true, false or null another field of the envelope may hold.
    bool skipScalar() {
        if (at < text.size() && text[at] == '"') {
            std::string ignored;
            return readString(ignored);
        }
        const std::size_t start = at;
        // Finds the end of a bare value without interpreting it: for 12.5} it stops at the brace
        // and leaves that for read to take.
        while (at < text.size() && text[at] != ',' && text[at] != '}' && text[at] != ' ' &&
               text[at] != '\t' && text[at] != '\n' && text[at] != '\r') {
            // Stopping at the first bracket keeps nested documents from being scanned or built.
            if (text[at] == '{' || text[at] == '[' || text[at] == '"') {
                return false;
            }
            ++at;
        }
        // Nothing stood between the colon and the next separator, as in {"x":,}.
        if (at == start) {
            return false;
        }
        try {
            // A number or literal is checked on its own few bytes.
            const Json value = parseIncomingJson(text.substr(start, at - start));
            return !value.is_structured();
        } catch (const FormatError&) {
            return false;
        }
    }

    std::string_view text;
    std::size_t at = 0;
};

SyncHttpResponse emptyResponse(int status) {
    return SyncHttpResponse{status, {}, {}};
}

}  // namespace

std::string LanSyncProtocol::qrPayload(const std::string& host, int port, const SyncKey& key) {
    Json payload = Json::object();
    payload["protocol"] = protocol;
    payload["host"] = host;
    payload["port"] = port;
    // The URL-safe alphabet has no '+' or '/'. The 32 raw bytes become 44 characters, the last one
    // padding.
    payload["key"] = base64Encode(
        std::string_view(reinterpret_cast<const char*>(key.data()), SyncKey::size), true);
    return payload.dump();
}

SyncRoute LanSyncProtocol::route(std::string_view method, std::string_view target) {
    // The query is ignored, so "/sync?x=1" matches "/sync". Without a '?' find gives npos, and
    // substr then keeps the whole target.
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
    // Made anew on each call and sent along in the clear, since the receiver needs it and it is
    // not secret.
    const std::string nonce = AesGcm::randomNonce();
    const AesGcm::Sealed sealed = AesGcm::seal(key, nonce, text);
    // Base64 needs no escaping, so the compact object is written directly; the ciphertext of a
    // full diary is several megabytes and need not pass through a JSON value.
    const std::string c = base64Encode(sealed.ciphertext);
    std::string envelope;
    // 80 covers the rest: 16 characters of nonce, 24 of tag and 22 of fixed JSON text make 62.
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

// Checks run from the outside in: UTF-8, envelope shape, Base64, then the tag. Every refusal
// carries the same message, so the caller cannot tell which step failed. The key is not used until
// the first three have passed.
std::string LanSyncProtocol::decrypt(std::string_view envelope, const SyncKey& key) {
    constexpr const char* invalid = "Invalid encrypted transfer";
    // The reader copies bytes from 0x80 up without looking at them, so the encoding has to be
    // checked beforehand.
    if (!isStrictUtf8(envelope)) {
        throw FormatError(invalid);
    }
    const std::optional<EnvelopeFields> fields = EnvelopeReader(envelope).read();
    if (!fields || !fields->c || !fields->n || !fields->m) {
        throw FormatError(invalid);
    }
    const auto ciphertext = base64Decode(*fields->c);
    const auto nonce = base64Decode(*fields->n);
    const auto tag = base64Decode(*fields->m);
    if (!ciphertext || !nonce || !tag) {
        throw FormatError(invalid);
    }
    auto plaintext = AesGcm::open(key, *nonce, *ciphertext, *tag);
    // A matching tag proves who sealed the text, not that it is well formed, so UTF-8 is checked
    // again before any JSON parsing.
    if (!plaintext || !isStrictUtf8(*plaintext)) {
        throw FormatError(invalid);
    }
    return std::move(*plaintext);
}

std::vector<Json> LanSyncProtocol::parseRecords(std::string_view text) {
    constexpr const char* invalid = "Invalid synchronization data";
    // Not const, unlike the message in parseAcknowledgement, because takeRecordList gets a mutable
    // reference to the array inside it.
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
    // The comparison is by JSON type as well as value, so 1 or "true" does not count as complete.
    // The counts are read in turn until one fails, and a partly filled result is then dropped by
    // the throw.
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
    message["records"] = Json::array();
    // Moved, not copied: a full diary is tens of thousands of small objects.
    message["records"].get_ref<Json::array_t&>() = std::move(records);
    message["computerAdded"] = merge.computerAdded;
    message["computerConflicts"] = merge.computerConflicts;
    // dump throws on invalid UTF-8 by default; within handle this ends as a 400 answer.
    return message.dump();
}

// Runs one request from routing to answer. Failures of the work itself become status codes, while
// the callbacks run outside the try block, so an exception from one of them reaches the caller.
SyncHttpResponse LanSyncProtocol::handle(std::string_view method, std::string_view target,
                                         std::string_view body, const SyncKey& key,
                                         KeyValueStore& store, const SyncCallbacks& callbacks) {
    const SyncRoute where = route(method, target);
    if (where == SyncRoute::none) {
        return emptyResponse(404);
    }
    SyncHttpResponse response = emptyResponse(200);
    SleepSyncResult acknowledgement;
    // Declared outside the try block so that it survives a later failure; it stays empty for
    // acknowledgements and for transfers refused before the merge finished.
    std::optional<SleepMergeResult> merge;
    try {
        // The size is tested before decryption, so an oversized body costs no decoding work.
        checkBodySize(body.size());
        const std::string plaintext = decrypt(body, key);
        if (where == SyncRoute::ack) {
            acknowledgement = parseAcknowledgement(plaintext);
        } else {
            merge = SleepDiaryStore::mergeMissing(store, parseRecords(plaintext));
            response.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
            // The store is loaded after the merge, so the answer reflects its state with the merge
            // applied.
            response.body = encrypt(syncResponse(SleepDiaryStore::load(store), *merge), key);
        }
    } catch (const std::exception&) {
        // Replaces the whole response, which also drops a content type already added.
        response = emptyResponse(400);
    }
    // The answer is decided; the callbacks only report it. A merge that wrote records is
    // reported even when the answer failed afterwards.
    if (merge && callbacks.merged) {
        callbacks.merged(*merge);
    }
    // The status test is needed because a refused acknowledgement leaves only default counts,
    // which must not be reported as a finished exchange.
    if (response.status == 200 && where == SyncRoute::ack && callbacks.acknowledged) {
        callbacks.acknowledged(acknowledgement);
    }
    return response;
}

}  // namespace velmoria
