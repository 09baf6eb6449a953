#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/services/ProductDefinition.h"
#include "engine/services/PurchaseFailureReason.h"
#include "engine/services/StoreConnectOperation.h"
#include "engine/services/StoreEvent.h"
#include "engine/services/StoreOrder.h"
#include "engine/services/StoreProduct.h"

namespace engine {

class Runtime;
class SaveStore;

// The in-app store, with a simulated provider: no real store is reached. Main thread only.
//
// The game connects (an operation it awaits), fetches its product definitions, buys by product
// identifier and confirms each pending order. Every answer comes as an event, delivered at the
// store's frame step (input phase) after the call that asked for it, never inside the call:
//   products fetched / fetch failed, purchase pending / confirmed (the order confirmed, or
//   failed when its confirmation failed) / failed, store disconnected.
//
// The simulated provider knows every product it is asked for, priced kPriceText. What the next
// purchase does is a setting (NextPurchase): pending and then confirmed (the default), pending
// and then a failed confirmation, or failed at once (with the product in the cart when it was
// fetched); each setting serves one purchase, then the default holds again. A
// non-consumable confirmed once is owned: the provider keeps it in the save folder (its own
// file, in the "store" folder beside the game's saves), and buying it again fails with
// DuplicateTransaction, in this run and in later ones, as a real store does.
class StoreService : public System {
public:
    static constexpr FrameSlot kSlots[] = {{FramePhase::Input, 70}};
    static constexpr const char* kPriceText = "Rp 15.000";
    static constexpr const char* kFolderName = "store";
    static constexpr const char* kOwnedKey = "OwnedProducts";

    struct FetchFailure {
        std::vector<ProductDefinition> failedProducts;
        std::string reason;
    };
    struct DisconnectDescription {
        std::string message;
    };
    // What the simulated store does with the next purchase.
    struct NextPurchase {
        enum class Kind { Pending, ConfirmFails, Fails };
        Kind kind = Kind::Pending;
        PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    };

    // Keeps what was bought in the runtime's save folder.
    explicit StoreService(Runtime& runtime);
    // Keeps what was bought in `folder` and steps only when told (tests).
    explicit StoreService(std::filesystem::path folder);
    ~StoreService() override;
    StoreService(const StoreService&) = delete;
    StoreService& operator=(const StoreService&) = delete;

    std::span<const FrameSlot> Slots() const override { return runtime_ ? kSlots : std::span<const FrameSlot>{}; }
    void Run(FramePhase) override { Tick(); }

    // ---- the game's calls ----
    StoreConnectOperation Connect();
    bool IsConnected() const { return connected_; }
    void FetchProducts(std::vector<ProductDefinition> definitions);
    void PurchaseProduct(const std::string& productId);
    void ConfirmPurchase(const StoreOrder& pendingOrder);

    StoreEvent<std::vector<StoreProduct>> OnProductsFetched;
    StoreEvent<FetchFailure> OnProductsFetchFailed;
    StoreEvent<StoreOrder> OnPurchasePending;
    StoreEvent<StoreOrder> OnPurchaseConfirmed;
    StoreEvent<StoreOrder> OnPurchaseFailed;
    StoreEvent<DisconnectDescription> OnStoreDisconnected;

    // ---- the simulation ----
    void SetConnectSucceeds(bool succeeds) { connectSucceeds_ = succeeds; }
    void SetProductsAvailable(bool available) { productsAvailable_ = available; }
    bool productsAvailable() const { return productsAvailable_; }
    void SetNextPurchase(NextPurchase next) { next_ = next; }
    // Drops the connection; the disconnection event follows at the next step.
    void Disconnect(std::string message);
    bool Owns(const std::string& productId) const;
    // The owned products' identifiers, sorted.
    std::vector<std::string> OwnedProducts() const;

    // Delivers what is due: the connection's end, fetches, purchases, confirmations.
    void Tick();

private:
    struct Job {
        enum class Kind { Connect, Fetch, Purchase, Confirm, Disconnect } kind;
        std::shared_ptr<StoreConnectOperation::State> connection;
        std::vector<ProductDefinition> definitions;
        std::string text;  // product id, or the disconnection message
        StoreOrder order;
    };
    struct PendingOrder {
        StoreOrder order;
        NextPurchase::Kind kind;
        PurchaseFailureReason reason;
    };

    void RunJob(Job& job);
    void RunPurchase(const std::string& productId);
    void RunConfirm(const StoreOrder& order);
    StoreOrder Failed(std::uint64_t id, const std::string& productId, PurchaseFailureReason reason, std::string details) const;
    const StoreProduct* Known(const std::string& productId) const;
    void LoadOwned();

    Runtime* runtime_ = nullptr;
    std::unique_ptr<SaveStore> file_;  // kOwnedKey: the owned products' identifiers, one a line
    std::vector<std::string> owned_;    // sorted
    bool connected_ = false;
    bool connectSucceeds_ = true;
    bool productsAvailable_ = true;
    NextPurchase next_;
    std::vector<StoreProduct> catalogue_;   // the products fetched so far
    std::vector<PendingOrder> pending_;      // orders waiting for their confirmation
    std::deque<Job> jobs_;
    std::uint64_t nextTransaction_ = 1;
};

}  // namespace engine
