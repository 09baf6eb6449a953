#include "engine/net/JsonReader.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

using Json = nlohmann::json;

// Builds the document from nlohmann's SAX events, keeping only what the limits allow. A value
// that is dropped (beyond an array's limit) is still parsed, so the whole text is checked, but
// nothing of it is stored: `skipDepth_` counts the containers open inside the dropped value.
class BoundedBuilder : public nlohmann::json_sax<Json> {
public:
    explicit BoundedBuilder(const JsonReader::Limits& limits) : limits_(limits) {}

    Json& result() { return root_; }
    bool failed() const { return failed_; }

    bool null() override { return Put(Json(nullptr)); }
    bool boolean(bool value) override { return Put(Json(value)); }
    bool number_integer(number_integer_t value) override { return Put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Put(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Put(Json(value)); }
    bool string(string_t& value) override {
        if (Skipping()) return true;
        return Put(Json(std::string(JsonReader::Cut(value, limits_.maxStringBytes))));
    }
    bool binary(binary_t&) override { return Put(Json(nullptr)); }

    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& value) override {
        if (Skipping()) return true;
        key_ = std::string(JsonReader::Cut(value, limits_.maxStringBytes));
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        failed_ = true;
        return false;
    }

private:
    bool Skipping() const { return skipDepth_ > 0; }

    // Where the next value goes; null when it is to be dropped.
    Json* Slot() {
        if (stack_.empty()) return hasRoot_ ? nullptr : &root_;
        Json& parent = *stack_.back();
        if (parent.is_array()) {
            if (parent.size() >= limits_.maxArrayItems) return nullptr;
            parent.push_back(nullptr);
            return &parent.back();
        }
        if (parent.size() >= limits_.maxArrayItems && !parent.contains(key_)) return nullptr;
        return &parent[key_];
    }

    bool Put(Json value) {
        if (Skipping()) return true;
        Json* slot = Slot();
        if (slot) *slot = std::move(value);
        if (stack_.empty()) hasRoot_ = true;
        return true;
    }

    bool Open(Json container) {
        if (stack_.size() + static_cast<std::size_t>(skipDepth_) >= limits_.maxDepth) {
            failed_ = true;
            return false;
        }
        if (Skipping()) {
            ++skipDepth_;
            return true;
        }
        Json* slot = Slot();
        if (!slot) {
            skipDepth_ = 1;
            return true;
        }
        *slot = std::move(container);
        if (stack_.empty()) hasRoot_ = true;
        stack_.push_back(slot);
        return true;
    }

    bool Close() {
        if (Skipping()) {
            --skipDepth_;
            return true;
        }
        if (!stack_.empty()) stack_.pop_back();
        return true;
    }

    const JsonReader::Limits& limits_;
    Json root_;
    bool hasRoot_ = false;
    // The open containers, outermost first. Only the innermost one grows, so the elements that
    // hold the others are never moved while they are open.
    std::vector<Json*> stack_;
    std::string key_;
    int skipDepth_ = 0;
    bool failed_ = false;
};

}  // namespace

std::string_view JsonReader::Cut(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = maxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the cut character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::optional<Json> JsonReader::Read(std::string_view text, const Limits& limits) {
    try {
        BoundedBuilder builder(limits);
        const bool ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true);
        if (!ok || builder.failed()) return std::nullopt;
        return std::move(builder.result());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace engine
