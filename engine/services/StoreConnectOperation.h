#pragma once

#include <memory>
#include <string>

#include "engine/core/time/WaitCondition.h"

namespace engine {

// The store's connection attempt, for a routine to await:
//
//   engine::StoreConnectOperation connecting = store.Connect();
//   co_await engine::Until(connecting);
//   if (!connecting.succeeded()) ... connecting.error() ...
//
// It ends at a frame's store step, on the main thread, never inside Connect(). A copy
// observes the same attempt.
class StoreConnectOperation : public WaitCondition {
public:
    struct State {
        bool done = false;
        std::string error;  // empty when the connection stands
    };

    StoreConnectOperation() : state_(std::make_shared<State>()) {}
    explicit StoreConnectOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool IsReady() const override { return state_->done; }
    bool IsDone() const { return state_->done; }
    bool succeeded() const { return state_->done && state_->error.empty(); }
    const std::string& error() const { return state_->error; }

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
