/*
 * Derives a USB camera's identifier from where it is plugged in and what it is. usbLocation packs
 * the bus and ports into 32 bits, or hashes paths that do not fit, and usbCameraId puts that value
 * above the vendor and product numbers.
 */
#include "host/camera/core/camera_identity.h"

#include <cstdio>
#include <sstream>
#include <vector>

namespace tarvona::host {
namespace {

std::uint32_t hashedLocation(std::int64_t busNumber, const std::string& portPath) {
    std::uint32_t hash = 2166136261u;  // FNV-1a over "bus-ports"
    for (const char c : std::to_string(busNumber) + "-" + portPath) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // A hash of 0 becomes 1; the packed form has a bus of at least 1 in its top byte, so neither
    // way yields 0.
    return hash == 0 ? 1 : hash;
}

std::optional<std::vector<int>> portNumbers(const std::string& portPath) {
    std::vector<int> ports;
    std::stringstream stream(portPath);
    std::string part;
    while (std::getline(stream, part, '.')) {
        // Three digits at most keep stoi from overflowing; a value such as 999 passes here and is
        // refused by the port limit in usbLocation.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        ports.push_back(std::stoi(part));
    }
    if (ports.empty()) return std::nullopt;
    return ports;
}

}  // namespace

std::uint32_t usbLocation(std::int64_t busNumber, const std::string& portPath) {
    const auto ports = portNumbers(portPath);
    if (busNumber < 1 || busNumber > 255 || !ports || ports->size() > 6) return hashedLocation(busNumber, portPath);
    // Six digits fit below the bus byte, at shifts 20 down to 0. Bus 1 with "1.4.2" gives
    // 0x01142000.
    std::uint32_t location = static_cast<std::uint32_t>(busNumber) << 24;
    int shift = 20;
    for (const int port : *ports) {
        // Port 0 must not be packed, because a zero digit means no port at that level: "1" and
        // "1.0" would coincide.
        if (port < 1 || port > 15) return hashedLocation(busNumber, portPath);
        location |= static_cast<std::uint32_t>(port) << shift;
        shift -= 4;
    }
    return location;
}

std::string usbCameraId(std::uint32_t location, std::uint16_t vendor, std::uint16_t product) {
    const std::uint64_t value = (std::uint64_t{location} << 32) | (std::uint64_t{vendor} << 16) | product;
    // The longest text is "0x", 16 digits and the terminator, 19 bytes.
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace tarvona::host
