#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Why the store refused a purchase or its confirmation.
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// The reason's name ("DuplicateTransaction"); ParsePurchaseFailureReason reads it back.
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);
std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view name);

}  // namespace engine
