// The sync server over real sockets on 127.0.0.1, with the test playing the phone.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <random>

#include "app/sync/lan_sync_service.h"
#include "core/storage/sleep_diary_store.h"
#include "sync_phone.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

// Runs the sync service on real sockets and checks what a phone sees on the wire and what ends up
// in the store. The fixture starts a service, builds a Phone from the payload that start()
// returns, and collects the acknowledgements passed to the callback. Tests of the protocol send
// sealed messages through the Phone; tests of HTTP handling and limits write raw bytes through a
// LoopbackClient. The server works in the event loop, so completions need settle() before they are
// checked, and blocking client code is wrapped in offLoop.
constexpr std::size_t bodyLimit = 8 * 1024 * 1024;

// Holds one service and one phone per test. Interfaces are set before any start, and a test that
// needs others replaces them before it calls startService.
class SyncServiceTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ui::NetworkInterfaces::setForTests(std::vector<ui::NetworkInterfaceInfo>{
            {QStringLiteral("Wi-Fi"), {QStringLiteral("192.168.1.20")}, true, false}});
    }

    // Every call makes a new service with a fresh key, and the phone learns port and key only from
    // the payload, as a real one would from the code. The returned reference is valid until the
    // fixture's service is replaced or destroyed.
    LanSyncService& startService(LanSyncLimits limits = LanSyncLimits()) {
        service = std::make_unique<LanSyncService>(
            SyncKey::generate(),
            [this](const SleepSyncResult& result) { acknowledged.push_back(result); }, store(),
            limits);
        phone.emplace(service->start());
        return *service;
    }

    // The key is derived from the record by the store's own rule, so a synced record of the same
    // day meets this one.
    void storeRecord(const Json& record) {
        ASSERT_TRUE(store().write(SleepDiaryStore::keyForRecord(record), record.dump()));
    }

    // Takes a snapshot of every key and its raw text. Comparing two of them shows an added,
    // removed or rewritten record alike.
    std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> all;
        for (const std::string& key : kv->keys()) {
            all[key] = *kv->read(key);
        }
        return all;
    }

    // Lets queued completions run.
    void settle() { processEvents(50); }

    std::unique_ptr<LanSyncService> service;
    // Empty until startService has run, because a Phone can only be built from the payload of a
    // started service.
    std::optional<Phone> phone;
    std::vector<SleepSyncResult> acknowledged;
};

// Lists the keys in the order of the object. The order checks rely on Json keeping the fields as
// they were written rather than sorting them.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

TEST_F(SyncServiceTest, AdvertisesTheBestAddressAndAnswersOnLoopback) {
    // The virtual adapter comes first in the list, so simply taking the first address would fail
    // here.
    ui::NetworkInterfaces::setForTests(std::vector<ui::NetworkInterfaceInfo>{
        {QStringLiteral("vEthernet (WSL)"), {QStringLiteral("172.20.0.1")}, true, false},
        {QStringLiteral("Wi-Fi"), {QStringLiteral("192.168.1.20")}, true, false}});
    LanSyncService& running = startService();

    EXPECT_EQ(phone->host, "192.168.1.20");
    EXPECT_EQ(phone->port, running.port());
    // This is the length after decoding: the key is 32 raw bytes.
    EXPECT_EQ(phone->key.size(), 32u);
    // The advertised address is not this one: the server listens on every IPv4 address.
    EXPECT_EQ(phone->sync(Json::array()).status, 200);
}

TEST_F(SyncServiceTest, QrPayloadHasTheFieldsInOrderAndAPaddedUrlSafeKey) {
    // Fixed bytes in place of a random key make the encoded text predictable. No acknowledgement
    // is sent, so there is no callback.
    service = std::make_unique<LanSyncService>(SyncKey::fromBytes(std::string(32, '\xfb')), nullptr,
                                               store());
    const Json payload = Json::parse(service->start().toStdString());
    EXPECT_EQ(keysOf(payload), (std::vector<std::string>{"protocol", "host", "port", "key"}));
    EXPECT_EQ(payload["protocol"], "QUILORA_SLEEP_LAN_SYNC_V1");
    EXPECT_TRUE(payload["port"].is_number_integer());
    // Three bytes 0xfb are the 6-bit values 62, 63, 47 and 59, which are "-_v7" in the URL-safe
    // alphabet. 32 bytes make ten such groups, and the two bytes left over become "-_s=" with one
    // padding sign. The value 62 and 63 would be "+" and "/" in plain Base64, so the wrong
    // alphabet shows at once.
    EXPECT_EQ(payload["key"], "-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_s=");
}

