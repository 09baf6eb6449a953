#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/core/System.h"

namespace engine {

class Runtime;

// Serves content by name, each kind of asset (audio clips, animation clips, ...) through the
// decoder that kind registered (AssetDecoders). Assets are reference counted: every asset a
// request or Acquire hands out must be handed back with Release, and the last hand-back frees it.
//
// Request completes inside the call or on a later frame (in the loader's frame slot), as the
// runtime's options say (RuntimeOptions::assetsCompleteInRequest), so callers must handle both.
// A name the content does not hold completes with nothing; with `reportMissing` that is said in
// one warning, otherwise the caller reports it. A file that is there but broken is one error line
// naming it and completes with nothing, and so does a kind no decoder serves. A name that is not
// a plain asset name (empty, over 128 characters, a path, control characters) is refused: Request
// returns false and nothing completes.
class AssetLoader : public System {
public:
    using Completion = std::function<void(const Asset*)>;
    static constexpr FrameSlot kSlots[] = {{FramePhase::Input, 50}};
    static constexpr std::size_t kMaxNameLength = 128;

    explicit AssetLoader(Runtime& runtime);
    ~AssetLoader() override;
    std::span<const FrameSlot> Slots() const override { return kSlots; }
    void Run(FramePhase phase) override;
    void OnRuntimeShutdown() override;

    // Where content is read from (default "content", relative to the working folder).
    void SetContentFolder(std::string folder);
    const std::string& contentFolder() const { return folder_; }
    bool completesInRequest() const { return atOnce_; }

    // False when the request is refused (see above); otherwise `done` runs exactly once.
    bool Request(const std::string& name, AssetType type, Completion done, bool reportMissing = true);
    // Now, whatever the options say: for references that a scene holds. Null when missing.
    const Asset* Acquire(const std::string& name, AssetType type, bool reportMissing = true);
    // One more holder of an asset this loader handed out; false (and nothing) for any other.
    bool Retain(const Asset* asset);
    // Hands an asset back; the last holder's hand-back frees it. Others are ignored.
    void Release(const Asset* asset);
    // How many holders an asset has (0 once freed or when it is not this loader's).
    int References(const Asset* asset) const;
    int loadedCount() const { return static_cast<int>(loaded_.size()); }

    static bool IsPlainName(const std::string& name);

private:
    struct Loaded {
        std::unique_ptr<Asset> owned;  // null when the kind's own system keeps the asset
        const Asset* asset = nullptr;
        int references = 0;
    };
    using LoadedMap = std::map<std::pair<AssetType, std::string>, Loaded>;
    struct Pending {
        std::string name;
        AssetType type;
        Completion done;
        bool reportMissing;
        long long frame;
    };
    const Asset* Load(const std::string& name, AssetType type, bool reportMissing);
    AssetDecoder* Decoder(AssetType type);
    void Free(LoadedMap::iterator it);

    Runtime& runtime_;
    std::string folder_ = "content";
    bool atOnce_ = true;
    LoadedMap loaded_;
    std::map<AssetType, std::unique_ptr<AssetDecoder>> decoders_;  // made on first use
    std::vector<Pending> pending_;
};

}  // namespace engine
