/*
 * Turns the raw answer text into a DonasiResponse through a size-limited JSON read. FromJson
 * checks the outer shape, then Text picks each field out of an item and shortens it.
 */
#include "Script/Uis/Donasi/DonasiResponse.h"

#include <string>

#include "engine/net/JsonReader.h"

namespace Script::Uis::Donasi {

namespace {

// A number counts as missing here: an `amount` of 5000 without quotes gives an empty string.
std::string Text(const nlohmann::json& object, const char* key, std::size_t maxBytes) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return {};
    return std::string(engine::JsonReader::Cut(it->get_ref<const std::string&>(), maxBytes));
}

}  // namespace

std::optional<DonasiResponse> DonasiResponse::FromJson(std::string_view text) {
    engine::JsonReader::Limits limits;
    limits.maxArrayItems = kMaxItems;
    // The message limit is the largest of the four text limits, so the reader's bound is not
    // tighter than a field's own.
    limits.maxStringBytes = kMaxMessageBytes;
    std::optional<nlohmann::json> json = engine::JsonReader::Read(text, limits);
    if (!json || !json->is_object()) return std::nullopt;

    DonasiResponse response;
    if (auto ok = json->find("ok"); ok != json->end() && ok->is_boolean()) response.ok = ok->get<bool>();
    auto items = json->find("items");
    if (items == json->end() || !items->is_array()) return response;
    response.items.emplace();
    response.items->reserve(items->size());
    for (const nlohmann::json& element : *items) {
        // An element that is not an object still adds an item, with all its texts empty.
        DonasiItem item;
        if (element.is_object()) {
            item.name = Text(element, "name", kMaxNameBytes);
            item.message = Text(element, "message", kMaxMessageBytes);
            item.amount = Text(element, "amount", kMaxAmountBytes);
            item.created_at = Text(element, "created_at", kMaxCreatedAtBytes);
        }
        response.items->push_back(std::move(item));
    }
    return response;
}

}  // namespace Script::Uis::Donasi
