#pragma once

#include <string>
#include <vector>

#include "core/errors.h"

namespace velmoria {

// One IPv4 address of a network interface, as the platform lists it.
struct InterfaceAddress {
    std::string interfaceName;  // as listed, e.g. "Wi-Fi" or "vEthernet (WSL)"
    std::string address;        // dotted decimal
    bool loopback = false;      // the platform's loopback flag for the interface
};

// The address the phone is told to connect to: the best-scoring candidate, the first listed
// among equals. Loopback, 127.x and 169.254.x addresses never qualify; StateError
// "No usable local IPv4 address" when nothing else is left.
std::string chooseAdvertisedAddress(const std::vector<InterfaceAddress>& addresses);

// Higher is more likely to be the network the phone shares: named Wi-Fi/Ethernet +4,
// private range +2, virtual/VPN/WSL adapter -8. `interfaceName` is compared in lower case.
int addressPriority(const std::string& interfaceName, const std::string& address);

}  // namespace velmoria
