/*
 * Simulates an in-app store by queueing each request as a job and answering it later from Tick.
 * RunJob carries a job out and reports through an event or, for a connection, through state shared
 * with the caller. A purchase needs a connection and a product that an earlier fetch put in the
 * catalogue; it becomes a pending order, which a confirmation finds by transaction number.
 * Confirmed products that are not consumable join a sorted owned list, saved as text and read back
 * on construction.
 */
#include "engine/services/StoreService.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"
#include "engine/core/platform/SaveStore.h"

namespace engine {

namespace {

std::filesystem::path FolderFor(const Runtime& runtime) {
    const std::string& dir = runtime.options().saveDirectory;
    return (dir.empty() ? SaveStore::DefaultDirectory() : std::filesystem::path(dir)) / StoreService::kFolderName;
}

// Handlers come from game code; whatever they throw stays on this side.
template <class Handler, class Arg>
void Call(const Handler& handler, const Arg& arg, const char* what) {
    // Catching around each handler singly lets the handlers after a throwing one still run.
    try {
        handler(arg);
    } catch (const std::exception& e) {
        Log::Error(std::string("[Store] ") + what + " handler failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("[Store] ") + what + " handler failed");
    }
}

template <class Arg>
void Raise(const StoreEvent<Arg>& event, const Arg& arg, const char* what) {
    event.Deliver(arg, [what](const auto& handler, const Arg& a) { Call(handler, a, what); });
}

}  // namespace

StoreService::StoreService(Runtime& runtime) : runtime_(&runtime), file_(std::make_unique<SaveStore>(FolderFor(runtime))) {
    LoadOwned();
}

// runtime_ stays null here, so Slots() returns an empty span and the store asks for no frame
// phase.
StoreService::StoreService(std::filesystem::path folder) : file_(std::make_unique<SaveStore>(std::move(folder))) {
    LoadOwned();
}

// Reads one identifier a line, skips blank lines and accepts a last line without its newline:
// "b\na\n\nb" ends as a, b.
void StoreService::LoadOwned() {
    const std::string text = file_->GetString(kOwnedKey, "");
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) owned_.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Owns() does a binary search, which needs this order whatever order the saved text had.
    std::sort(owned_.begin(), owned_.end());
    owned_.erase(std::unique(owned_.begin(), owned_.end()), owned_.end());
}

// Defined here because the header only forward-declares SaveStore, and the unique_ptr needs the
// complete type to delete it.
StoreService::~StoreService() = default;

StoreConnectOperation StoreService::Connect() {
    // The queued job and the returned operation share this state, so the job can still finish
    // after the caller has dropped the operation.
    auto state = std::make_shared<StoreConnectOperation::State>();
    Job job{Job::Kind::Connect, state, {}, {}, {}};
    jobs_.push_back(std::move(job));
    return StoreConnectOperation(state);
}

void StoreService::FetchProducts(std::vector<ProductDefinition> definitions) {
    jobs_.push_back(Job{Job::Kind::Fetch, nullptr, std::move(definitions), {}, {}});
}

void StoreService::PurchaseProduct(const std::string& productId) {
    jobs_.push_back(Job{Job::Kind::Purchase, nullptr, {}, productId, {}});
}

void StoreService::ConfirmPurchase(const StoreOrder& pendingOrder) {
    jobs_.push_back(Job{Job::Kind::Confirm, nullptr, {}, {}, pendingOrder});
}

void StoreService::Disconnect(std::string message) {
    // The connected flag changes when this job runs, so requests queued ahead of it still see the
    // connection as it was.
    jobs_.push_back(Job{Job::Kind::Disconnect, nullptr, {}, std::move(message), {}});
}

bool StoreService::Owns(const std::string& productId) const {
    return std::binary_search(owned_.begin(), owned_.end(), productId);
}

std::vector<std::string> StoreService::OwnedProducts() const { return owned_; }

void StoreService::Tick() {
    // Only what was asked before this step runs now; what the handlers ask waits for the next.
    std::size_t due = jobs_.size();
    // With two jobs queued, a third added by a handler stays for the next step. The test for an
    // empty queue matters when a handler calls Tick() itself and drains the jobs counted here.
    while (due-- > 0 && !jobs_.empty()) {
        // The job leaves the queue before it runs, so a nested Tick() cannot run it a second time.
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        RunJob(job);
    }
}

void StoreService::RunJob(Job& job) {
    switch (job.kind) {
        case Job::Kind::Connect:
            if (connectSucceeds_) {
                connected_ = true;
            } else {
                // The non-empty text is what makes succeeded() false. connected_ is left alone, so
                // a failed attempt does not end an earlier connection.
                job.connection->error = "Could not connect to the store (simulated failure)";
            }
            job.connection->done = true;
            return;
        case Job::Kind::Fetch: {
            if (!connected_) {
                Raise(OnProductsFetchFailed, FetchFailure{job.definitions, "The store is not connected"}, "Products fetch failed");
                return;
            }
            std::vector<StoreProduct> products;
            for (const ProductDefinition& definition : job.definitions) {
                // Availability is fixed at the fetch; a later SetProductsAvailable() reaches this
                // product only when it is fetched again.
                StoreProduct product{definition, productsAvailable_, kPriceText};
                auto known = std::find_if(catalogue_.begin(), catalogue_.end(),
                                          [&](const StoreProduct& p) { return p.definition.id == definition.id; });
                // Fetching an identifier again replaces its entry, so the catalogue holds it once,
                // though an identifier asked for twice appears twice in the answer.
                if (known != catalogue_.end()) *known = product;
                else catalogue_.push_back(product);
                products.push_back(std::move(product));
            }
            Raise(OnProductsFetched, products, "Products fetched");
            return;
        }
        case Job::Kind::Purchase: RunPurchase(job.text); return;
        case Job::Kind::Confirm: RunConfirm(job.order); return;
        case Job::Kind::Disconnect:
            connected_ = false;
            Raise(OnStoreDisconnected, DisconnectDescription{job.text}, "Store disconnected");
            return;
    }
}

// The pointer leads into the catalogue vector and is good only until the next fetch, which may
// reallocate it.
const StoreProduct* StoreService::Known(const std::string& productId) const {
    auto it = std::find_if(catalogue_.begin(), catalogue_.end(),
                           [&](const StoreProduct& p) { return p.definition.id == productId; });
    return it == catalogue_.end() ? nullptr : &*it;
}

StoreOrder StoreService::Failed(std::uint64_t id, const std::string& productId, PurchaseFailureReason reason,
                                std::string details) const {
    StoreOrder order;
    order.transactionId = id;
    order.state = StoreOrder::State::Failed;
    order.failureReason = reason;
    order.details = std::move(details);
    // The cart stays empty for a product that was never fetched, so handlers must not count on a
    // first item.
    if (const StoreProduct* product = Known(productId)) order.cart.push_back({*product});
    return order;
}

void StoreService::RunPurchase(const std::string& productId) {
    // The setting is read when the job runs, not when the purchase is asked for, and is used up
    // even if the purchase is refused for another reason.
    const NextPurchase next = next_;
    next_ = NextPurchase{};
    const std::uint64_t id = nextTransaction_++;
    const StoreProduct* product = Known(productId);
    auto fail = [&](PurchaseFailureReason reason, std::string details) {
        Raise(OnPurchaseFailed, Failed(id, productId, reason, std::move(details)), "Purchase failed");
    };
    // The first check that applies gives the reason: without a connection, a purchase set to fail
    // still reports PurchasingUnavailable. The simulated failure precedes the lookup, so it also
    // works for a product never fetched.
    if (!connected_) return fail(PurchaseFailureReason::PurchasingUnavailable, "The store is not connected");
    if (next.kind == NextPurchase::Kind::Fails) return fail(next.reason, "The purchase failed (simulated)");
    if (!product) return fail(PurchaseFailureReason::ProductUnavailable, "No product '" + productId + "' was fetched");
    if (!product->availableToPurchase)
        return fail(PurchaseFailureReason::ProductUnavailable, "The product is not available for purchase");
    if (product->definition.type != ProductType::Consumable && Owns(productId))
        return fail(PurchaseFailureReason::DuplicateTransaction, "The product is already owned");
    // This holds for consumables too: they can be bought again, but only after the earlier order
    // has been confirmed or its confirmation has failed.
    if (std::any_of(pending_.begin(), pending_.end(), [&](const PendingOrder& p) {
            return !p.order.cart.empty() && p.order.cart[0].product &&
                   p.order.cart[0].product->definition.id == productId;
        }))
        return fail(PurchaseFailureReason::ExistingPurchasePending, "A purchase of the product is waiting for its confirmation");

    StoreOrder order;
    order.transactionId = id;
    order.state = StoreOrder::State::Pending;
    order.cart.push_back({*product});
    // The outcome travels with the order, so changing the next-purchase setting later does not
    // alter how this one is confirmed.
    pending_.push_back(PendingOrder{order, next.kind, next.reason});
    Raise(OnPurchasePending, order, "Purchase pending");
}

void StoreService::RunConfirm(const StoreOrder& asked) {
    // Only the transaction number of the order passed in matters for the match; what is confirmed
    // is the stored order, not the caller's copy.
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const PendingOrder& p) { return p.order.transactionId == asked.transactionId; });
    // A second confirmation of the same order ends here, because the first one removed it from the
    // list.
    if (it == pending_.end()) {
        StoreOrder order = asked;
        order.state = StoreOrder::State::Failed;
        order.failureReason = PurchaseFailureReason::Unknown;
        order.details = "No pending order with this transaction";
        Raise(OnPurchaseConfirmed, order, "Purchase confirmed");
        return;
    }
    PendingOrder pending = std::move(*it);
    // Removed before the outcome is known, so a failed confirmation also frees the product to be
    // bought again.
    pending_.erase(it);
    StoreOrder order = std::move(pending.order);
    if (pending.kind == NextPurchase::Kind::ConfirmFails) {
        order.state = StoreOrder::State::Failed;
        order.failureReason = pending.reason;
        order.details = "The confirmation failed (simulated)";
        Raise(OnPurchaseConfirmed, order, "Purchase confirmed");
        return;
    }
    order.state = StoreOrder::State::Confirmed;
    for (const StoreOrder::CartItem& item : order.cart) {
        if (!item.product || item.product->definition.type == ProductType::Consumable) continue;
        const std::string& productId = item.product->definition.id;
        // A newline inside an identifier would read back as two products, so such a product is
        // confirmed but not recorded as owned.
        if (Owns(productId) || productId.find('\n') != std::string::npos) continue;
        // Inserting at the upper bound keeps the list sorted: a, c with b confirmed is saved as
        // "a\nb\nc\n".
        owned_.insert(std::upper_bound(owned_.begin(), owned_.end(), productId), productId);
        std::string text;
        for (const std::string& id : owned_) text += id + '\n';
        // The save store writes the file in the background; the frame does not wait for it.
        file_->SetString(kOwnedKey, text);
    }
    // Raised after the owned list is updated, so a handler that calls Owns() already sees the
    // product.
    Raise(OnPurchaseConfirmed, order, "Purchase confirmed");
}

}  // namespace engine
