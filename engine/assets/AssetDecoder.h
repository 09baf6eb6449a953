#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class Runtime;

// Turns one kind of asset's content into assets, for one world's loader (a loader makes its own
// decoder of each kind from AssetDecoders when first asked for that kind, and makes it anew when
// its content folder changes, so a decoder may keep what it read of the folder).
class AssetDecoder {
public:
    struct Decoded {
        std::unique_ptr<Asset> owned;  // null when another system keeps the asset (see Free)
        const Asset* asset = nullptr;
    };

    virtual ~AssetDecoder() = default;
    // `name` is a plain name. Missing: nothing, and with `reportMissing` one warning. Broken:
    // nothing and one error line naming the file.
    virtual Decoded Decode(Runtime& runtime, const std::string& folder, const std::string& name,
                           bool reportMissing) = 0;
    // The last holder handed `asset` back; an asset the loader owns is deleted after this.
    virtual void Free(Runtime& runtime, const Asset* asset) {
        (void)runtime;
        (void)asset;
    }
};

}  // namespace engine
