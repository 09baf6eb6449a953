/*
 * Gathers the frame slots that the engine's systems declare and compares them across systems. Two
 * slots clash when both phase and order are equal; the same order in different phases is allowed.
 * No world is created, since the slots are static.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/character/CharacterSystem.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/core/scene/SceneSystem.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchGestures.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/window/WindowEvents.h"
#include "engine/render/Renderer.h"
#include "engine/services/AdsService.h"
#include "engine/services/StoreService.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"

namespace {

// The span only views a system's slot array and copies nothing; the name is there for the failure
// message.
struct Declared {
    const char* system;
    std::span<const engine::FrameSlot> slots;
};

// The engine's systems never share a slot, so the frame's order is the declared one whichever
// system a world makes first.
TEST(FrameSlotsTest, NoTwoEngineSystemsShareASlot) {
    // Only systems listed here are compared, so a new system with slots needs an entry of its own.
    const std::vector<Declared> systems = {
        {"WindowEvents", engine::WindowEvents::kSlots},     {"InputSystem", engine::InputSystem::kSlots},
        {"TouchGestures", engine::TouchGestures::kSlots},   {"HttpClient", engine::HttpClient::kSlots},
        {"AdsService", engine::AdsService::kSlots},         {"SceneSystem", engine::SceneSystem::kSlots},
        {"EventSystem", engine::EventSystem::kSlots},       {"PhysicsWorld", engine::PhysicsWorld::kSlots},
        {"CharacterSystem", engine::CharacterSystem::kSlots}, {"DialogueManager", engine::DialogueManager::kSlots},
        {"TweenSystem", engine::TweenSystem::kSlots},       {"AudioOutput", engine::AudioOutput::kSlots},
        {"Renderer", engine::Renderer::kSlots},             {"SaveStore", engine::SaveStore::kSlots},
        {"StoreService", engine::StoreService::kSlots},
    };
    // Starting b at a + 1 compares each pair once and never a system with itself, so two equal
    // slots within one system are not reported here.
    for (std::size_t a = 0; a < systems.size(); ++a)
        for (std::size_t b = a + 1; b < systems.size(); ++b)
            for (const engine::FrameSlot& x : systems[a].slots)
                for (const engine::FrameSlot& y : systems[b].slots)
                    EXPECT_FALSE(x.phase == y.phase && x.order == y.order)
                        << systems[a].system << " and " << systems[b].system << " share order " << x.order;
}

}  // namespace
