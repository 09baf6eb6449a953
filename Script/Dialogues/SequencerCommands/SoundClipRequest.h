#pragma once

#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Ref.h"

namespace Script::Dialogues::SequencerCommands {

// The sound commands' clip request: asks the world's asset loader for an audio clip (the
// commands report a missing one themselves) and hands the answer to the command's completion
// while the command exists; a clip that arrives after the command is gone goes straight back.
// False when the loader refuses the request (nothing will complete).
class SoundClipRequest {
public:
    template <class Command>
    static bool Send(Command* command, const std::string& name,
                     void (Command::*completion)(const engine::Asset*, const std::string&)) {
        engine::Ref<Command> self(command);
        engine::Runtime& world = command->world();
        return world.Get<engine::AssetLoader>().Request(
            name, engine::AudioClip::kAssetType,
            [self, name, completion, &world](const engine::Asset* asset) {
                if (!self) {
                    world.Get<engine::AssetLoader>().Release(asset);
                    return;
                }
                (self.get()->*completion)(asset, name);
            },
            false);
    }
};

}  // namespace Script::Dialogues::SequencerCommands
