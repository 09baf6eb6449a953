#include "engine/feedback/FeedbackPlayer.h"

#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/feedback/Feedback.h"

namespace engine {

void FeedbackPlayer::PlayFeedbacks() {
    ++playCount_;
    // An effect may switch objects on and off (its own among them); take the list first.
    std::vector<Ref<Feedback>> effects;
    for (Feedback* f : gameObject()->GetComponents<Feedback>()) effects.emplace_back(f);
    for (auto& f : effects)
        if (f && f->enabled()) f->Play();
}

namespace {
const TypeRegistration<FeedbackPlayer> kFeedbackPlayer("FeedbackPlayer", [](auto& t) {
    t.Property("playCount", &FeedbackPlayer::playCount, [](FeedbackPlayer&, int) { return false; });
    t.Method("PlayFeedbacks", &FeedbackPlayer::PlayFeedbacks);
});
}  // namespace

}  // namespace engine