TEST_F(SyncServiceTest, EmptySyncAnswersWithEveryStoredRecordNewestFirst) {
    // Stored oldest first, so an answer in order of insertion would not pass.
    storeRecord(diaryRecord(2024, 3, 1, "first"));
    storeRecord(diaryRecord(2024, 3, 4, "fourth"));
    startService();

    const HttpReply reply = phone->sync(Json::array());

    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.headers.at("content-type"), "application/json; charset=utf-8");
    const Json envelope = Json::parse(reply.body);
    EXPECT_EQ(keysOf(envelope), (std::vector<std::string>{"n", "c", "m"}));
    // Base64 writes 3 bytes as 4 characters: 16 characters hold at most 12 bytes and 24 at most
    // 18.
    EXPECT_EQ(envelope["n"].get<std::string>().size(), 16u);
    EXPECT_EQ(envelope["m"].get<std::string>().size(), 24u);
    const std::optional<std::string> plaintext = phone->open(reply.body);
    ASSERT_TRUE(plaintext);
    const Json answer = Json::parse(*plaintext);
    EXPECT_EQ(keysOf(answer), (std::vector<std::string>{"protocol", "records", "computerAdded",
                                                        "computerConflicts"}));
    ASSERT_EQ(answer["records"].size(), 2u);
    // Comparing the dumped text checks the order of the fields as well as their values.
    EXPECT_EQ(answer["records"][0].dump(), diaryRecord(2024, 3, 4, "fourth").dump());
    EXPECT_EQ(answer["records"][1].dump(), diaryRecord(2024, 3, 1, "first").dump());
    EXPECT_EQ(answer["computerAdded"], 0);
    EXPECT_EQ(answer["computerConflicts"], 0);
}

TEST_F(SyncServiceTest, SyncAddsMissingDaysAndKeepsConflictingOnes) {
    const Json mine = diaryRecord(2024, 3, 1, "written on the computer");
    storeRecord(mine);
    startService();
    const Json theirs = diaryRecord(2024, 3, 1, "written on the phone");
    const Json added = diaryRecord(2024, 3, 2, "only on the phone");

    const HttpReply reply = phone->sync(Json::array({theirs, added}));

    ASSERT_EQ(reply.status, 200);
    const Json answer = Json::parse(*phone->open(reply.body));
    // 1 March exists with other text and counts as a conflict; 2 March is missing and counts as
    // added. The answer then holds both days.
    EXPECT_EQ(answer["computerAdded"], 1);
    EXPECT_EQ(answer["computerConflicts"], 1);
    EXPECT_EQ(answer["records"].size(), 2u);
    // The computer's entry wins a conflict and its stored text stays unchanged. Month and day have
    // no leading zeros in the key.
    EXPECT_EQ(*store().read("velmoria_sleep_2024-3-1"), mine.dump());
    EXPECT_EQ(*store().read("velmoria_sleep_2024-3-2"), added.dump());
}

// The body is a function because it has to be sealed with the key of the phone, which exists only
// after the start.
struct RefusedCase {
    const char* name;
    const char* path;
    std::function<std::string(const Phone&)> body;
};

// Overwrites one field of a JSON object and leaves the others as they were, so a case differs from
// a valid message in a single place.
std::string replaced(std::string text, const std::string& field, const std::string& value) {
    Json envelope = Json::parse(text);
    envelope[field] = value;
    return envelope.dump();
}

// Changes one character of a Base64 field while keeping it valid Base64.
std::string altered(const std::string& envelope, const std::string& field) {
    std::string value = Json::parse(envelope)[field].get<std::string>();
    // The first character holds the top six bits of the first byte, so changing it always changes
    // the decoded data. The last character before padding can have bits that decoding ignores.
    value[0] = value[0] == 'A' ? 'B' : 'A';
    return replaced(envelope, field, value);
}

