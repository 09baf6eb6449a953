/*
 * Serves audio clips to the asset loader by looking a clip's name up in a JSON list and having
 * AudioOutput decode the WAV file listed for it. The list is read at the first Decode and kept for
 * the decoder's life. The decoder hands back no ownership, since AudioOutput keeps the clip, and
 * so Free passes the clip on to be unloaded there.
 */
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDecoders.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"

namespace engine {

namespace {

// Audio clips by name from the content folder's audio/clips.json, each with its WAV file in
// audio/; the samples live in the world's sound output, which frees them on the last hand-back.
class AudioClipDecoder : public AssetDecoder {
public:
    Decoded Decode(Runtime& runtime, const std::string& folder, const std::string& name,
                   bool reportMissing) override {
        if (!clipFiles_) ReadClipList(folder);
        auto file = clipFiles_->find(name);
        if (file == clipFiles_->end()) {
            if (reportMissing) Log::Warning("Assets: there is no audio clip '" + name + "'.");
            return {};
        }
        // Null when the file is broken: the output said why.
        return {nullptr, runtime.Get<AudioOutput>().LoadClip(folder + "/audio/" + file->second)};
    }

    void Free(Runtime& runtime, const Asset* asset) override {
        // Find may give null, and then there is nothing to unload. The cast holds because the
        // loader picks a decoder by the asset's kind.
        if (AudioOutput* output = runtime.Find<AudioOutput>()) output->UnloadClip(static_cast<const AudioClip*>(asset));
    }

private:
    void ReadClipList(const std::string& folder) {
        // Filled before the file is opened, so a list that cannot be read counts as read: the
        // error is logged once and later names are simply not found.
        clipFiles_.emplace();
        const std::string path = folder + "/audio/clips.json";
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Log::Error("Assets: the clip list " + path + " cannot be read; no audio clip can be loaded.");
            return;
        }
        std::stringstream text;
        text << in.rdbuf();
        try {
            auto json = nlohmann::json::parse(text.str());
            const auto& clips = json.at("clips");
            for (std::size_t i = 0; i < clips.size(); ++i) {
                const auto& c = clips[i];
                // The contains checks must come first, as indexing a const JSON object with a key
                // it lacks is undefined. The plain-name check keeps the path inside audio/.
                if (!c.is_object() || !c.contains("name") || !c.contains("file") || !c["name"].is_string() ||
                    !c["file"].is_string() || !AssetLoader::IsPlainName(c["file"].get<std::string>())) {
                    Log::Error("Assets: " + path + " at clips[" + std::to_string(i) +
                               "]: a clip needs a name and a plain file name; skipped.");
                    continue;
                }
                (*clipFiles_)[c["name"].get<std::string>()] = c["file"].get<std::string>();
            }
        } catch (const std::exception& e) {
            // Entries stored before the exception stay usable; a parse error or an absent "clips"
            // leaves the map empty.
            Log::Error("Assets: the clip list " + path + " is not valid: " + e.what());
        }
    }

    std::optional<std::map<std::string, std::string>> clipFiles_;  // clip name -> file, read once
};

const bool registered =
    AssetDecoders::Register(AudioClip::kAssetType, [] { return std::make_unique<AudioClipDecoder>(); });

}  // namespace

}  // namespace engine
