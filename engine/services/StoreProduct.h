#pragma once

#include <string>

#include "engine/services/ProductDefinition.h"

namespace engine {

// A product as the store knows it: its definition, whether it can be bought now, and what the
// store shows for it (the price in the player's currency, as text).
struct StoreProduct {
    ProductDefinition definition;
    bool availableToPurchase = false;
    std::string localizedPriceString;
};

}  // namespace engine