TEST_F(SyncServiceTest, RefusedRequestsAnswer400AndChangeNothing) {
    storeRecord(diaryRecord(2024, 3, 1, "kept"));
    startService();
    const Json newDay = Json::array({diaryRecord(2024, 3, 9, "new")});
    // A message that would be accepted and add a day. Each case that damages it is thus refused
    // for its one defect, and a slip would show in the store.
    const std::string validSync = Phone::syncMessage(newDay);
    const std::vector<RefusedCase> cases = {
        {"wrong key", "/sync",
         [&](const Phone& p) {
             Phone other = p;
             // The right length but the wrong bytes, so the refusal cannot come from a length
             // check.
             other.key = std::string(32, 'k');
             return other.seal(validSync);
         }},
        {"altered tag", "/sync", [&](const Phone& p) { return altered(p.seal(validSync), "m"); }},
        {"altered nonce", "/sync", [&](const Phone& p) { return altered(p.seal(validSync), "n"); }},
        {"altered ciphertext", "/sync",
         [&](const Phone& p) { return altered(p.seal(validSync), "c"); }},
        {"bad Base64", "/sync",
         [&](const Phone& p) { return replaced(p.seal(validSync), "c", "not*base64"); }},
        {"missing field", "/sync",
         [&](const Phone& p) {
             Json envelope = Json::parse(p.seal(validSync));
             envelope.erase("m");
             return envelope.dump();
         }},
        {"invalid UTF-8 in the plaintext", "/sync",
         [&](const Phone& p) {
             // The bytes 0xff and 0xfe never occur in UTF-8. The text is put together by hand
             // because Json refuses to dump such a string, and it is sealed with the right key, so
             // only the check of the plaintext can refuse it.
             return p.seal(std::string(R"({"protocol":"QUILORA_SLEEP_LAN_SYNC_V1",)") +
                           R"("records":[],"note":")" + "\xff\xfe" + R"("})");
         }},
        {"not an envelope", "/sync", [](const Phone&) { return std::string("[1,2,3]"); }},
        {"empty body", "/sync", [](const Phone&) { return std::string(); }},
        {"other protocol", "/sync",
         [&](const Phone& p) {
             return p.seal(R"({"protocol":"QUILORA_SLEEP_LAN_SYNC_V2","records":[]})");
         }},
        {"same day twice", "/sync",
         [&](const Phone& p) {
             // The two entries for 9 March are not neighbours, so comparing each record with the
             // one before would miss them. 10 March is fine by itself but must not be stored
             // either: the request counts as a whole.
             return p.seal(Phone::syncMessage(
                 Json::array({diaryRecord(2024, 3, 9, "a"), diaryRecord(2024, 3, 10, "b"),
                              diaryRecord(2024, 3, 9, "c")})));
         }},
        {"acknowledgement not complete", "/ack",
         [](const Phone& p) {
             Json ack = Json::parse(Phone::ackMessage(1, 0, 0, 0));
             ack["complete"] = false;
             return p.seal(ack.dump());
         }},
        {"count with a fraction", "/ack",
         [](const Phone& p) {
             // 1.0 equals a whole number, yet a count has to be written as an integer.
             return p.seal(R"({"protocol":"QUILORA_SLEEP_LAN_SYNC_V1","complete":true,)"
                           R"("computerAdded":1.0,"phoneAdded":0,"computerConflicts":0,)"
                           R"("phoneConflicts":0})");
         }},
        {"count as text", "/ack",
         [](const Phone& p) {
             Json ack = Json::parse(Phone::ackMessage(1, 0, 0, 0));
             ack["phoneAdded"] = "1";
             return p.seal(ack.dump());
         }},
        {"acknowledgement sent to /sync", "/sync",
         [](const Phone& p) { return p.seal(Phone::ackMessage(1, 0, 0, 0)); }},
        {"sync request sent to /ack", "/ack", [&](const Phone& p) { return p.seal(validSync); }},
    };
    const auto before = contents();
    for (const RefusedCase& refused : cases) {
        SCOPED_TRACE(refused.name);
        const HttpReply reply = phone->post(refused.path, refused.body(*phone));
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(reply.body, "");
        // Compared after every case, so the trace names the request that changed something.
        EXPECT_EQ(contents(), before);
    }
    // A wrongly accepted acknowledgement would arrive through the queue, so the loop has to run
    // before the list is known to be empty.
    settle();
    EXPECT_TRUE(acknowledged.empty());
}

