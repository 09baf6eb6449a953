// An input action asset.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/InputActionAsset.h"

// The view borrows the fuzzer's buffer, which has no terminating zero; only `size` bounds the
// text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::InputActionAsset::Parse("Fuzz", std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    return 0;
}
