#pragma once

namespace tarvona {

// The maker's contact details, shown under the report's heading and in the
// panel's contact card.
struct MakerContact {
    const char* company;
    const char* web;
    const char* email;
    const char* telephone;
};

inline constexpr MakerContact makerContact{"Tarvona Systems sp. z o.o.", "www.tarvona-system.example",
                                           "kontakt@tarvona-system.example", "+48 22 000 00 00"};

}  // namespace tarvona
