/*
 * Turns names into counted assets. Request loads inside the call or queues the work for Run on a
 * later frame; both of these and Acquire end in Load, which answers from loaded_ or asks the
 * kind's decoder and starts a count. Retain and Release find an asset by its pointer, and the last
 * Release goes through Free, which drops the entry before telling the decoder.
 */
#include "engine/assets/AssetLoader.h"

#include "engine/assets/AssetDecoders.h"
#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"

namespace engine {

namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Whether a request may go ahead: a plain name, else one warning.
bool Admits(const std::string& name, AssetType type) {
    if (AssetLoader::IsPlainName(name)) return true;
    Log::Warning(std::string("Assets: ") + Quoted(name.substr(0, AssetLoader::kMaxNameLength)) + " is not a name of an " +
                 std::string(type.name) + "; nothing is loaded.");
    return false;
}

}  // namespace

AssetLoader::AssetLoader(Runtime& runtime) : runtime_(runtime), atOnce_(runtime.options().assetsCompleteInRequest) {}

AssetLoader::~AssetLoader() = default;

void AssetLoader::OnRuntimeShutdown() {
    // Completions still waiting belong to a world that is going; they do not run.
    pending_.clear();
}

void AssetLoader::SetContentFolder(std::string folder) {
    folder_ = std::move(folder);
    // loaded_ is left alone, so a name that still has holders keeps answering with the asset it
    // already had.
    decoders_.clear();  // what they read was of the old folder
}

bool AssetLoader::IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength || name == "." || name == "..") return false;
    // Bytes are read as unsigned, so those of 0x80 and above (UTF-8 letters) pass and are not
    // taken for control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

bool AssetLoader::Request(const std::string& name, AssetType type, Completion done, bool reportMissing) {
    if (!Admits(name, type)) return false;
    if (atOnce_) {
        const Asset* asset = Load(name, type, reportMissing);
        if (done) done(asset);
        return true;
    }
    pending_.push_back(Pending{name, type, std::move(done), reportMissing, runtime_.clock().frameCount()});
    return true;
}

const Asset* AssetLoader::Acquire(const std::string& name, AssetType type, bool reportMissing) {
    if (!Admits(name, type)) return nullptr;
    return Load(name, type, reportMissing);
}

void AssetLoader::Run(FramePhase) {
    if (pending_.empty()) return;
    const long long frame = runtime_.clock().frameCount();
    // Completions may ask for more; those wait for a later frame.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Strictly older: a request made in frame 10 is served in frame 11 at the earliest, even
        // if it came before this slot ran.
        if (it->frame < frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // By now the due requests have left pending_, so a completion that calls Request can grow that
    // vector without upsetting a loop over it.
    for (Pending& p : due) {
        const Asset* asset = Load(p.name, p.type, p.reportMissing);
        if (p.done) p.done(asset);
    }
}

const Asset* AssetLoader::Load(const std::string& name, AssetType type, bool reportMissing) {
    auto key = std::make_pair(type, name);
    if (auto it = loaded_.find(key); it != loaded_.end()) {
        ++it->second.references;
        return it->second.asset;
    }
    AssetDecoder* decoder = Decoder(type);
    if (!decoder) return nullptr;  // it said so
    AssetDecoder::Decoded decoded = decoder->Decode(runtime_, folder_, name, reportMissing);
    if (!decoded.asset) return nullptr;  // the decoder said why, if it was asked to
    // Two names of one file (the same asset back from its decoder) share the asset and its count.
    if (Retain(decoded.asset)) return decoded.asset;
    // Replaces the name the decoder gave, such as one taken from the file, with the name that was
    // asked for.
    const_cast<Asset*>(decoded.asset)->name_ = name;
    loaded_[key] = Loaded{std::move(decoded.owned), decoded.asset, 1};
    return decoded.asset;
}

AssetDecoder* AssetLoader::Decoder(AssetType type) {
    if (auto it = decoders_.find(type); it != decoders_.end()) return it->second.get();
    std::unique_ptr<AssetDecoder> made = AssetDecoders::Make(type);
    if (!made) {
        Log::Error(std::string("Assets: nothing loads an asset of the kind ") + Quoted(std::string(type.name)) +
                   "; nothing is loaded.");
        return nullptr;
    }
    return (decoders_[type] = std::move(made)).get();
}

bool AssetLoader::Retain(const Asset* asset) {
    if (!asset) return false;
    for (auto& [key, entry] : loaded_) {
        if (entry.asset != asset) continue;
        ++entry.references;
        return true;
    }
    return false;
}

void AssetLoader::Release(const Asset* asset) {
    if (!asset) return;
    for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
        if (it->second.asset != asset) continue;
        // Free erases the entry and makes the iterator invalid, hence the return right after it.
        if (--it->second.references <= 0) Free(it);
        return;
    }
}

void AssetLoader::Free(LoadedMap::iterator it) {
    const Asset* asset = it->second.asset;
    const AssetType type = it->first.first;
    // Keeps an asset the loader owns alive past the erase, so the decoder's Free still gets a
    // valid pointer; it is deleted when this function returns.
    std::unique_ptr<Asset> owned = std::move(it->second.owned);
    loaded_.erase(it);
    // Decoder may have to make a new one here if the content folder changed since the load, so a
    // decoder's Free cannot count on state from its own Decode.
    if (AssetDecoder* decoder = Decoder(type)) decoder->Free(runtime_, asset);
}

int AssetLoader::References(const Asset* asset) const {
    for (const auto& [key, entry] : loaded_)
        if (entry.asset == asset) return entry.references;
    return 0;
}

}  // namespace engine