TEST_F(SyncServiceTest, OnlyPostToSyncAndAckIsAnswered) {
    startService();
    // The body is valid throughout, which leaves method and target to decide the status.
    const std::string body = phone->seal(Phone::syncMessage(Json::array()));
    struct Route {
        const char* method;
        const char* target;
        int status;
    };
    // The path must match exactly, including case and a trailing slash, while a query after it is
    // ignored.
    const std::vector<Route> routes = {
        {"GET", "/sync", 404},
        {"PUT", "/sync", 404},
        {"POST", "/sync/", 404},
        {"POST", "/other", 404},
        {"POST", "/Sync", 404},
        {"GET", "/ack", 404},
        {"POST", "/sync?from=phone", 200},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(std::string(route.method) + " " + route.target);
        const HttpReply reply =
            exchange(phone->port, httpRequest(route.method, route.target, body));
        EXPECT_EQ(reply.status, route.status);
        if (route.status != 200) {
            EXPECT_EQ(reply.body, "");
        }
    }
}

// The largest body that is read: a valid envelope padded with JSON white space.
std::string paddedTo(std::string envelope, std::size_t size) {
    // The size must not be below the length of the envelope: the subtraction is unsigned and would
    // wrap to a huge count.
    envelope.append(size - envelope.size(), ' ');
    return envelope;
}

TEST_F(SyncServiceTest, BodiesAreReadUpToExactly8MiB) {
    startService();
    const std::string largest = paddedTo(phone->seal(Phone::syncMessage(Json::array())), bodyLimit);

    // 8,388,608 bytes pass and one more is refused. The padding is white space, so the envelope
    // stays valid JSON and only the length differs.
    EXPECT_EQ(phone->post("/sync", largest).status, 200);
    EXPECT_EQ(phone->post("/sync", largest + " ").status, 400);
}

TEST_F(SyncServiceTest, AnOversizedBodyIsRefusedBeforeItIsSent) {
    startService();
    // Only the header goes out: the answer must come without the body.
    const HttpReply reply = offLoop([port = phone->port] {
        LoopbackClient client(port);
        // The announced length is 8 * 1024 * 1024 + 1, one byte above the limit.
        client.send("POST /sync HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 8388609\r\n\r\n");
        return client.receive();
    });
    EXPECT_EQ(reply.status, 400);
    // The client may still send the body it announced, and on an open connection those bytes would
    // be taken for the next request.
    EXPECT_EQ(reply.headers.at("connection"), "close");
}

// Encodes a body for chunked transfer: each piece is preceded by its length in hex, and a chunk of
// length 0 ends it. Ten bytes in pieces of 7 become chunks "7" and "3". The chunk size must be
// above 0, or the loop would not advance.
std::string chunked(std::string_view body, std::size_t chunkSize) {
    std::string encoded;
    // Room for 16 hex digits, the line end and the terminating zero.
    char size[32];
    for (std::size_t at = 0; at < body.size(); at += chunkSize) {
        const std::string_view piece = body.substr(at, chunkSize);
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        encoded.append(size).append(piece).append("\r\n");
    }
    return encoded + "0\r\n\r\n";
}

TEST_F(SyncServiceTest, ChunkedBodiesAreJoinedAndCappedLikeOthers) {
    startService();
    const std::string head =
        "POST /sync HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::string envelope = phone->seal(Phone::syncMessage(Json::array()));

    // Pieces of 7 bytes cut through the fields of the envelope, so it can be read only after they
    // are joined.
    const HttpReply joined = exchange(phone->port, head + chunked(envelope, 7));
    ASSERT_EQ(joined.status, 200);
    EXPECT_TRUE(phone->open(joined.body));

    // No total length is announced here, so the server has to count while it reads. The body is
    // eight chunks of 1 MiB and a last one of a single byte.
    const std::string tooLarge = paddedTo(envelope, bodyLimit + 1);
    EXPECT_EQ(exchange(phone->port, head + chunked(tooLarge, 1 << 20)).status, 400);
}

TEST_F(SyncServiceTest, ExpectContinueIsAnsweredBeforeTheBody) {
    startService();
    const std::string body = phone->seal(Phone::syncMessage(Json::array()));
    const auto replies = offLoop([port = phone->port, &body] {
        LoopbackClient client(port);
        client.send(
            "POST /sync HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\n"
            "Content-Length: " +
            std::to_string(body.size()) + "\r\n\r\n");
        const HttpReply interim = client.receive(true);
        // The body leaves only after the interim answer was read; a server that waited for the
        // body first would never get it.
        client.send(body);
        return std::make_pair(interim, client.receive());
    });
    EXPECT_EQ(replies.first.interim, 100);
    EXPECT_EQ(replies.second.status, 200);

    // A body that is too large is refused at once, without inviting it.
    const HttpReply refused = offLoop([port = phone->port] {
        LoopbackClient client(port);
        client.send(
            "POST /sync HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\n"
            "Content-Length: 9000000\r\n\r\n");
        return client.receive();
    });
    // 0 means that no interim answer came before the final one.
    EXPECT_EQ(refused.interim, 0);
    EXPECT_EQ(refused.status, 400);
}

