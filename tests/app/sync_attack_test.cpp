// A device on the network without the key holds connections open to keep the phone out. With
// the server's real limits, a genuine sync (one burst of a valid request on a new connection)
// must still be answered within 2 s at least 9 times in 10, and once the attack ends the
// server must give back its connections, descriptors and memory. Loopback only; each attack
// lasts a few seconds.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "app/sync/lan_sync_service.h"
#include "core/storage/sleep_diary_store.h"
#include "process_stats.h"
#include "sync_phone.h"
#include "test_app.h"

namespace velmoria::testing {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

// One attacking connection: what it sends on connecting, then one byte of `drip` at each
// `interval` (none when `drip` is empty). A connection the server closes is opened again at
// once, as a determined attacker would.
struct AttackPlan {
    const char* name;
    int connections;
    std::string opening;
    std::string drip;
    std::chrono::milliseconds interval;
};

// The attack's name in test listings, rather than its bytes.
void PrintTo(const AttackPlan& plan, std::ostream* out) {
    *out << plan.name;
}

class Attacker {
  public:
    Attacker(quint16 port, AttackPlan plan) : port(port), plan(std::move(plan)) {
        thread = std::thread([this] { run(); });
    }
    ~Attacker() {
        stopping = true;
        thread.join();
    }
    int reconnections() const { return reopened; }
    int established() const { return open; }

  private:
    struct Held {
        std::unique_ptr<LoopbackClient> client;
        std::size_t dripped = 0;
        Steady::time_point next;
    };

    void connect(Held& held) {
        held.client = std::make_unique<LoopbackClient>(port, 1s);
        held.client->send(plan.opening);
        held.dripped = 0;
        held.next = Steady::now() + plan.interval;
    }

    void run() {
        std::vector<Held> held(static_cast<std::size_t>(plan.connections));
        for (Held& one : held) {
            connect(one);
            ++open;
        }
        while (!stopping) {
            for (Held& one : held) {
                if (one.client->closedNow()) {
                    connect(one);
                    ++reopened;
                } else if (!plan.drip.empty() && Steady::now() >= one.next) {
                    one.client->send(
                        std::string_view(&plan.drip[one.dripped++ % plan.drip.size()], 1));
                    one.next = Steady::now() + plan.interval;
                }
            }
            std::this_thread::sleep_for(20ms);
        }
    }

    quint16 port;
    AttackPlan plan;
    std::atomic<bool> stopping{false};
    std::atomic<int> reopened{0};
    std::atomic<int> open{0};
    std::thread thread;
};

class SyncAttackTest : public AppTest, public ::testing::WithParamInterface<AttackPlan> {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ui::NetworkInterfaces::setForTests(std::vector<ui::NetworkInterfaceInfo>{
            {QStringLiteral("Wi-Fi"), {QStringLiteral("192.168.1.20")}, true, false}});
        std::vector<Json> diary;
        for (int i = 0; i < 200; ++i) {
            diary.push_back(diaryRecordAfter(2023, i, "night " + std::to_string(i)));
        }
        SleepDiaryStore::mergeMissing(store(), diary);
    }
};

// Phone syncs, each on a new connection, while the attack goes on.
constexpr int syncs = 10;
constexpr auto spacing = 400ms;
constexpr auto answerBudget = 2s;

TEST_P(SyncAttackTest, TheGenuinePhoneIsAnsweredWithinTwoSeconds) {
    const AttackPlan& plan = GetParam();
    LanSyncService service(
        SyncKey::generate(), [](const SleepSyncResult&) {}, store());
    const Phone phone(service.start());
    // One sync first, so that whatever the server opens once (and keeps) is counted before.
    ASSERT_EQ(phone.sync(Json::array()).status, 200);
    ASSERT_TRUE(waitUntil([&] { return service.openConnections() == 0; }, 10000));
    processEvents(100);
    const int descriptorsBefore = openDescriptors();
    const long memoryBefore = residentKiB();

    std::vector<std::chrono::milliseconds> latencies;
    int answered = 0;
    int reconnections = 0;
    {
        Attacker attacker(phone.port, plan);
        ASSERT_TRUE(waitUntil([&] { return attacker.established() == plan.connections; }, 20000));
        processEvents(1000);  // the attack settles in
        const std::string request =
            httpRequest("POST", "/sync", phone.seal(Phone::syncMessage(Json::array())));
        for (int i = 0; i < syncs; ++i) {
            const auto [status, took] = offLoop([&] {
                const auto start = Steady::now();
                LoopbackClient client(phone.port, 10s);
                client.send(request);
                const int answer = client.receive().status;
                return std::pair{answer, std::chrono::duration_cast<std::chrono::milliseconds>(
                                             Steady::now() - start)};
            });
            latencies.push_back(took);
            answered += status == 200 && took < answerBudget ? 1 : 0;
            processEvents(static_cast<int>(spacing.count()));
        }
        reconnections = attacker.reconnections();
    }
    EXPECT_GE(answered, syncs - 1);

    // The attack is over: everything it held is given back (connections the system had
    // queued when the attackers left are still taken and closed, so this takes a moment).
    EXPECT_TRUE(waitUntil(
        [&] { return service.openConnections() == 0 && openDescriptors() == descriptorsBefore; },
        40000))
        << service.openConnections() << " connections and " << openDescriptors()
        << " descriptors open, " << descriptorsBefore << " before the attack";
    const long memoryAfter = residentKiB();
    if (kResidentMemoryIsComparable) {
        EXPECT_LT(memoryAfter - memoryBefore, 16 * 1024) << "KiB";
    }

    std::sort(latencies.begin(), latencies.end());
    std::printf(
        "[ attack   ] %s: %d of %d syncs answered within 2 s, median %lld ms, slowest %lld ms; "
        "%d attacking connections reopened; resident memory %+ld KiB afterwards\n",
        plan.name, answered, syncs, static_cast<long long>(latencies[syncs / 2].count()),
        static_cast<long long>(latencies.back().count()), reconnections,
        memoryAfter - memoryBefore);
}

const std::string header =
    "POST /sync HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
    "application/json\r\nContent-Length: 100\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    Attacks, SyncAttackTest,
    ::testing::Values(
        // Slowloris: a header that grows by one byte every 4 s and never ends.
        AttackPlan{"slowloris", 40, "P", header.substr(1), 4000ms},
        // Connections that are opened and never send anything.
        AttackPlan{"idle", 200, "", "", 0ms},
        // Headers that announce 8 MiB of body, which never comes.
        AttackPlan{"stalled body", 20,
                   "POST /sync HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 8388608\r\n\r\n", "",
                   0ms}),
    [](const ::testing::TestParamInfo<AttackPlan>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
}  // namespace velmoria::testing
