#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/PurchaseFailureReason.h"
#include "engine/services/StoreProduct.h"

namespace engine {

// One purchase as the store reports it: waiting for the game's confirmation (pending), done
// (confirmed), or refused (failed, with a reason and the store's details text). Its cart holds
// what was bought; an item may come without its product when the store does not know it.
struct StoreOrder {
    enum class State { Pending, Confirmed, Failed };
    struct CartItem {
        std::optional<StoreProduct> product;
    };

    std::uint64_t transactionId = 0;
    State state = State::Pending;
    std::vector<CartItem> cart;
    PurchaseFailureReason failureReason = PurchaseFailureReason::Unknown;
    std::string details;
};

}  // namespace engine
