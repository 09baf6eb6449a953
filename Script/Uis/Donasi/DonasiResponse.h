#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "Script/Uis/Donasi/DonasiItem.h"

namespace Script::Uis::Donasi {

// The supporters list's answer: {"ok": bool, "items": [{"name", "message", "amount",
// "created_at"}, ...]}. Keys match by their exact names; others are ignored.
//
// The answer comes from outside, so what is kept of it is bounded: at most kMaxItems items,
// and each text cut to its limit (at a character boundary). A value of the wrong JSON type
// reads as missing.
struct DonasiResponse {
    static constexpr std::size_t kMaxItems = 100;
    static constexpr std::size_t kMaxNameBytes = 64;
    static constexpr std::size_t kMaxAmountBytes = 32;
    static constexpr std::size_t kMaxMessageBytes = 280;
    static constexpr std::size_t kMaxCreatedAtBytes = 40;

    bool ok = false;
    // Missing when the answer has no `items` array.
    std::optional<std::vector<DonasiItem>> items;

    // Nothing when the text is not JSON or not a JSON object.
    static std::optional<DonasiResponse> FromJson(std::string_view text);
};

}  // namespace Script::Uis::Donasi
