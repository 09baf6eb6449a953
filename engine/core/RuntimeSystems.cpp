#include "engine/core/Runtime.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/platform/Log.h"

// The runtime's systems: adding one (its frame slots checked against those already held) and
// running them in their slots, phase by phase.
namespace engine {

namespace {

const char* PhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input: return "Input";
        case FramePhase::FixedStep: return "FixedStep";
        case FramePhase::PostUpdate: return "PostUpdate";
        case FramePhase::PostLate: return "PostLate";
        case FramePhase::EndFrame: return "EndFrame";
    }
    return "?";
}

std::string SystemName(const System& system) {
    const char* mangled = typeid(system).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

}  // namespace

std::size_t Runtime::NextSystemTypeIndex() {
    static std::size_t next = 0;
    return next++;
}

void Runtime::AdoptSystem(std::size_t typeIndex, std::unique_ptr<System> system) {
    // Every system has slots of its own: a slot another system holds is refused, so the frame
    // order never depends on which of two was made first.
    for (const FrameSlot& slot : system->Slots())
        for (const auto& other : systems_)
            for (const FrameSlot& held : other->Slots())
                if (held.phase == slot.phase && held.order == slot.order)
                    Log::Error("Frame slot " + std::string(PhaseName(slot.phase)) + " " + std::to_string(slot.order) +
                               " of " + SystemName(*system) + " is held by " + SystemName(*other) +
                               "; it does not run there.");
    if (systemsByType_.size() <= typeIndex) systemsByType_.resize(typeIndex + 1, nullptr);
    systemsByType_[typeIndex] = system.get();
    systems_.push_back(std::move(system));
    scheduleDirty_ = true;
}

void Runtime::RebuildSchedule() {
    for (auto& runs : schedule_) runs.clear();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        for (const FrameSlot& slot : systems_[i]->Slots()) {
            auto& runs = schedule_[static_cast<int>(slot.phase)];
            // A slot taken by a system added earlier stays its (refused when this one was added).
            bool held = std::any_of(runs.begin(), runs.end(), [&](const ScheduledRun& r) { return r.order == slot.order; });
            if (!held) runs.push_back(ScheduledRun{slot.order, systems_[i].get()});
        }
    for (auto& runs : schedule_)
        std::sort(runs.begin(), runs.end(), [](const ScheduledRun& a, const ScheduledRun& b) { return a.order < b.order; });
    scheduleDirty_ = false;
}

void Runtime::RunSystems(FramePhase phase) {
    if (scheduleDirty_) RebuildSchedule();
    // A system added while a phase runs is scheduled from the next phase on; the list is not
    // rebuilt under this loop.
    const auto& runs = schedule_[static_cast<int>(phase)];
    for (std::size_t i = 0, n = runs.size(); i < n; ++i) runs[i].system->Run(phase);
}

}  // namespace engine
