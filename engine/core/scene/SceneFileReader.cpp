/*
 * Walks a scene's JSON tree and fills a SceneFile, checking component types, fields and event
 * methods against the type registry. Read handles the root and ReadObject recurses through the
 * children, with components, fields, references and event calls read below it. An object is stored
 * before its children, so a parent's index is lower than its child's, and the builder relies on
 * that order. depths_ grows in step with the object list and shares its indices. A value that does
 * not fit is logged with its JSON path and dropped, and reading goes on with what remains.
 */
#include "engine/core/scene/SceneFileReader.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/core/platform/Log.h"
#include "engine/core/reflection/MethodCall.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// The number is read as a double, where 1e300 is still finite but has no float value. The FLT_MAX
// limit keeps the cast in AsFloat within range.
bool IsFloat(const Json& j) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(FLT_MAX);
}

// Accepts a whole number however it is written: 3 and 3.0 pass, 3.5 and 3000000000 do not.
bool IsInt(const Json& j) {
    // Unsigned is tested first because nlohmann's is_number_integer is true for it as well. Read
    // as int64_t, 18446744073709551615 would turn into -1 and pass the range check.
    if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        return v >= INT_MIN && v <= INT_MAX;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // The range must be settled before AsInt casts, because converting a double that int
        // cannot hold is undefined.
        return std::isfinite(d) && d == std::floor(d) && d >= INT_MIN && d <= INT_MAX;
    }
    return false;
}

// Call it after IsInt has accepted the value; it makes no check of its own.
int AsInt(const Json& j) {
    if (j.is_number_float()) return static_cast<int>(j.get<double>());
    return static_cast<int>(j.get<std::int64_t>());
}

float AsFloat(const Json& j) { return static_cast<float>(j.get<double>()); }

// A fixed-size array of numbers within float's range.
bool ReadFloats(const Json& j, std::size_t count, float* out) {
    // The size must match exactly, which lets callers try 3 and then 4 numbers to tell two
    // notations apart.
    if (!j.is_array() || j.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        // Entries before the bad one are already in out by now, so callers use the array only
        // after a true result.
        if (!IsFloat(j[i])) return false;
        out[i] = AsFloat(j[i]);
    }
    return true;
}

}  // namespace

void SceneFileReader::Read(const Json& root) {
    if (!root.is_object()) return Error("", "a scene file must be a JSON object");
    // A bad name or an unknown key is logged without stopping the read; the "objects" array is the
    // one part a file must have.
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& key = it.key();
        if (key == "name") {
            if (it->is_string()) out_.name_ = it->get<std::string>();
            else Error("/name", "the scene name must be text");
        } else if (key != "objects") {
            Error(SceneFile::JsonPath("", key), "unknown key " + key);
        }
    }
    auto objects = root.find("objects");
    if (objects == root.end() || !objects->is_array())
        return Error("/objects", "a scene file needs an \"objects\" array");
    // From here on the file counts as readable. Errors in single objects raise the count but leave
    // ok() true, so the builder still gets the others.
    out_.ok_ = true;
    // Roots start without a parent (-1) and at depth 1.
    for (std::size_t i = 0; i < objects->size(); ++i)
        ReadObject((*objects)[i], SceneFile::JsonPath("/objects", i), -1, 1, true);
}

// Returns void, so the void readers can log and leave in one statement, return Error(...).
void SceneFileReader::Error(const std::string& jsonPath, const std::string& message) {
    Log::Error(out_.file_ + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message);
    ++out_.errors_;
}