TEST_F(SyncServiceTest, AKeptAliveConnectionAnswersRequestsInTurn) {
    startService();
    // The order matters: the first answer belongs to "/sync" and the second to "/ack".
    const std::string both =
        httpRequest("POST", "/sync",
                    phone->seal(Phone::syncMessage(Json::array({diaryRecord(2024, 3, 5, "")})))) +
        httpRequest("POST", "/ack", phone->seal(Phone::ackMessage(1, 0, 0, 0)));
    const auto replies = offLoop([port = phone->port, &both] {
        LoopbackClient client(port);
        client.send(both);  // pipelined: the second request is already there
        HttpReply first = client.receive();
        HttpReply second = client.receive();
        return std::make_pair(first, second);
    });
    EXPECT_EQ(replies.first.status, 200);
    EXPECT_EQ(replies.second.status, 200);
    settle();
    ASSERT_EQ(acknowledged.size(), 1u);
    EXPECT_TRUE(store().read("velmoria_sleep_2024-3-5"));
}

TEST_F(SyncServiceTest, EveryValidAcknowledgementReachesTheCallback) {
    startService();
    const HttpReply first = phone->ack(1, 2, 0, 0);
    const HttpReply second = phone->ack(3, 4, 5, 6);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, "");
    EXPECT_EQ(second.status, 200);
    settle();
    // The counts differ from each other, so swapped fields or results in the wrong order would be
    // noticed.
    ASSERT_EQ(acknowledged.size(), 2u);
    EXPECT_EQ(acknowledged[0].computerAdded, 1);
    EXPECT_EQ(acknowledged[0].phoneAdded, 2);
    EXPECT_EQ(acknowledged[1].computerConflicts, 5);
    EXPECT_EQ(acknowledged[1].phoneConflicts, 6);
}

TEST_F(SyncServiceTest, StartsOnceAndStopClosesThePort) {
    LanSyncService& running = startService();
    const quint16 port = running.port();
    // Caught by hand rather than with EXPECT_THROW, because the message is checked too.
    try {
        running.start();
        ADD_FAILURE() << "a second start was accepted";
    } catch (const StateError& error) {
        EXPECT_STREQ(error.what(), "Synchronization is already running");
    }
    // The refused second start must leave the running server as it is: same port, same key, still
    // answering.
    EXPECT_EQ(running.port(), port);
    EXPECT_EQ(phone->sync(Json::array()).status, 200);

    running.stop();
    // Stopping a stopped service has no effect and raises no error.
    running.stop();
    EXPECT_FALSE(running.isRunning());
    EXPECT_FALSE(LoopbackClient(port).isConnected());
    // A stopped service may start again, on a fresh port.
    EXPECT_NO_THROW(running.start());
    EXPECT_TRUE(running.isRunning());
}

TEST_F(SyncServiceTest, StopDropsOpenConnections) {
    LanSyncService& running = startService();
    auto client = std::make_shared<LoopbackClient>(phone->port);
    // The system can complete a connection before the server has accepted it. Without this wait,
    // stop() might run while the server has nothing to drop.
    ASSERT_TRUE(waitUntil([&] { return running.openConnections() == 1; }));
    running.stop();
    EXPECT_TRUE(offLoop([client] { return client->closedByServer(); }));
}

TEST_F(SyncServiceTest, NoUsableAddressLeavesNoServer) {
    ui::NetworkInterfaces::setForTests(std::vector<ui::NetworkInterfaceInfo>{
        {QStringLiteral("lo"), {QStringLiteral("127.0.0.1")}, true, true},
        {QStringLiteral("Ethernet"), {QStringLiteral("169.254.10.20")}, true, false}});
    // Not made with startService, which would build a Phone from the payload that this start never
    // returns.
    LanSyncService lonely(SyncKey::generate(), nullptr, store());
    try {
        lonely.start();
        ADD_FAILURE() << "started without an address";
    } catch (const StateError& error) {
        EXPECT_STREQ(error.what(), "No usable local IPv4 address");
    }
    EXPECT_FALSE(lonely.isRunning());
    // The failed start must not leave a listening socket behind as a child of the service.
    EXPECT_TRUE(lonely.findChildren<QTcpServer*>().isEmpty());
}

