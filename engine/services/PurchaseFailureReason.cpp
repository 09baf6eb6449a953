/*
 * Turns a purchase failure reason into its name and back. The switch holds the spelling of each
 * name, and parsing compares against it, so the two directions cannot drift apart.
 */
#include "engine/services/PurchaseFailureReason.h"

#include <array>

namespace engine {

namespace {

// A reason left out here still prints its name but no longer parses, so a new enumerator needs an
// entry here and a case in the switch.
constexpr std::array kReasons = {
    PurchaseFailureReason::PurchasingUnavailable, PurchaseFailureReason::ExistingPurchasePending,
    PurchaseFailureReason::ProductUnavailable,    PurchaseFailureReason::SignatureInvalid,
    PurchaseFailureReason::UserCancelled,         PurchaseFailureReason::PaymentDeclined,
    PurchaseFailureReason::DuplicateTransaction,  PurchaseFailureReason::Unknown,
};

}  // namespace

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view name) {
    // The match is exact and case-sensitive: "Unknown" gives a reason, "unknown" gives none.
    for (PurchaseFailureReason reason : kReasons)
        if (name == PurchaseFailureReasonName(reason)) return reason;
    return std::nullopt;
}

}  // namespace engine