void SceneFileReader::ReadObject(const Json& j, const std::string& path, int parent, int depth, bool topLevel) {
    if (!j.is_object()) return Error(path, "an object entry must be a JSON object, not " + std::string(j.type_name()));
    // Read ahead of the other keys, because the object's depth and path both depend on its parent.
    if (auto p = j.find("parent"); p != j.end()) {
        if (!topLevel) {
            // The key is ignored after the log line, and the object stays under the one that
            // contains it.
            Error(SceneFile::JsonPath(path, "parent"), "a nested object takes its parent from its place");
        } else if (p->is_string() && !p->get<std::string>().empty()) {
            // The search covers objects read so far. This keeps parents ahead of children and
            // makes a cycle impossible.
            int found = out_.FindObject(p->get<std::string>());
            if (found < 0)
                return Error(SceneFile::JsonPath(path, "parent"),
                             "no earlier object at " + p->get<std::string>() + "; the object is left out");
            parent = found;
            // Depth follows the named parent: under one at depth 3 this object is at 4. A chain of
            // "parent" keys therefore counts toward the limit just as nesting does.
            depth = depths_[static_cast<std::size_t>(found)] + 1;
        } else if (!p->is_null() && !(p->is_string())) {
            // Null and empty text both mean no parent and are not logged. Another kind is logged,
            // and the object is still read as a root.
            Error(SceneFile::JsonPath(path, "parent"), "a parent must be a path");
        }
    }
    // Also bounds the recursion: an object at depth 64 is read, one at 65 is refused before its
    // children are visited.
    if (depth > SceneFile::kMaxDepth) return Error(path, SceneFile::TooDeepMessage());

    SceneFile::Object o;
    o.parent = parent;
    o.jsonPath = path;
    o.name = "GameObject";
    // Components and children are only noted in the loop. Children need this object's final path,
    // and nlohmann's default object type yields keys in sorted order, with "children" ahead of
    // "name".
    const Json* components = nullptr;
    const Json* children = nullptr;
    // A key with a bad value is logged and leaves the default in o, so one mistake does not cost
    // the whole object.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = *it;
        std::string at = SceneFile::JsonPath(path, key);
        if (key == "name") {
            if (v.is_string()) o.name = v.get<std::string>();
            else Error(at, "an object name must be text");
        } else if (key == "tag") {
            if (v.is_string()) o.tag = v.get<std::string>();
            else Error(at, "a tag must be text");
        } else if (key == "layer") {
            ReadLayer(v, at, o.layer);
        } else if (key == "active") {
            if (v.is_boolean()) o.active = v.get<bool>();
            else Error(at, "active must be true or false");
        } else if (key == "position") {
            float f[3];
            if (ReadFloats(v, 3, f)) o.position = Vector3(f[0], f[1], f[2]);
            else Error(at, "a position must be [x, y, z]");
        } else if (key == "rotation") {
            // The number of entries picks the notation: three are degrees, four a quaternion,
            // which is normalized because an authored one need not have unit length.
            float f[4];
            if (ReadFloats(v, 3, f)) o.rotation = Quaternion::Euler(f[0], f[1], f[2]);
            else if (ReadFloats(v, 4, f)) o.rotation = Quaternion::Normalize(Quaternion(f[0], f[1], f[2], f[3]));
            else Error(at, "a rotation must be Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
        } else if (key == "scale") {
            float f[3];
            if (ReadFloats(v, 3, f)) o.scale = Vector3(f[0], f[1], f[2]);
            else Error(at, "a scale must be [x, y, z]");
        } else if (key == "components") {
            if (v.is_array()) components = &v;
            else Error(at, "components must be an array");
        } else if (key == "children") {
            if (v.is_array()) children = &v;
            else Error(at, "children must be an array");
        } else if (key != "parent") {
            // "parent" is kept out of this branch because it was dealt with above.
            Error(at, "unknown key " + key);
        }
    }
    // The parent is already stored with its full path, so one step is enough: "Canvas/Menu" and
    // "Title" give "Canvas/Menu/Title".
    o.path = parent >= 0 ? out_.objects_[static_cast<std::size_t>(parent)].path + "/" + o.name : o.name;
    if (components) {
        std::string base = SceneFile::JsonPath(path, "components");
        for (std::size_t i = 0; i < components->size(); ++i)
            ReadComponent((*components)[i], SceneFile::JsonPath(base, i), static_cast<int>(i), o);
    }

    // Children get this index and not a reference to the object, since storing them can reallocate
    // objects_ and leave a reference dangling.
    int index = static_cast<int>(out_.objects_.size());
    out_.byPath_.emplace(o.path, index);  // the first object with a path wins, as Scene::Find does
    out_.objects_.push_back(std::move(o));
    // Must be pushed together with the object, because a later "parent" key reads the depth by the
    // object's index.
    depths_.push_back(depth);
    // Runs after the object is stored, as each child looks up its parent's path in objects_.
    if (children) {
        std::string base = SceneFile::JsonPath(path, "children");
        for (std::size_t i = 0; i < children->size(); ++i)
            ReadObject((*children)[i], SceneFile::JsonPath(base, i), index, depth + 1, false);
    }
}

