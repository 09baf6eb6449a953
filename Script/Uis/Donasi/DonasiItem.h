#pragma once

#include <string>

namespace Script::Uis::Donasi {

// One supporter of the list's answer; every value is sent as text.
struct DonasiItem {
    std::string name;
    std::string message;
    std::string amount;
    std::string created_at;
};

}  // namespace Script::Uis::Donasi