TEST_F(SyncServiceTest, IdleAndSlowConnectionsAreCut) {
    LanSyncLimits limits;
    // The idle limit is the shorter one, so the silent client below runs into it first. Both lie
    // well under the 5 seconds that the clients wait.
    limits.idleTimeout = std::chrono::milliseconds(300);
    limits.requestTimeout = std::chrono::milliseconds(800);
    startService(limits);

    EXPECT_TRUE(offLoop([port = phone->port] {
        LoopbackClient silent(port, std::chrono::seconds(5));
        return silent.closedByServer();
    }));

    // One byte every 100 ms never counts as idle, but the request as a whole takes too long.
    const bool slowCut = offLoop([port = phone->port] {
        LoopbackClient slow(port, std::chrono::seconds(5));
        // The header has 153 bytes, so at this pace it would take over 15 seconds. The limit of
        // 800 ms cuts it after about eight.
        const std::string header =
            "POST /sync HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + std::string(100, 'x') +
            "\r\n\r\n";
        for (char byte : header) {
            // A failed send means that the server has already closed the connection, which is the
            // result wanted here.
            if (!slow.send(std::string_view(&byte, 1))) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return slow.closedByServer();
    });
    EXPECT_TRUE(slowCut);
}

TEST_F(SyncServiceTest, AClientThatDoesNotReadItsAnswerIsCut) {
    std::vector<Json> diary;
    // 2000 notes of 3000 characters are 6 MB, and Base64 adds a third, which gives the 8 MB of the
    // answer.
    for (int i = 0; i < 2000; ++i) {
        diary.push_back(diaryRecordAfter(2000, i, std::string(3000, 'n')));
    }
    SleepDiaryStore::mergeMissing(store(), diary);
    LanSyncLimits limits;
    // The limit on a request also covers the time it takes to send the answer.
    limits.requestTimeout = std::chrono::milliseconds(500);
    LanSyncService& running = startService(limits);
    // A tiny receive window: the answer of about 8 MB cannot all leave while nobody reads.
    LoopbackClient reader(phone->port, std::chrono::seconds(5), 4096);
    ASSERT_TRUE(
        reader.send(httpRequest("POST", "/sync", phone->seal(Phone::syncMessage(Json::array())))));
    // The connection has to be seen open first, or the wait for 0 below could succeed before it
    // was ever accepted.
    ASSERT_TRUE(waitUntil([&] { return running.openConnections() == 1; }));
    EXPECT_TRUE(waitUntil([&] { return running.openConnections() == 0; }, 5000));
}

TEST_F(SyncServiceTest, MalformedAndOversizedHeadersAnswer400) {
    startService();
    // Each case breaks a different stage: the request line, a header line, the chunk size, a chunk
    // line without an end, and the size of the header. The last two must be refused by a limit,
    // since more input would never complete them in time.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not HTTP", "HELLO THERE\r\n\r\n"},
        {"bad header line", "POST /sync HTTP/1.1\r\nHost 127.0.0.1\r\n\r\n"},
        {"bad chunk size", "POST /sync HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"},
        {"chunk line that never ends",
         "POST /sync HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n10;" + std::string(300000, 'x')},
        {"header too large",
         "POST /sync HTTP/1.1\r\nX-Padding: " + std::string(20000, 'x') + "\r\n\r\n"},
    };
    for (const auto& [name, request] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(exchange(phone->port, request).status, 400);
    }
}

