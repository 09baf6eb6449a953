/*
 * Turns field values into text and text back into values. Format picks its wording from what the
 * variant holds, while Parse goes by the field's declared type, so text is judged against the
 * field and not by its looks. Both share the spellings for no reference and for an empty string,
 * and bracketed groups and lists are cut up by one splitter. References are written as paths by
 * PathOf and found again through the caller's resolver. Text that does not fit comes back as
 * nullopt, and no component is changed here: storing the value is left to the caller.
 */
#include "engine/core/reflection/FieldText.h"

#include <charconv>
#include <climits>
#include <vector>

#include "engine/core/object/Component.h"
#include "engine/core/reflection/FieldInfo.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/math/FloatText.h"

namespace engine {

namespace {

constexpr std::string_view kNone = "<none>";
constexpr std::string_view kEmpty = "\"\"";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// An empty string is written as two quote marks, so it stays visible in a list or a call; Parse
// turns that spelling back into an empty string.
std::string Text(const std::string& s) { return s.empty() ? std::string(kEmpty) : s; }

std::string Floats(const float* v, int n) {
    std::string out = "(";
    for (int i = 0; i < n; ++i) {
        if (i) out += ", ";
        out += FloatText::Format(v[i]);
    }
    return out + ")";
}

template <class T, class F>
std::string List(const std::vector<T>& items, F&& format) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        out += format(items[i]);
    }
    return out + "]";
}

// No argument gives no text, so such a call prints as Method(), while an empty string argument
// prints as Method("").
std::string ArgumentText(const CallArgument& a) {
    if (auto* s = std::get_if<std::string>(&a)) return Text(*s);
    if (auto* f = std::get_if<float>(&a)) return FloatText::Format(*f);
    if (auto* i = std::get_if<int>(&a)) return FloatText::FormatInt(*i);
    if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
    return "";
}

// "a, b, c" inside optional brackets; elements trimmed. False when the brackets do not match.
bool Split(std::string_view text, char open, char close, bool bracketsRequired, std::vector<std::string_view>& out) {
    // The parts are views into the caller's text, not copies, so they are valid only as long as
    // that text is.
    text = Trim(text);
    bool bracketed = !text.empty() && text.front() == open;
    if (bracketed != (!text.empty() && text.back() == close) || (bracketed && text.size() < 2)) return false;
    if (bracketsRequired && !bracketed) return false;
    if (bracketed) text = Trim(text.substr(1, text.size() - 2));
    // Nothing between the brackets means no parts at all: "[]" is an empty list, and "()" fails
    // the count in ParseFloats.
    if (text.empty()) return true;
    for (;;) {
        auto comma = text.find(',');
        // Empty parts are kept: "a,,b" gives three parts and "a," gives two, the last one empty.
        // What an empty part means is up to the caller.
        out.push_back(Trim(text.substr(0, comma)));
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

// The brackets are optional here, so "1, 2" and "(1, 2)" read the same. The count is checked
// before any number is stored, but a bad number can leave earlier ones in out, so use out only
// after true.
bool ParseFloats(std::string_view text, std::size_t count, float* out) {
    std::vector<std::string_view> parts;
    if (!Split(text, '(', ')', false, parts) || parts.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!FloatText::Parse(parts[i], out[i])) return false;
    return true;
}

bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    // std::from_chars does not accept a leading plus sign, so it is stepped over first.
    if (*begin == '+') ++begin;
    long long v = 0;
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), v);
    // The whole text must be used up, so "12x" is refused. Reading into a long long lets the range
    // check see values just outside int: 2147483648 parses, exceeds INT_MAX and is refused instead
    // of wrapping.
    if (ec != std::errc() || end != text.data() + text.size() || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// The first match in component order wins; components already marked for destruction are passed
// over, so a new reference does not point at one about to go.
Component* ComponentOfType(GameObject* go, const TypeInfo* type) {
    for (auto& c : go->components())
        if (type->isInstance(*c) && !c->destroyRequested()) return c.get();
    return nullptr;
}

bool IsNone(std::string_view text) { return text == kNone || text.empty() || text == kEmpty; }

// A reference's target: null for none, nothing when the text names nothing fitting.
std::optional<Object*> ParseReference(const FieldInfo& field, std::string_view text, const FieldText::Resolver& resolve,
                                      bool component) {
    text = Trim(text);
    // The two kinds of empty result differ: an optional holding null means the reference is
    // cleared on purpose, while nullopt means the text is refused.
    if (IsNone(text)) return static_cast<Object*>(nullptr);
    std::string path(text);
    std::string typeName = component ? field.referenceType : std::string();
    // Only component references take a type suffix, and the last '#' splits it off:
    // "Menu/Slot#2#Button" looks for a Button on "Menu/Slot#2". The suffix replaces the field's
    // own reference type.
    if (auto hash = path.rfind('#'); component && hash != std::string::npos) {
        typeName = path.substr(hash + 1);
        path.resize(hash);
    }
    // Without a resolver no path can be found, so anything but a cleared reference is refused.
    Object* target = resolve ? resolve(path) : nullptr;
    if (!target) return std::nullopt;
    if (!component) {
        // A game object field accepts a path that resolves to a component and takes the object
        // carrying it.
        if (auto* c = dynamic_cast<Component*>(target)) return static_cast<Object*>(c->gameObject());
        return target;
    }
    const TypeInfo* type = typeName.empty() ? nullptr : TypeRegistry::Instance().Find(typeName);
    if (!type) return target;  // the field's own check decides
    // A component of the wanted type is used as it is. Any other component only leads to its game
    // object, whose components are then searched for one that fits.
    if (auto* c = dynamic_cast<Component*>(target)) {
        if (type->isInstance(*c)) return target;
        target = c->gameObject();
    }
    auto* go = dynamic_cast<GameObject*>(target);
    Component* c = go ? ComponentOfType(go, type) : nullptr;
    if (!c) return std::nullopt;
    return static_cast<Object*>(c);
}

}  // namespace

