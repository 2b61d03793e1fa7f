/*
 * Scores the machine's IPv4 addresses and picks the one to advertise. chooseAdvertisedAddress
 * first drops addresses that cannot be used, then ranks the rest with addressPriority, which works
 * only on the name and the text of the address.
 */
#include "core/sync/lan_sync_addresses.h"

#include <algorithm>
#include <initializer_list>
#include <regex>
#include <string_view>

namespace velmoria {

namespace {

// Changes A to Z only and leaves other bytes alone, so UTF-8 adapter names stay intact whatever
// the locale.
std::string asciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

bool containsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(), [&](std::string_view part) {
        return text.find(part) != std::string_view::npos;
    });
}

bool isPrivateAddress(const std::string& address) {
    // Covers 172.16. to 172.31.; the closing dot keeps 172.160.x.x out.
    static const std::regex range172(R"(^172\.(1[6-9]|2[0-9]|3[01])\.)");
    return address.starts_with("192.168.") || address.starts_with("10.") ||
           std::regex_search(address, range172);
}

}  // namespace

int addressPriority(const std::string& interfaceName, const std::string& address) {
    const std::string name = asciiLower(interfaceName);
    int priority = 0;
    if (containsAny(name, {"wi-fi", "wifi", "wlan", "ethernet"})) {
        priority += 4;
    }
    if (isPrivateAddress(address)) {
        priority += 2;
    }
    if (containsAny(name, {"virtual", "vethernet", "vpn", "wsl"})) {
        priority -= 8;
    }
    return priority;
}

std::string chooseAdvertisedAddress(const std::vector<InterfaceAddress>& addresses) {
    // The null pointer marks "none yet", so a lone candidate with a negative score is still
    // chosen.
    const InterfaceAddress* best = nullptr;
    int bestPriority = 0;
    for (const auto& candidate : addresses) {
        if (candidate.loopback || candidate.address.starts_with("127.") ||
            candidate.address.starts_with("169.254.")) {
            continue;
        }
        const int priority = addressPriority(candidate.interfaceName, candidate.address);
        // Strictly greater keeps the first listed of equal candidates.
        if (best == nullptr || priority > bestPriority) {
            best = &candidate;
            bestPriority = priority;
        }
    }
    if (best == nullptr) {
        throw StateError("No usable local IPv4 address");
    }
    return best->address;
}

}  // namespace velmoria
