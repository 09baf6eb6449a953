// Fuzz target: the supporters list's answer, as the web endpoint might send it. Any body must
// either read as an answer within the caps or as nothing; never crash, hang or grow without
// bound.
//
// Built with clang and -fsanitize=fuzzer,address,undefined from this file together with
// Script/Uis/Donasi/DonasiResponse.cpp and engine/net/JsonReader.cpp (nlohmann-json only).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Script/Uis/Donasi/DonasiResponse.h"

using Script::Uis::Donasi::DonasiResponse;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto response = DonasiResponse::FromJson(text);
    if (!response || !response->items) return 0;
    if (response->items->size() > DonasiResponse::kMaxItems) std::abort();
    for (const auto& item : *response->items) {
        if (item.name.size() > DonasiResponse::kMaxNameBytes || item.amount.size() > DonasiResponse::kMaxAmountBytes ||
            item.message.size() > DonasiResponse::kMaxMessageBytes ||
            item.created_at.size() > DonasiResponse::kMaxCreatedAtBytes)
            std::abort();
    }
    return 0;
}
