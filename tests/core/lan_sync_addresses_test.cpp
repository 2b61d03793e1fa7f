/*
 * Checks how the address to advertise on a local network is picked from a list of interfaces. One
 * test fixes the score of single name and address pairs, the next fixes the choice made from whole
 * listings, and the last fixes the error when nothing qualifies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sync/lan_sync_addresses.h"

namespace velmoria {
namespace {

TEST(LanSyncAddresses, PriorityAddsNameAndRangeScores) {
    struct Case {
        const char* name;
        const char* address;
        int priority;
    };
    const std::vector<Case> cases = {
        {"Wi-Fi", "192.168.1.20", 6},
        {"Ethernet", "10.0.0.5", 6},
        {"wlan0", "172.16.0.1", 6},
        {"WiFi 2", "172.31.255.1", 6},
        {"eth0", "192.168.1.20", 2},
        {"Wi-Fi", "172.32.0.1", 4},
        {"Wi-Fi", "172.15.0.1", 4},
        {"en0", "100.64.0.1", 0},
        {"vEthernet (WSL)", "172.20.0.1", -2},
        {"vEthernet (Default Switch)", "192.168.0.1", -2},
        {"ProtonVPN", "10.2.0.2", -6},
        {"VirtualBox Host-Only", "192.168.56.1", -6},
        {"wsl", "8.8.8.8", -8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(addressPriority(c.name, c.address), c.priority) << c.name << " " << c.address;
    }
}

TEST(LanSyncAddresses, ChoosesBestCandidateFirstListedAmongEquals) {
    struct Case {
        const char* name;
        std::vector<InterfaceAddress> listing;
        const char* advertised;
    };
    const std::vector<Case> cases = {
        {"wi-fi beats wsl",
         {{"vEthernet (WSL)", "172.20.0.1"}, {"Wi-Fi", "192.168.1.20"}},
         "192.168.1.20"},
        {"equal priorities keep listing order",
         {{"Ethernet", "192.168.1.30"}, {"Wi-Fi", "192.168.1.20"}},
         "192.168.1.30"},
        {"vpn loses to a plain adapter",
         {{"NordVPN", "10.5.0.2"}, {"eth0", "203.0.113.7"}},
         "203.0.113.7"},
        {"a negative score still qualifies",
         {{"lo", "127.0.0.1", true}, {"vEthernet (WSL)", "172.20.0.1"}},
         "172.20.0.1"},
        {"loopback flag skips any address",
         {{"Loopback Pseudo-Interface", "10.0.0.1", true}, {"en0", "100.64.0.1"}},
         "100.64.0.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseAdvertisedAddress(c.listing), c.advertised) << c.name;
    }
}

TEST(LanSyncAddresses, NoUsableAddressFails) {
    const std::vector<std::vector<InterfaceAddress>> listings = {
        {},
        {{"lo", "127.0.0.1", true}},
        {{"Wi-Fi", "169.254.10.20"}, {"Ethernet", "127.0.1.1"}, {"lo", "192.168.1.1", true}},
    };
    for (const auto& listing : listings) {
        try {
            chooseAdvertisedAddress(listing);
            ADD_FAILURE() << "an address was chosen";
        } catch (const StateError& error) {
            EXPECT_STREQ(error.what(), "No usable local IPv4 address");
        }
    }
}

}  // namespace
}  // namespace velmoria
