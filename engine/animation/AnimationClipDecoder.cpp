/*
 * Turns an asset name into a loaded clip: it builds the path, reads the whole file into memory and
 * lets AnimationClipFile::Parse fill a new clip. A missing or refused file gives an empty result.
 * The decoder registers itself during static initialisation, so no code here calls it directly.
 */
#include <fstream>
#include <sstream>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationClipFile.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/core/platform/Log.h"

namespace engine {

namespace {

// Animation clips from the content folder's animations/NAME.json; the loader owns each clip.
class AnimationClipDecoder : public AssetDecoder {
public:
    Decoded Decode(Runtime&, const std::string& folder, const std::string& name, bool reportMissing) override {
        const std::string path = folder + "/animations/" + name + ".json";
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            if (reportMissing) Log::Warning("Assets: there is no animation clip '" + name + "'.");
            return {};
        }
        std::stringstream text;
        text << in.rdbuf();
        auto clip = std::make_unique<AnimationClip>();
        if (!AnimationClipFile::Parse(text.str(), path, name, *clip)) return {};  // it said why
        // Taken before the move below, because the unique_ptr is null once moved from.
        const Asset* raw = clip.get();
        return {std::move(clip), raw};
    }
};

const bool registered =
    AssetDecoders::Register(AnimationClip::kAssetType, [] { return std::make_unique<AnimationClipDecoder>(); });

}  // namespace

}  // namespace engine
