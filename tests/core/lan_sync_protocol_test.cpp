/*
 * Plays a phone against the computer's end of the LAN sync. The phone seals and opens envelopes
 * with the cipher and Base64 directly, so a mistake that encrypt and decrypt made alike would
 * still show. Requests go through LanSyncProtocol::handle, which routes them, opens them with the
 * shared key, and then either merges records into the SQLite store or reports an acknowledgement.
 * The tests look at the HTTP response, the store's contents and the results gathered by the two
 * callbacks. The fixture is built anew for each test, so key, database and gathered results do not
 * carry over.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/storage/sqlite_key_value_store.h"
#include "core/sync/lan_sync_protocol.h"
#include "temp_dir.h"

namespace velmoria {
namespace {

using testing::TempDir;

constexpr const char* protocol = "QUILORA_SLEEP_LAN_SYNC_V1";

// The date goes in exactly as given, so a caller can write one day in two forms or pass a text
// that is no date. The note lands in answer "9", which makes it the easy way to get two differing
// records of the same day.
Json record(const std::string& date, const std::string& note = "—") {
    return Json{{"date", date},
                {"schemaVersion", 3},
                {"emotions", Json::object()},
                {"answers", {{"0", "23:30"}, {"9", note}}},
                {"step", 10},
                {"finished", true},
                {"sleepEfficiency", 85.0}};
}

Json syncRequest(const std::vector<Json>& records) {
    return Json{{"protocol", protocol}, {"records", records}};
}

// The four counts differ from one another (2, 3, 1, 4), so a handler that swapped two fields would
// fail the callback test.
Json acknowledgement(Json computerAdded = 2) {
    return Json{{"protocol", protocol}, {"complete", true},       {"computerAdded", computerAdded},
                {"phoneAdded", 3},      {"computerConflicts", 1}, {"phoneConflicts", 4}};
}

// The phone's side, built from the cipher and Base64 alone, as the phone builds its envelopes.
struct Phone {
    SyncKey key = SyncKey::generate();

    // Takes raw text instead of Json so that tests can seal plaintext a JSON writer would not
    // produce, such as broken UTF-8 or a count spelled 1e0. The tag travels in its own field,
    // apart from the ciphertext.
    std::string sealText(std::string_view plaintext) const {
        const std::string nonce = AesGcm::randomNonce();
        const auto sealed = AesGcm::seal(key, nonce, plaintext);
        return Json{{"n", base64Encode(nonce)},
                    {"c", base64Encode(sealed.ciphertext)},
                    {"m", base64Encode(sealed.tag)}}
            .dump();
    }
    std::string seal(const Json& message) const { return sealText(message.dump()); }

    // Reads an answer as the phone would and pins its form: exactly three fields, a 12-byte nonce
    // as 16 Base64 characters, and a 16-byte tag as 24 characters including padding.
    Json open(const std::string& body) const {
        const Json envelope = Json::parse(body);
        EXPECT_EQ(envelope.size(), 3u);
        const auto nonce = base64Decode(envelope.at("n").get<std::string>());
        const auto ciphertext = base64Decode(envelope.at("c").get<std::string>());
        const auto tag = base64Decode(envelope.at("m").get<std::string>());
        EXPECT_EQ(envelope.at("n").get<std::string>().size(), 16u);
        EXPECT_EQ(envelope.at("m").get<std::string>().size(), 24u);
        const auto plaintext = AesGcm::open(key, nonce.value(), ciphertext.value(), tag.value());
        return Json::parse(plaintext.value());
    }
};

// The order of the members matters: the database lies inside dir, so dir is built before the store
// and destroyed after it. The callbacks hold a pointer to the fixture and append to its two
// vectors.
class LanSyncProtocolTest : public ::testing::Test {
  protected:
    SyncHttpResponse post(const std::string& path, const std::string& body) {
        return LanSyncProtocol::handle("POST", path, body, phone.key, store, callbacks);
    }

    // Snapshot of the whole store, taken before and after a request to show that nothing was
    // added, removed or rewritten.
    std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> all;
        for (const auto& key : store.keys()) {
            all[key] = store.read(key).value_or("");
        }
        return all;
    }

    // Writes straight to the store, past the merge, so no callback fires. A failed ASSERT here
    // leaves only this helper; the calling test would carry on.
    void seed(const std::vector<Json>& records) {
        for (const auto& r : records) {
            ASSERT_TRUE(store.write(SleepDiaryStore::keyForRecord(r), r.dump()));
        }
    }

    TempDir dir;
    SqliteKeyValueStore store{dir.file("diary.db")};
    Phone phone;
    std::vector<SleepSyncResult> acknowledged;
    std::vector<SleepMergeResult> merged;
    SyncCallbacks callbacks{[this](const SleepSyncResult& r) { acknowledged.push_back(r); },
                            [this](const SleepMergeResult& r) { merged.push_back(r); }};
};

TEST_F(LanSyncProtocolTest, QrPayloadCarriesHostPortAndUrlSafeKey) {
    std::string raw;
    for (int i = 0; i < 32; ++i) {
        // The bytes run from 0xF8 to 0xFF and repeat. The group FB FC FD, for instance, splits
        // into the six-bit values 62, 63, 51, 61, which is "-_z9" in the URL-safe alphabet and
        // would be "+/z9" in the standard one.
        raw += static_cast<char>(0xF8 + i % 8);  // bytes whose Base64 uses '-' and '_'
    }
    const SyncKey key = SyncKey::fromBytes(raw);
    const std::string payload = LanSyncProtocol::qrPayload("192.168.1.20", 53117, key);
    const std::string keyText = base64Encode(raw, true);
    // Compared as text, not as parsed JSON, so the order of the fields and the port being a number
    // are fixed too.
    EXPECT_EQ(payload, R"({"protocol":"QUILORA_SLEEP_LAN_SYNC_V1","host":"192.168.1.20",)"
                       R"("port":53117,"key":")" +
                           keyText + R"("})");
    // 32 bytes are ten groups of three, giving 40 characters, and two bytes left over, giving
    // three characters and one '='. The padding is kept in the QR text.
    EXPECT_EQ(keyText.size(), 44u);
    EXPECT_EQ(keyText.back(), '=');
    EXPECT_EQ(keyText.find_first_of("+/"), std::string::npos);
    EXPECT_NE(keyText.find_first_of("-_"), std::string::npos);
}

// A query string is cut off before the path is compared; after that, path and method must match
// exactly. So "/ack?" is routed, while a trailing slash, other letter case or an unresolved ".."
// is not.
TEST_F(LanSyncProtocolTest, OnlyPostToSyncAndAckIsRouted) {
    const std::vector<std::tuple<const char*, const char*, SyncRoute>> cases = {
        {"POST", "/sync", SyncRoute::sync},     {"POST", "/ack", SyncRoute::ack},
        {"POST", "/sync?v=1", SyncRoute::sync}, {"POST", "/ack?", SyncRoute::ack},
        {"POST", "/sync/", SyncRoute::none},    {"POST", "/SYNC", SyncRoute::none},
        {"POST", "/", SyncRoute::none},         {"POST", "/sync/../ack", SyncRoute::none},
        {"GET", "/sync", SyncRoute::none},      {"post", "/sync", SyncRoute::none},
        {"PUT", "/ack", SyncRoute::none},
    };
    for (const auto& [method, target, expected] : cases) {
        EXPECT_EQ(LanSyncProtocol::route(method, target), expected) << method << " " << target;
    }
    // The body is a valid sealed request, so the 404 can come only from the method here, and only
    // from the path in the next call.
    const auto response = LanSyncProtocol::handle("GET", "/sync", phone.seal(syncRequest({})),
                                                  phone.key, store, callbacks);
    EXPECT_EQ(response.status, 404);
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(post("/other", phone.seal(syncRequest({}))).status, 404);
}

TEST_F(LanSyncProtocolTest, SyncMergesMissingDaysAndAnswersWithEveryRecord) {
    seed({record("2025-03-02"), record("2025-03-01")});
    const Json same = record("2025-03-02");
    // The longer date form names the same day as the stored 2025-03-01, so both get one key. As
    // the note differs, the record counts as a conflict and not as a new day.
    const Json different = record("2025-03-01T00:00:00.000", "phone's own note");
    const Json missing = record("2025-02-27");
    const auto response = post("/sync?x=1", phone.seal(syncRequest({same, different, missing})));

    ASSERT_EQ(response.status, 200);
    EXPECT_EQ(response.headers,
              (decltype(response.headers){{"Content-Type", "application/json; charset=utf-8"}}));
    const Json answer = phone.open(response.body);
    EXPECT_EQ(answer["protocol"], protocol);
    EXPECT_EQ(answer["computerAdded"], 1);
    EXPECT_EQ(answer["computerConflicts"], 1);
    // The answer is the store after the merge, newest day first. The identical record of
    // 2025-03-02 adds to neither count, and 2025-03-01 comes back as the computer had it, not with
    // the phone's note.
    EXPECT_EQ(answer["records"],
              Json::array({record("2025-03-02"), record("2025-03-01"), record("2025-02-27")}));
    // Json keeps the order of its keys, so walking the answer also checks the order in which the
    // fields are written.
    std::vector<std::string> keys;
    for (const auto& [key, value] : answer.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"protocol", "records", "computerAdded",
                                              "computerConflicts"}));
    // On a conflict the computer's copy stays byte for byte; the phone's version is counted but
    // not stored.
    EXPECT_EQ(store.read("velmoria_sleep_2025-3-1"), record("2025-03-01").dump());
    EXPECT_EQ(store.read("velmoria_sleep_2025-2-27"), missing.dump());
    // A sync reports through the merge callback alone. The acknowledgement callback has to wait
    // for the phone's separate "/ack" request.
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].computerAdded, 1);
    EXPECT_EQ(merged[0].computerConflicts, 1);
    EXPECT_TRUE(acknowledged.empty());
}

// An empty list is a valid request: a phone with no diary yet still receives everything the
// computer has, with both counts at zero.
TEST_F(LanSyncProtocolTest, SyncWithNoRecordsAnswersWithComputersRecords) {
    seed({record("2025-03-02")});
    const auto response = post("/sync", phone.seal(syncRequest({})));
    ASSERT_EQ(response.status, 200);
    const Json answer = phone.open(response.body);
    EXPECT_EQ(answer.dump(), Json({{"protocol", protocol},
                                   {"records", {record("2025-03-02")}},
                                   {"computerAdded", 0},
                                   {"computerConflicts", 0}})
                                 .dump());
}

TEST_F(LanSyncProtocolTest, AnswersUseFreshNoncesAndPlaintextLengthCiphertext) {
    const std::string text = R"({"protocol":"x"})";
    const Json first = Json::parse(LanSyncProtocol::encrypt(text, phone.key));
    const Json second = Json::parse(LanSyncProtocol::encrypt(text, phone.key));
    // AES-GCM loses its protection when a nonce is used twice with one key, so even the same text
    // must get a new nonce each time.
    EXPECT_NE(first["n"], second["n"]);
    // GCM does not pad, so 16 bytes of text give 16 bytes of ciphertext. A longer result would
    // mean that the tag had been appended to it as well.
    EXPECT_EQ(base64Decode(first["c"].get<std::string>())->size(), text.size());
    EXPECT_EQ(LanSyncProtocol::decrypt(first.dump(), phone.key), text);
}

TEST_F(LanSyncProtocolTest, InvalidSyncRequestsAnswer400AndChangeNothing) {
    seed({record("2025-03-02")});
    const auto before = contents();
    const std::string valid = phone.seal(syncRequest({record("2025-03-01")}));
    // Flips one bit of the decoded bytes and encodes them again. Base64, length and JSON all stay
    // valid, so only the authentication of the message can refuse the result.
    const auto alter = [&](const char* field) {
        Json envelope = Json::parse(valid);
        std::string text = *base64Decode(envelope[field].get<std::string>());
        text[0] = static_cast<char>(text[0] ^ 0x80);
        envelope[field] = base64Encode(text);
        return envelope.dump();
    };
    // Passing nullptr leaves the field in the envelope with the value null; it does not remove the
    // key.
    const auto replaced = [&](const char* field, const Json& value) {
        Json envelope = Json::parse(valid);
        envelope[field] = value;
        return envelope.dump();
    };
    // One record over the limit of 20,000. At about 22 bytes each they come to some 587 kB once in
    // Base64, far below the body limit, so it is the count that refuses them.
    std::vector<Json> tooMany;
    for (int i = 0; i < 20001; ++i) {
        tooMany.push_back(Json{{"date", "2000-01-01"}});  // the count is checked first
    }
    Phone stranger;
    // The cases go inwards, from the envelope through the cipher and the plaintext to the records.
    // Those with a bad or repeated record put a good one first, so a handler that stored records
    // while still checking them would leave 2025-03-01 behind. The binary body needs its explicit
    // length because it starts with a zero byte.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"altered tag", alter("m")},
        {"altered nonce", alter("n")},
        {"altered ciphertext", alter("c")},
        {"another key", stranger.seal(syncRequest({record("2025-03-01")}))},
        {"empty body", ""},
        {"not an object", "[]"},
        {"tag missing", replaced("m", nullptr)},
        {"tag a number", replaced("m", 5)},
        {"URL-safe nonce", replaced("n", base64Encode(std::string(12, '\xff'), true))},
        {"binary body", std::string("\x00\xff\xfe", 3)},
        {"plaintext not JSON", phone.sealText("records")},
        {"plaintext not UTF-8", phone.sealText(std::string("{\"protocol\":\"\xC0\xAF\"}"))},
        {"wrong protocol", phone.seal(Json{{"protocol", "V2"}, {"records", Json::array()}})},
        {"records not an array", phone.seal(Json{{"protocol", protocol}, {"records", 1}})},
        {"too many records", phone.seal(syncRequest(tooMany))},
        {"record not an object", phone.seal(syncRequest({record("2025-03-01"), "x"}))},
        {"record without day", phone.seal(syncRequest({record("2025-03-01"), record("later")}))},
        {"duplicate day",
         phone.seal(syncRequest({record("2025-03-01"), record("2025-03-01T23:00")}))},
        {"deep nesting", phone.sealText(std::string(50000, '[') + std::string(50000, ']'))},
    };
    for (const auto& [name, body] : cases) {
        // Each refusal looks the same to the sender: a bare 400 with no text or header to tell
        // which check failed.
        const auto response = post("/sync", body);
        EXPECT_EQ(response.status, 400) << name;
        EXPECT_TRUE(response.body.empty()) << name;
        EXPECT_TRUE(response.headers.empty()) << name;
    }
    EXPECT_EQ(contents(), before);
    EXPECT_TRUE(merged.empty());
    // The envelope that the altered cases were made from is itself accepted, so they were refused
    // for the alteration and not for some fault in the original.
    EXPECT_EQ(post("/sync", valid).status, 200);
}

// The envelope is read from its text without building a document, so the forms a JSON writer
// may use must still open, and anything that is not one flat envelope must not.
TEST_F(LanSyncProtocolTest, EnvelopesOpenInEveryWayAWriterMaySpellThem) {
    const std::string plain = R"({"protocol":"x"})";
    // A ciphertext whose Base64 holds '/' and '+', as standard Base64 often does.
    std::string sealedText;
    std::string n, c, m;
    // The loop seals again until a '/' turns up, since the escaped-slash case needs one. The 56
    // bytes of ciphertext give 76 characters, and about three rounds in ten have no '/'. The fresh
    // nonce is what changes the ciphertext from one round to the next.
    do {
        const std::string nonce = AesGcm::randomNonce();
        const auto sealed = AesGcm::seal(phone.key, nonce, plain + std::string(40, ' '));
        n = base64Encode(nonce);
        c = base64Encode(sealed.ciphertext);
        m = base64Encode(sealed.tag);
    } while (c.find('/') == std::string::npos);
    std::string escapedC;
    // JSON lets a writer put "\/" for "/", and some do. The reader has to undo the escape before
    // it decodes the Base64.
    for (const char ch : c) {
        escapedC += ch == '/' ? std::string("\\/") : std::string(1, ch);
    }
    const auto envelope = [&](const std::string& inside) { return "{" + inside + "}"; };
    const std::string fields = "\"n\":\"" + n + "\",\"c\":\"" + c + "\",\"m\":\"" + m + "\"";
    const std::vector<std::pair<const char*, std::string>> opening = {
        {"compact", envelope(fields)},
        {"spaced", " {\n  \"m\" : \"" + m + "\",\t\"n\": \"" + n + "\" ,\"c\":\"" + c + "\"\r\n} "},
        {"escaped slashes",
         envelope("\"n\":\"" + n + "\",\"c\":\"" + escapedC + "\",\"m\":\"" + m + "\"")},
        {"escaped letters",
         envelope("\"\\u006e\":\"" + n + "\",\"c\":\"" + c + "\",\"m\":\"" + m + "\"")},
        {"other plain fields", envelope(fields + R"(,"v":1,"t":"x","z":null,"f":false)")},
    };
    for (const auto& [name, body] : opening) {
        EXPECT_EQ(LanSyncProtocol::decrypt(body, phone.key), plain + std::string(40, ' ')) << name;
    }
    // Apart from the first and last cases, the texts carry a complete sealed message, so it is the
    // form that is refused. JSON itself forbids a leading zero as in 01, a raw tab inside a string
    // and the escape "\q".
    const std::vector<std::pair<const char*, std::string>> refused = {
        {"request in the clear", syncRequest({record("2025-03-01")}).dump()},
        {"nested field", envelope(fields + R"(,"x":{"a":1})")},
        {"list field", envelope(fields + R"(,"x":[1])")},
        {"field twice", envelope(fields + ",\"n\":\"" + n + "\"")},
        {"text after it", envelope(fields) + "x"},
        {"second object", envelope(fields) + envelope(fields)},
        {"trailing comma", envelope(fields + ",")},
        {"bad escape", envelope("\"n\":\"" + n + "\",\"c\":\"\\q" + c + "\",\"m\":\"" + m + "\"")},
        {"control byte", envelope("\"n\":\"" + n + "\",\"c\":\"\t" + c + "\",\"m\":\"" + m + "\"")},
        {"bad number", envelope(fields + R"(,"v":01)")},
        {"unterminated", "{\"n\":\"" + n},
    };
    for (const auto& [name, body] : refused) {
        // Called directly, decrypt reports a bad envelope by throwing; through handle the same
        // failure becomes a 400.
        EXPECT_THROW(LanSyncProtocol::decrypt(body, phone.key), FormatError) << name;
    }
}

TEST_F(LanSyncProtocolTest, BodyLimitIsEightMebibytes) {
    std::string body = phone.seal(syncRequest({record("2025-03-01")}));
    body.resize(LanSyncProtocol::maxBodyBytes, ' ');  // white space after the envelope is valid
    EXPECT_EQ(post("/sync", body).status, 200);
    // One more space is the only change, so the size alone decides. Sending a day that is already
    // stored would not be an error.
    body += ' ';
    EXPECT_EQ(post("/sync", body).status, 400);
    EXPECT_THROW(LanSyncProtocol::checkBodySize(body.size()), FormatError);
}

TEST_F(LanSyncProtocolTest, StoreThatRefusesWritesAnswers400) {
    // SQLite does not lower this limit below the current size of the database, so the file stays
    // usable but cannot grow.
    store.execForTests("PRAGMA max_page_count = 1");  // nothing more fits
    std::vector<Json> records;
    // 28 notes of 1000 bytes are needed so that the records cannot fit into the free room of pages
    // already allocated.
    for (int day = 1; day <= 28; ++day) {
        records.push_back(
            record("2025-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day),
                   std::string(1000, 'n')));
    }
    const auto response = post("/sync", phone.seal(syncRequest(records)));
    EXPECT_EQ(response.status, 400);
    EXPECT_TRUE(response.body.empty());
}

TEST_F(LanSyncProtocolTest, EveryValidAcknowledgementReachesTheCallback) {
    // The same acknowledgement is sent twice, under a new nonce each time. Repeats are not
    // filtered out, so the callback must cope with being called more than once for one sync.
    for (int i = 0; i < 2; ++i) {
        const auto response = post("/ack", phone.seal(acknowledgement()));
        EXPECT_EQ(response.status, 200);
        EXPECT_TRUE(response.body.empty());
    }
    ASSERT_EQ(acknowledged.size(), 2u);
    for (const auto& result : acknowledged) {
        EXPECT_EQ(result.computerAdded, 2);
        EXPECT_EQ(result.phoneAdded, 3);
        EXPECT_EQ(result.computerConflicts, 1);
        EXPECT_EQ(result.phoneConflicts, 4);
    }
    // An acknowledgement only reports counts; it writes nothing to the store.
    EXPECT_TRUE(store.keys().empty());
}

TEST_F(LanSyncProtocolTest, InvalidAcknowledgementsAnswer400WithoutCallback) {
    // Changes one field of an otherwise valid message, so each refusal can be put down to that
    // field.
    const auto with = [](const char* field, const Json& value) {
        Json message = acknowledgement();
        message[field] = value;
        return message;
    };
    Json withoutCount = acknowledgement();
    withoutCount.erase("phoneConflicts");
    // Counts must be spelled as integers: 1.0 and 1e0 are refused although they equal 1, and they
    // are given as raw text to keep that spelling. 4294967296 is 2^32, which would turn into 0 if
    // it were cut down to 32 bits.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"complete false", phone.seal(with("complete", false))},
        {"complete as text", phone.seal(with("complete", "true"))},
        {"count 1.0", phone.sealText(R"({"protocol":"QUILORA_SLEEP_LAN_SYNC_V1","complete":true,)"
                                     R"("computerAdded":1.0,"phoneAdded":0,"computerConflicts":0,)"
                                     R"("phoneConflicts":0})")},
        {"count 1e0", phone.sealText(R"({"protocol":"QUILORA_SLEEP_LAN_SYNC_V1","complete":true,)"
                                     R"("computerAdded":1e0,"phoneAdded":0,"computerConflicts":0,)"
                                     R"("phoneConflicts":0})")},
        {"count as text", phone.seal(with("computerAdded", "1"))},
        {"count too large", phone.seal(with("phoneAdded", 4294967296LL))},
        {"count missing", phone.seal(withoutCount)},
        {"wrong protocol", phone.seal(with("protocol", "QUILORA_SLEEP_LAN_SYNC_V2"))},
        {"sync request", phone.seal(syncRequest({}))},
        {"not encrypted", acknowledgement().dump()},
    };
    for (const auto& [name, body] : cases) {
        const auto response = post("/ack", body);
        EXPECT_EQ(response.status, 400) << name;
        EXPECT_TRUE(response.body.empty()) << name;
    }
    EXPECT_TRUE(acknowledged.empty());
}

}  // namespace
}  // namespace velmoria