void SceneFileReader::ReadLayer(const Json& v, const std::string& at, int& layer) {
    // Goes through IsInt, so 5.0 is accepted as layer 5.
    if (IsInt(v)) {
        int n = AsInt(v);
        if (n >= 0 && n <= 31) layer = n;
        else Error(at, "a layer must be from 0 to 31, not " + std::to_string(n));
    } else if (v.is_string()) {
        // Without a lookup, any layer name is unknown. The number a lookup returns is
        // range-checked as well, so layer is written only with 0 to 31 and otherwise keeps its
        // value.
        std::optional<int> n = layers_ ? layers_(v.get<std::string>()) : std::nullopt;
        if (n && *n >= 0 && *n <= 31) layer = *n;
        else Error(at, "unknown layer " + v.get<std::string>());
    } else {
        Error(at, "a layer must be a number or a layer name");
    }
}

void SceneFileReader::ReadComponent(const Json& j, const std::string& path, int index, SceneFile::Object& o) {
    if (!j.is_object()) return Error(path, "a component entry must be a JSON object, not " + std::string(j.type_name()));
    auto type = j.find("type");
    if (type == j.end() || !type->is_string())
        return Error(SceneFile::JsonPath(path, "type"), "a component needs its type name");
    const std::string typeName = type->get<std::string>();
    // A registered type without a create function is refused too, because the builder calls create
    // without testing it.
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (!info || !info->create)
        return Error(SceneFile::JsonPath(path, "type"), "unknown component type " + typeName + "; left out");

    SceneFile::Component c;
    c.type = info;
    // Keeps the authored position for log lines. If entry 0 is refused, entry 1 is stored first
    // but still has index 1.
    c.index = index;
    const Json* fields = nullptr;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        std::string at = SceneFile::JsonPath(path, key);
        if (key == "enabled") {
            if (it->is_boolean()) c.enabled = it->get<bool>();
            else Error(at, "enabled must be true or false");
        } else if (key == "fields") {
            if (it->is_object()) fields = &*it;
            else Error(at, "fields must be a JSON object");
        } else if (key != "type") {
            Error(at, "unknown key " + key);
        }
    }
    if (fields) {
        std::string base = SceneFile::JsonPath(path, "fields");
        for (auto it = fields->begin(); it != fields->end(); ++it) {
            std::string at = SceneFile::JsonPath(base, it.key());
            const FieldInfo* field = info->FindField(it.key());
            if (!field) {
                Error(at, "unknown field " + it.key() + " of " + info->name);
                continue;
            }
            SceneFile::Field f;
            f.info = field;
            // A field that cannot be read is left out, so the builder does not set it and the
            // component keeps the value it was created with.
            if (ReadField(*it, at, *info, f)) c.fields.push_back(std::move(f));
        }
    }
    // The component is kept even when some of its fields were refused.
    o.components.push_back(std::move(c));
}

