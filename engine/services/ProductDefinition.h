#pragma once

#include <string>

namespace engine {

// How a store product is sold: used up when bought, owned for good, or renewed.
enum class ProductType { Consumable, NonConsumable, Subscription };

// A product as the game asks the store for it: its store identifier and its type.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::NonConsumable;
};

}  // namespace engine
