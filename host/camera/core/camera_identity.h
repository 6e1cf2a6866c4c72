#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarvona::host {

// The 32-bit location of a USB device from its bus number and port path ("2" or
// "1.4.2", as sysfs names it): the bus in the top byte and one hexadecimal digit
// per port below it, so the same port always gives the same value. A bus above
// 255, a port above 15 or more than six levels fall back to a hash of the whole
// path. Never 0.
std::uint32_t usbLocation(std::int64_t busNumber, const std::string& portPath);

// A USB camera's identifier: "0x" and the lower-case hexadecimal digits of the
// 64-bit number location << 32 | vendor << 16 | product.
std::string usbCameraId(std::uint32_t location, std::uint16_t vendor, std::uint16_t product);

}  // namespace tarvona::host
