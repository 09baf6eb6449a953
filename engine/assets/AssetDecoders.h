#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/assets/AssetDecoder.h"

namespace engine {

// The decoder of each asset kind, registered once next to the kind's class (a namespace-scope
// `const bool registered = AssetDecoders::Register(...)` in its .cpp). Process-wide on purpose,
// like the type registry: what a kind's content looks like is the same in every world; each
// loader makes its own decoders from here.
class AssetDecoders {
public:
    using Factory = std::function<std::unique_ptr<AssetDecoder>()>;

    static bool Register(AssetType type, Factory make);
    // A new decoder of `type`; null when no kind of that name registered.
    static std::unique_ptr<AssetDecoder> Make(AssetType type);

private:
    static std::map<AssetType, Factory>& Table();
};

}  // namespace engine