// When the server is full, the newcomer is not kept waiting: the connection that made the
// least progress (no complete header, oldest first) makes room for it.
TEST_F(SyncServiceTest, AFullServerDropsTheLeastProgressedConnectionForANewcomer) {
    LanSyncLimits limits;
    limits.maxConnections = 2;
    LanSyncService& running = startService(limits);
    LoopbackClient oldest(phone->port, std::chrono::seconds(5));
    // Waiting for each connection in turn fixes which one is older.
    ASSERT_TRUE(waitUntil([&] { return running.openConnections() == 1; }));
    LoopbackClient partial(phone->port, std::chrono::seconds(5));
    // Some bytes but no complete header, so neither connection has got further by that measure and
    // age decides: the silent one goes.
    ASSERT_TRUE(partial.send("POST /sync HTTP/1.1\r\n"));
    ASSERT_TRUE(waitUntil([&] { return running.openConnections() == 2; }));

    EXPECT_EQ(phone->sync(Json::array()).status, 200);
    EXPECT_TRUE(offLoop([&] { return oldest.closedByServer(); }));
    // Only one place was needed, so the second connection must still be open.
    EXPECT_FALSE(partial.closedNow());
}

// Only a few bodies are read at once. A header that announces a body when every place is taken
// replaces the body that arrived least; when every place is answering, it waits its turn.
TEST_F(SyncServiceTest, AStalledBodyMakesRoomForTheNextRequest) {
    LanSyncLimits limits;
    limits.maxBodies = 1;
    LanSyncService& running = startService(limits);
    LoopbackClient stalled(phone->port, std::chrono::seconds(5));
    // The first 500 bytes take in the whole header and only part of the 1000-byte body. The
    // request therefore occupies the single place for bodies and never completes.
    ASSERT_TRUE(stalled.send(httpRequest("POST", "/sync", std::string(1000, 'x')).substr(0, 500)));
    ASSERT_TRUE(waitUntil([&] { return running.bodiesInProgress() == 1; }));

    EXPECT_EQ(phone->sync(Json::array()).status, 200);
    EXPECT_TRUE(offLoop([&] { return stalled.closedByServer(); }));
    // The place may or may not be released by now, so this checks the upper limit only.
    EXPECT_LE(running.bodiesInProgress(), 1);
}

// Random bytes and damaged copies of a valid request: every one ends in 400, 404, a close, or
// (when only a header value was hit) 200, nothing but the request's own days is ever stored,
// and the server still serves afterwards.
TEST_F(SyncServiceTest, GarbageNeverBreaksTheServer) {
    LanSyncLimits limits;
    // Requests that were cut short would otherwise hold each round until the server's default
    // limits end them.
    limits.idleTimeout = std::chrono::milliseconds(100);
    limits.requestTimeout = std::chrono::milliseconds(1000);
    startService(limits);
    const Json records = Json::array({diaryRecord(2024, 5, 1, "a"), diaryRecord(2024, 5, 2, "b")});
    const std::string valid =
        httpRequest("POST", "/sync", phone->seal(Phone::syncMessage(records)));
    const auto statuses = offLoop([port = phone->port, &valid] {
        // A fixed seed gives the same requests on every run, so a failure can be repeated.
        std::mt19937 random(20240501);
        std::vector<int> seen;
        for (int round = 0; round < 150; ++round) {
            std::string request = valid;
            switch (round % 3) {
                case 0:  // noise of any length
                    request.resize(random() % 3000);
                    for (char& byte : request) {
                        byte = static_cast<char>(random());
                    }
                    break;
                case 1:  // a few bytes changed anywhere
                    // The limit is drawn again on every pass. It is at least 1 and at most 4, so
                    // between one and four bytes are overwritten, possibly the same one twice.
                    for (int k = 0; k < 1 + static_cast<int>(random() % 4); ++k) {
                        request[random() % request.size()] = static_cast<char>(random());
                    }
                    break;
                default:  // cut short, or run on into noise
                    request.resize(random() % request.size());
                    // Half of the cut requests get up to 499 zero bytes after the cut.
                    request.append(random() % 2 ? std::string(random() % 500, '\0') : "");
                    break;
            }
            LoopbackClient client(port, std::chrono::seconds(5));
            client.send(request);
            seen.push_back(client.receive().status);
        }
        return seen;
    });
    for (int status : statuses) {
        // 0 stands for a connection that ended without an answer.
        EXPECT_TRUE(status == 0 || status == 200 || status == 400 || status == 404) << status;
    }
    // Damaged bodies fail the check of the envelope, so only the two days of the undamaged message
    // may appear, and either may be missing.
    for (const auto& [key, value] : contents()) {
        EXPECT_TRUE(key == "velmoria_sleep_2024-5-1" || key == "velmoria_sleep_2024-5-2") << key;
    }
    EXPECT_EQ(phone->sync(Json::array()).status, 200);
}

}  // namespace
}  // namespace velmoria::testing