// Accepts a game object or a component; anything else, null included, and an object without a
// transform read as none.
std::string FieldText::PathOf(const Object* target, const Scene* scene) {
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    if (!go)
        if (auto* c = dynamic_cast<const Component*>(target)) go = c->gameObject();
    if (!go || !go->transform()) return std::string(kNone);
    std::string path = go->transform()->path();
    // The prefix needs both scenes to be known and different: "Canvas/Title" in a scene named Menu
    // becomes "Menu:Canvas/Title" when written for another scene.
    if (scene && go->scene() && go->scene() != scene) path = go->scene()->name() + ":" + path;
    return path;
}

// The overload is chosen by the type the variant holds; the field itself is consulted only for
// enum names.
std::string FieldText::Format(const FieldInfo& field, const FieldValue& value, const Scene* scene) {
    struct Visitor {
        const FieldInfo& field;
        const Scene* scene;
        std::string operator()(std::monostate) const { return std::string(kNone); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const {
            // An index without a name falls back to its number: with the names Off and On, 1
            // prints as On and 5 as 5. The sign is tested before the cast, since a negative int
            // would turn into a huge size_t.
            if (field.type == FieldType::Enum && i >= 0 && static_cast<std::size_t>(i) < field.enumNames.size())
                return field.enumNames[static_cast<std::size_t>(i)];
            return FloatText::FormatInt(i);
        }
        std::string operator()(float f) const { return FloatText::Format(f); }
        std::string operator()(const std::string& s) const { return Text(s); }
        std::string operator()(const Vector2& v) const {
            float f[] = {v.x, v.y};
            return Floats(f, 2);
        }
        std::string operator()(const Vector3& v) const {
            float f[] = {v.x, v.y, v.z};
            return Floats(f, 3);
        }
        std::string operator()(const Quaternion& q) const {
            float f[] = {q.x, q.y, q.z, q.w};
            return Floats(f, 4);
        }
        std::string operator()(const Color& c) const {
            float f[] = {c.r, c.g, c.b, c.a};
            return Floats(f, 4);
        }
        std::string operator()(const ObjectValue& o) const { return PathOf(o.target, scene); }
        std::string operator()(const ObjectListValue& l) const {
            return List(l.targets, [this](Object* o) { return PathOf(o, scene); });
        }
        std::string operator()(const EventValue& e) const {
            // "[Target Type.Method(argument)]", for reading only.
            return List(e.calls, [this](const PersistentCall& c) {
                // A call without a target is still listed, with the none spelling in place of the
                // path.
                std::string target = PathOf(c.target ? c.target->target : nullptr, scene);
                return target + " " + c.componentType + "." + c.method + "(" + ArgumentText(c.argument) + ")";
            });
        }
        std::string operator()(const std::vector<std::string>& l) const { return List(l, Text); }
        std::string operator()(const std::vector<float>& l) const {
            return List(l, [](float f) { return FloatText::Format(f); });
        }
    };
    return std::visit(Visitor{field, scene}, value);
}

// Only vectors, quaternions, colors, references and lists are trimmed, through Split and
// ParseReference. Bool, int, enum and string text is compared or read as given, so " true" is
// refused.
std::optional<FieldValue> FieldText::Parse(const FieldInfo& field, std::string_view text, const Resolver& resolve) {
    switch (field.type) {
        case FieldType::Bool:
            if (text == "true") return FieldValue{true};
            if (text == "false") return FieldValue{false};
            return std::nullopt;
        case FieldType::Int: {
            int i = 0;
            if (ParseInt(text, i)) return FieldValue{i};
            return std::nullopt;
        }
        case FieldType::Float: {
            float f = 0;
            if (FloatText::Parse(text, f)) return FieldValue{f};
            return std::nullopt;
        }
        case FieldType::String:
            // Spaces are part of the string and stay; only text that is exactly the two quote
            // marks is replaced.
            return FieldValue{text == kEmpty ? std::string() : std::string(text)};
        case FieldType::Vector2: {
            float f[2];
            if (ParseFloats(text, 2, f)) return FieldValue{Vector2(f[0], f[1])};
            return std::nullopt;
        }
        case FieldType::Vector3: {
            float f[3];
            if (ParseFloats(text, 3, f)) return FieldValue{Vector3(f[0], f[1], f[2])};
            return std::nullopt;
        }
        case FieldType::Quaternion: {
            float f[4];
            // Four numbers are the raw x, y, z, w that Format writes; three are taken as Euler
            // angles. The first attempt fails on the count alone, so trying both is unambiguous.
            if (ParseFloats(text, 4, f)) return FieldValue{Quaternion(f[0], f[1], f[2], f[3])};
            if (ParseFloats(text, 3, f)) return FieldValue{Quaternion::Euler(f[0], f[1], f[2])};
            return std::nullopt;
        }
        case FieldType::Color: {
            float f[4];
            if (ParseFloats(text, 4, f)) return FieldValue{Color(f[0], f[1], f[2], f[3])};
            // Three numbers leave alpha to the Color constructor's default.
            if (ParseFloats(text, 3, f)) return FieldValue{Color(f[0], f[1], f[2])};
            return std::nullopt;
        }
        case FieldType::Enum: {
            // Names are tried before numbers, and the first of two equal names wins.
            for (std::size_t i = 0; i < field.enumNames.size(); ++i)
                if (field.enumNames[i] == text) return FieldValue{static_cast<int>(i)};
            int i = 0;
            if (!ParseInt(text, i)) return std::nullopt;
            // With names present a number must index one of them, so for Off and On 2 is refused
            // although Format can print it. A field without names takes any int.
            if (!field.enumNames.empty() && (i < 0 || static_cast<std::size_t>(i) >= field.enumNames.size()))
                return std::nullopt;
            return FieldValue{i};
        }
        case FieldType::GameObjectRef:
        case FieldType::ComponentRef: {
            auto target = ParseReference(field, text, resolve, field.type == FieldType::ComponentRef);
            if (!target) return std::nullopt;
            // The outer optional has been checked; the pointer inside may still be null, which
            // stores a cleared reference.
            return FieldValue{ObjectValue{*target}};
        }
        case FieldType::GameObjectList:
        case FieldType::ComponentList: {
            std::vector<std::string_view> parts;
            if (!Split(text, '[', ']', true, parts)) return std::nullopt;
            ObjectListValue list;
            for (auto part : parts) {
                auto target = ParseReference(field, part, resolve, field.type == FieldType::ComponentList);
                // One element that cannot be resolved refuses the whole list, so no shortened list
                // is returned. An element spelled as none does resolve and keeps its place as a
                // null entry.
                if (!target) return std::nullopt;
                list.targets.push_back(*target);
            }
            return FieldValue{std::move(list)};
        }
        case FieldType::StringList: {
            std::vector<std::string_view> parts;
            if (!Split(text, '[', ']', true, parts)) return std::nullopt;
            std::vector<std::string> list;
            // Elements arrive trimmed, so unlike a plain string field, spaces around each one are
            // lost.
            for (auto part : parts) list.emplace_back(part == kEmpty ? std::string_view() : part);
            return FieldValue{std::move(list)};
        }
        case FieldType::FloatList: {
            std::vector<std::string_view> parts;
            if (!Split(text, '[', ']', true, parts)) return std::nullopt;
            std::vector<float> list;
            for (auto part : parts) {
                float f = 0;
                if (!FloatText::Parse(part, f)) return std::nullopt;
                list.push_back(f);
            }
            return FieldValue{std::move(list)};
        }
        case FieldType::Event:
            return std::nullopt;  // events are wired in scene data, not set as text
    }
    // Every FieldType has a case that returns, so only a value outside the enum gets here.
    return std::nullopt;
}

}  // namespace engine
