/*
 * Holds one process-wide factory table, built on first use so that registrations during static
 * initialisation work in whatever order the .cpp files initialise.
 */
#include "engine/assets/AssetDecoders.h"

namespace engine {

std::map<AssetType, AssetDecoders::Factory>& AssetDecoders::Table() {
    static std::map<AssetType, Factory> table;
    return table;
}

bool AssetDecoders::Register(AssetType type, Factory make) {
    Table()[type] = std::move(make);
    return true;
}

std::unique_ptr<AssetDecoder> AssetDecoders::Make(AssetType type) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : it->second();
}

}  // namespace engine