// Stores the value in the form that the field's kind calls for, ready for the builder to pass to
// FieldInfo::set. When it returns false the error is already logged, and the caller just drops the
// field.
bool SceneFileReader::ReadField(const Json& v, const std::string& at, const TypeInfo& type, SceneFile::Field& f) {
    const FieldInfo& field = *f.info;
    // Logs the mismatch and returns false, so a case can end with return wrong(...).
    auto wrong = [&](const std::string& wants) {
        Error(at, field.name + " of " + type.name + " wants " + wants + ", not " + Describe(v));
        return false;
    };
    switch (field.type) {
        case FieldType::Bool:
            if (!v.is_boolean()) return wrong("true or false");
            f.value = v.get<bool>();
            return true;
        case FieldType::Int:
            if (!IsInt(v)) return wrong("a whole number from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX));
            f.value = AsInt(v);
            return true;
        case FieldType::Float:
            if (!IsFloat(v)) return wrong("a finite number");
            f.value = AsFloat(v);
            return true;
        case FieldType::String:
            if (!v.is_string()) return wrong("text");
            f.value = v.get<std::string>();
            return true;
        case FieldType::Vector2: {
            float x[2];
            if (!ReadFloats(v, 2, x)) return wrong("[x, y]");
            f.value = Vector2(x[0], x[1]);
            return true;
        }
        case FieldType::Vector3: {
            float x[3];
            if (!ReadFloats(v, 3, x)) return wrong("[x, y, z]");
            f.value = Vector3(x[0], x[1], x[2]);
            return true;
        }
        case FieldType::Quaternion: {
            float x[4];
            if (ReadFloats(v, 3, x)) f.value = Quaternion::Euler(x[0], x[1], x[2]);
            else if (ReadFloats(v, 4, x)) f.value = Quaternion::Normalize(Quaternion(x[0], x[1], x[2], x[3]));
            else return wrong("Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
            return true;
        }
        case FieldType::Color: {
            // With three numbers the alpha is left to Color's three-value constructor.
            float x[4];
            if (ReadFloats(v, 4, x)) f.value = Color(x[0], x[1], x[2], x[3]);
            else if (ReadFloats(v, 3, x)) f.value = Color(x[0], x[1], x[2]);
            else return wrong("[r, g, b] or [r, g, b, a]");
            return true;
        }
        case FieldType::Enum: {
            // Index and name both end up as the index. With the names Easy, Normal and Hard,
            // "Normal" and 1 both store 1, and 3 is refused. An enum registered without names
            // accepts any whole number that fits an int.
            int n = static_cast<int>(field.enumNames.size());
            if (IsInt(v)) {
                int i = AsInt(v);
                if (n > 0 && (i < 0 || i >= n)) return wrong("a value from 0 to " + std::to_string(n - 1));
                f.value = i;
                return true;
            }
            if (v.is_string()) {
                for (int i = 0; i < n; ++i)
                    if (field.enumNames[static_cast<std::size_t>(i)] == v.get<std::string>()) return f.value = i, true;
                Error(at, field.name + " of " + type.name + " has no value named " + v.get<std::string>());
                return false;
            }
            return wrong("a value name or number");
        }
        case FieldType::GameObjectRef:
        case FieldType::ComponentRef: {
            SceneFile::Reference r;
            if (!ReadReference(v, at, field, type, r)) return false;
            // An empty placeholder of the right kind. The path goes into f.references, which the
            // builder resolves once the objects exist.
            f.value = ObjectValue{};
            f.references.push_back(std::move(r));
            return true;
        }
        case FieldType::GameObjectList:
        case FieldType::ComponentList: {
            if (!v.is_array()) return wrong("an array of paths");
            for (std::size_t i = 0; i < v.size(); ++i) {
                SceneFile::Reference r;
                // One malformed entry refuses the whole list. A null entry is valid and is kept as
                // an empty reference, so the later ones hold their positions.
                if (!ReadReference(v[i], SceneFile::JsonPath(at, i), field, type, r)) return false;
                f.references.push_back(std::move(r));
            }
            f.value = ObjectListValue{};
            return true;
        }
        case FieldType::StringList: {
            if (!v.is_array()) return wrong("an array of texts");
            std::vector<std::string> list;
            for (const Json& e : v) {
                // As with references, one entry of the wrong kind refuses the whole list, so no
                // shortened list reaches the component.
                if (!e.is_string()) return wrong("an array of texts");
                list.push_back(e.get<std::string>());
            }
            f.value = std::move(list);
            return true;
        }
        case FieldType::FloatList: {
            if (!v.is_array()) return wrong("an array of finite numbers");
            std::vector<float> list;
            for (const Json& e : v) {
                if (!IsFloat(e)) return wrong("an array of finite numbers");
                list.push_back(AsFloat(e));
            }
            f.value = std::move(list);
            return true;
        }
        case FieldType::Event: {
            if (!v.is_array()) return wrong("an array of calls");
            EventValue event;
            for (std::size_t i = 0; i < v.size(); ++i) {
                SceneFile::Reference target;
                PersistentCall call;
                // A bad call is dropped alone and the others stay. Call and target are pushed
                // together, because LinkOne pairs calls[i] with references[i].
                if (ReadCall(v[i], SceneFile::JsonPath(at, i), call, target)) {
                    event.calls.push_back(std::move(call));
                    f.references.push_back(std::move(target));
                }
            }
            f.value = std::move(event);
            return true;
        }
    }
    // Reached by a kind that the switch does not handle, so a new FieldType is refused with an
    // error until it has its own case.
    return wrong("a value of a known kind");
}

bool SceneFileReader::ReadReference(const Json& v, const std::string& at, const FieldInfo& field, const TypeInfo& type,
                                    SceneFile::Reference& r) {
    // Null leaves the path empty, which the builder resolves to no object without logging an
    // error.
    if (v.is_null()) return true;
    if (!v.is_string()) {
        Error(at, field.name + " of " + type.name + " wants a path or null, not " + Describe(v));
        return false;
    }
    r.path = v.get<std::string>();
    // Splits at the last '#', so an earlier one can belong to a name: "Slot#2/Icon#Image" gives
    // the path "Slot#2/Icon" and the type "Image".
    if (auto hash = r.path.rfind('#'); hash != std::string::npos) {
        r.componentType = r.path.substr(hash + 1);
        r.path.resize(hash);
        // A type suffix fits component fields only. It must be registered, because Resolve falls
        // back to the object itself for a type it cannot find.
        bool componentKind = field.type == FieldType::ComponentRef || field.type == FieldType::ComponentList;
        if (!componentKind || !TypeRegistry::Instance().Find(r.componentType)) {
            Error(at, componentKind ? "unknown component type " + r.componentType
                                    : field.name + " of " + type.name + " refers to an object, not a component");
            return false;
        }
    }
    return true;
}

bool SceneFileReader::ReadCall(const Json& j, const std::string& at, PersistentCall& call, SceneFile::Reference& target) {
    if (!j.is_object()) {
        Error(at, "an event call must be a JSON object, not " + std::string(j.type_name()));
        return false;
    }
    // Unknown keys are logged, but the call is still read.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key != "target" && key != "type" && key != "method" && key != "argument")
            Error(SceneFile::JsonPath(at, key), "unknown key " + key);
    }
    // Copies a required text into out; a missing, empty or non-text value is logged and refuses
    // the call.
    auto text = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) {
            Error(SceneFile::JsonPath(at, key), std::string("an event call needs its ") + key);
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    // The || stops at the first failure, so a call that lacks several of these logs one error.
    if (!text("target", target.path) || !text("type", call.componentType) || !text("method", call.method))
        return false;
    call.targetPath = target.path;

    // The order decides the stored type: 3 becomes an int, while 3.0 and a whole number too large
    // for int become a float. An absent or null argument leaves call.argument as it was
    // constructed.
    if (auto a = j.find("argument"); a != j.end()) {
        if (a->is_string()) call.argument = a->get<std::string>();
        else if (a->is_boolean()) call.argument = a->get<bool>();
        else if (a->is_number_integer() && IsInt(*a)) call.argument = AsInt(*a);
        else if (IsFloat(*a)) call.argument = AsFloat(*a);
        else if (!a->is_null()) {
            Error(SceneFile::JsonPath(at, "argument"), "an argument must be text, a finite number or true/false");
            return false;
        }
    }

    MethodArgument wanted = MethodArgument::None;
    // GameObject is handled without the registry; SetActive with a bool is the one call it
    // accepts.
    if (call.componentType == "GameObject") {
        if (call.method != "SetActive") {
            Error(SceneFile::JsonPath(at, "method"), "GameObject has no callable method " + call.method);
            return false;
        }
        wanted = MethodArgument::Bool;
    } else {
        const TypeInfo* info = TypeRegistry::Instance().Find(call.componentType);
        if (!info) {
            Error(SceneFile::JsonPath(at, "type"), "unknown component type " + call.componentType);
            return false;
        }
        // Checking the method at load time lets a misspelled name be reported with its JSON path,
        // before the event is ever raised.
        const MethodInfo* m = info->FindMethod(call.method);
        if (!m) {
            Error(SceneFile::JsonPath(at, "method"), info->name + " has no method " + call.method + " that events may call");
            return false;
        }
        wanted = m->argument;
    }
    // Convert serves only as a test here. Its result is not kept, so the call carries the argument
    // as authored.
    if (!MethodCall::Convert(call.argument, wanted)) {
        Error(SceneFile::JsonPath(at, "argument"), "the argument does not fit " + call.componentType + "." + call.method);
        return false;
    }
    return true;
}

std::string SceneFileReader::Describe(const Json& v) {
    // Gives 1e300 its own wording, since nlohmann's type name would just say "number" and hide
    // what is wrong with it.
    if (v.is_number() && !IsFloat(v)) return "a number out of range";
    if (v.is_string()) return "text";
    return v.type_name();
}

}  // namespace engine
