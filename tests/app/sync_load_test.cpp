// Many phones at once on loopback: fifty clients send valid and invalid requests together. The
// server must answer every one, read no more bodies at a time than its cap, stay small
// in memory, and the store must end up holding exactly what the valid requests brought.
#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <latch>

#include "app/sync/lan_sync_service.h"
#include "core/storage/sleep_diary_store.h"
#include "process_stats.h"
#include "sync_phone.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

// Prepares one request and its expected status per client, then lets all the clients connect on
// their own threads and send together. Meanwhile the test's thread turns the event loop that
// serves them and samples connections, bodies and memory. Afterwards it compares each status, the
// whole store and the number of acknowledgements with the plan. The service must be started before
// the requests are built, because its payload supplies the key and port.
constexpr int clients = 50;
constexpr int recordsPerClient = 40;

// Gives each client its own block of days, so no two clients write the same one. Client 3, for
// example, gets offsets 120 to 159, which from 2020 are 30 April to 8 June. The last offset, 1999,
// falls in June 2025, well before the refused records that start in 2030.
Json recordsOf(int client, int firstYear) {
    Json records = Json::array();
    for (int k = 0; k < recordsPerClient; ++k) {
        records.push_back(diaryRecordAfter(firstYear, client * recordsPerClient + k,
                                           "client " + std::to_string(client)));
    }
    return records;
}

struct Planned {
    std::string request;
    int status;
};

// Half of the clients send valid syncs (records from 2020 on), a tenth valid acknowledgements,
// and the rest four kinds of refusal, two of which carry records (from 2030 on).
Planned plan(const Phone& phone, int client) {
    const Json valid = recordsOf(client, 2020);
    const Json refused = recordsOf(client, 2030);
    // With 50 clients this makes 25 valid syncs, 5 acknowledgements and 5 of each refusal.
    switch (client % 10) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
            return {httpRequest("POST", "/sync", phone.seal(Phone::syncMessage(valid))), 200};
        case 5:
            return {httpRequest("POST", "/ack", phone.seal(Phone::ackMessage(1, 2, 0, 0))), 200};
        case 6: {
            Phone stranger = phone;
            // The right length for AES-256 but not the service's key, so the envelope is well
            // formed and yet does not open.
            stranger.key = std::string(32, static_cast<char>(client));
            return {httpRequest("POST", "/sync", stranger.seal(Phone::syncMessage(refused))), 400};
        }
        case 7: {
            // Sealed with the right key, so the repeated day is what gets it refused, and the
            // other 39 days must not be stored either.
            Json duplicated = refused;
            duplicated.push_back(refused[0]);
            return {httpRequest("POST", "/sync", phone.seal(Phone::syncMessage(duplicated))), 400};
        }
        case 8:
            // Announces nine million bytes and sends none, so the answer has to come from the
            // header alone.
            return {"POST /sync HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 9000000\r\n\r\n",
                    400};
        default:
            return {httpRequest("GET", "/sync", phone.seal(Phone::syncMessage(refused))), 404};
    }
}

class SyncLoadTest : public AppTest {};

TEST_F(SyncLoadTest, FiftyClientsAtOnceAreAllAnsweredAndOnlyValidDataIsKept) {
    ui::NetworkInterfaces::setForTests(std::vector<ui::NetworkInterfaceInfo>{
        {QStringLiteral("Wi-Fi"), {QStringLiteral("192.168.1.20")}, true, false}});
    const LanSyncLimits limits;
    // Declared before the service because its callback holds a reference to this counter.
    int acknowledgements = 0;
    LanSyncService service(
        SyncKey::generate(), [&](const SleepSyncResult&) { ++acknowledgements; }, store(), limits);
    const Phone phone(service.start());

    std::vector<Planned> plans;
    std::map<std::string, std::string> expectedValues;
    int expectedAcks = 0;
    for (int client = 0; client < clients; ++client) {
        plans.push_back(plan(phone, client));
        if (client % 10 < 5) {
            for (const Json& record : recordsOf(client, 2020)) {
                // The store must hold exactly this text under this key; the 25 valid clients add
                // up to 1,000 entries.
                expectedValues[SleepDiaryStore::keyForRecord(record)] = record.dump();
            }
        }
        expectedAcks += client % 10 == 5 ? 1 : 0;
    }

    // Taken after the requests are built, so their own memory is not counted as growth.
    const long memoryBefore = residentKiB();
    long memoryPeak = memoryBefore;
    int connectionsPeak = 0;
    int bodiesPeak = 0;
    // Each thread arrives once its connection attempt is over, and none sends until all 50 have. A
    // failed connection still arrives, so it cannot block the others; it shows up later as status
    // 0.
    std::latch together(clients);
    // Declared after `plans` and `together`, which the threads use by reference: these futures are
    // destroyed first, and that waits for the threads to end.
    std::vector<std::future<HttpReply>> replies;
    QElapsedTimer clock;
    clock.start();
    for (const Planned& planned : plans) {
        // A thread of its own for each client is essential, because the latch opens only when all
        // of them are running.
        replies.push_back(std::async(std::launch::async, [&together, &planned, port = phone.port] {
            LoopbackClient client(port);
            together.arrive_and_wait();
            client.send(planned.request);
            return client.receive();
        }));
    }
    // Polls without taking the results, since get() may be called only once on each future.
    auto allDone = [&] {
        for (auto& reply : replies) {
            if (reply.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
                return false;
            }
        }
        return true;
    };
    // The server runs on this thread's event loop, so blocking on the futures here would leave the
    // clients unanswered.
    while (!allDone() && clock.elapsed() < 60000) {
        processEvents();
        connectionsPeak = std::max(connectionsPeak, service.openConnections());
        bodiesPeak = std::max(bodiesPeak, service.bodiesInProgress());
        memoryPeak = std::max(memoryPeak, residentKiB());
    }
    const qint64 elapsed = clock.elapsed();
    ASSERT_TRUE(allDone()) << "clients still waiting after " << elapsed << " ms";
    // Each acknowledgement reaches the callback on the turn after its answer.
    waitUntil([&] { return acknowledgements >= expectedAcks; });
    // One more turn, so that a surplus acknowledgement would also be counted and fail the equality
    // below.
    processEvents();

    for (int client = 0; client < clients; ++client) {
        SCOPED_TRACE(client);
        EXPECT_EQ(replies[client].get().status, plans[client].status);
    }
    std::map<std::string, std::string> stored;
    for (const std::string& key : store().keys()) {
        stored[key] = *store().read(key);
    }
    // Compares the whole store, so a leftover refused record fails the test just as a missing
    // valid one does.
    EXPECT_EQ(stored, expectedValues);
    EXPECT_EQ(acknowledgements, expectedAcks);
    EXPECT_LE(connectionsPeak, limits.maxConnections);
    EXPECT_LE(bodiesPeak, limits.maxBodies);
    if (kResidentMemoryIsComparable) {
        EXPECT_LT(memoryPeak - memoryBefore, 200 * 1024) << "KiB";
    }
    std::printf(
        "[ load     ] %d clients in %lld ms, at most %d connections open and %d bodies read at "
        "once, resident memory +%ld KiB at the peak\n",
        clients, static_cast<long long>(elapsed), connectionsPeak, bodiesPeak,
        memoryPeak - memoryBefore);
}

}  // namespace
}  // namespace velmoria::testing
