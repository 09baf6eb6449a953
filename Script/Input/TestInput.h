#pragma once

#include <string>

#include "engine/core/object/Component.h"
#include "engine/input/SwipeListener.h"

namespace Script::Input {

// Logs each swipe of the swipe area it is bound to.
class TestInput : public engine::Component, public engine::SwipeListener {
public:
    void OnSwipeEvent(const engine::Swipe& swipe) override;
    // The line OnSwipeEvent logs.
    static std::string Describe(const engine::Swipe& swipe);
};

}  // namespace Script::Input
