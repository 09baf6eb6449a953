#pragma once

#include <random>
#include <string>

#include "engine/core/object/Component.h"
#include "engine/dialogue/BarkOrder.h"

namespace engine {

struct DialogueEntry;

// Makes its actor bark a line of a bark conversation: OnUse picks a line by `barkOrder`
// (entries after the start entry, with text, whose condition holds) and shows it on the
// first bark panel of its object or its active children for the dialogue system's subtitle
// time. It barks only while enabled and set to fire on use.
class BarkTrigger : public Component {
public:
    // The use entry point: barks once (see above).
    void OnUse();

    std::string conversation;  // the bark conversation's title
    BarkOrder barkOrder = BarkOrder::Random;
    bool fireOnUse = true;

    // The line of the latest bark (empty before the first).
    const std::string& lastBark() const { return lastBark_; }

private:
    const DialogueEntry* Pick();

    int sequentialNext_ = 1;  // the list position a sequential bark tries first
    std::string lastBark_;
    std::minstd_rand random_{std::random_device{}()};
};

}  // namespace engine
