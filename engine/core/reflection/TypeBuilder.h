/*
 * Turns a component class into the TypeInfo record through which its fields and methods are
 * reached by name. A static TypeRegistration<T> makes a TypeBuilder<T>, hands it to a describe
 * callback that fills it, then calls Commit, which passes the result to TypeRegistry. A field gets
 * a getter and a setter closure around detail::Read and detail::Write, which carry the member to
 * and from a FieldValue; a method gets a closure that unpacks CallArgument values. Links to other
 * types stay type_index values until later, because static initialisers in different source files
 * run in no dependable order and the other type may not be registered yet.
 */
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/object/Component.h"
#include "engine/core/object/Event.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace engine {

namespace detail {

// The general template has no body, so registering a member of an unlisted type stops at compile
// time. Enums need no entry: the functions below test for them before they touch the trait.
template <class M>
struct FieldTraits;

template <> struct FieldTraits<bool> { static constexpr FieldType type = FieldType::Bool; };
template <> struct FieldTraits<int> { static constexpr FieldType type = FieldType::Int; };
template <> struct FieldTraits<float> { static constexpr FieldType type = FieldType::Float; };
template <> struct FieldTraits<std::string> { static constexpr FieldType type = FieldType::String; };
template <> struct FieldTraits<Vector2> { static constexpr FieldType type = FieldType::Vector2; };
template <> struct FieldTraits<Vector3> { static constexpr FieldType type = FieldType::Vector3; };
template <> struct FieldTraits<Quaternion> { static constexpr FieldType type = FieldType::Quaternion; };
template <> struct FieldTraits<Event> { static constexpr FieldType type = FieldType::Event; };
template <> struct FieldTraits<std::vector<std::string>> { static constexpr FieldType type = FieldType::StringList; };
template <> struct FieldTraits<std::vector<float>> { static constexpr FieldType type = FieldType::FloatList; };
template <> struct FieldTraits<Color> { static constexpr FieldType type = FieldType::Color; };
// The exact entry for Ref<GameObject> wins over the Ref<U> pattern below, so a game object
// reference is not taken for a component reference. The list types work the same way.
template <> struct FieldTraits<Ref<GameObject>> { static constexpr FieldType type = FieldType::GameObjectRef; };
template <> struct FieldTraits<std::vector<Ref<GameObject>>> { static constexpr FieldType type = FieldType::GameObjectList; };
template <class U> struct FieldTraits<Ref<U>> { static constexpr FieldType type = FieldType::ComponentRef; };
template <class U> struct FieldTraits<std::vector<Ref<U>>> { static constexpr FieldType type = FieldType::ComponentList; };

// A reference value given as a game object resolves to its component of the wanted type.
template <class U>
U* Resolve(Object* target) {
    if (!target) return nullptr;
    // When a game object is wanted, a component stands for the object it sits on.
    if constexpr (std::is_same_v<U, GameObject>) {
        if (auto* go = dynamic_cast<GameObject*>(target)) return go;
        if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject();
        return nullptr;
    } else {
        // The target itself is tried first, so a component of a class derived from U passes as it
        // is. Only a game object is searched for a U; a component of an unrelated type gives null,
        // and its siblings are not looked at.
        if (auto* u = dynamic_cast<U*>(target)) return u;
        if (auto* go = dynamic_cast<GameObject*>(target)) return go->GetComponent<U>();
        return nullptr;
    }
}

// Packs a member into the FieldValue form that Write accepts back: an enum as its int, an event as
// its wired calls, a reference as a plain object pointer.
template <class M>
FieldValue Read(const M& value) {
    if constexpr (std::is_enum_v<M>) {
        return FieldValue{static_cast<int>(value)};
    } else if constexpr (std::is_same_v<M, Event>) {
        return FieldValue{EventValue{value.persistentCalls()}};
    } else if constexpr (FieldTraits<M>::type == FieldType::GameObjectRef ||
                         FieldTraits<M>::type == FieldType::ComponentRef) {
        return FieldValue{ObjectValue{value.get()}};
    } else if constexpr (FieldTraits<M>::type == FieldType::GameObjectList ||
                         FieldTraits<M>::type == FieldType::ComponentList) {
        ObjectListValue list;
        // An empty reference is added as null, so the list keeps its length and positions.
        for (auto& r : value) list.targets.push_back(r.get());
        return FieldValue{list};
    } else {
        return FieldValue{value};
    }
}

// Unpacks a FieldValue into a member. A value of the wrong kind returns false and leaves the
// member as it was; `return member = x, true` assigns first and then yields true.
template <class M>
bool Write(M& member, const FieldValue& v) {
    if constexpr (std::is_enum_v<M>) {
        if (auto* i = std::get_if<int>(&v)) return member = static_cast<M>(*i), true;
        return false;
    } else if constexpr (std::is_same_v<M, Event>) {
        if (auto* e = std::get_if<EventValue>(&v)) return member.SetPersistentCalls(e->calls), true;
        return false;
    } else if constexpr (FieldTraits<M>::type == FieldType::GameObjectRef ||
                         FieldTraits<M>::type == FieldType::ComponentRef) {
        using U = std::remove_pointer_t<decltype(std::declval<M>().get())>;
        // Nothing (monostate) clears a reference, and so does an ObjectValue with a null target.
        if (std::holds_alternative<std::monostate>(v)) return member = M(), true;
        auto* o = std::get_if<ObjectValue>(&v);
        if (!o) return false;
        U* resolved = Resolve<U>(o->target);
        // A target that exists but offers no U is refused, so the old reference stays instead of
        // being cleared by a wrong object.
        if (o->target && !resolved) return false;
        member = M(resolved);
        return true;
    } else if constexpr (FieldTraits<M>::type == FieldType::GameObjectList ||
                         FieldTraits<M>::type == FieldType::ComponentList) {
        using R = typename M::value_type;
        using U = std::remove_pointer_t<decltype(std::declval<R>().get())>;
        auto* list = std::get_if<ObjectListValue>(&v);
        if (!list) return false;
        M out;
        // Unlike a single reference, an entry that does not resolve is not refused: it becomes a
        // Ref made from null. Three targets with a bad second one still give three entries, and
        // the third keeps index 2.
        for (Object* t : list->targets) out.push_back(R(Resolve<U>(t)));
        member = std::move(out);
        return true;
    } else if constexpr (std::is_same_v<M, float>) {
        // Whole numbers are accepted for a float, so 3 is stored as 3.0f. The reverse does not
        // hold: an int member takes the last branch, which refuses 2.5.
        if (auto* f = std::get_if<float>(&v)) return member = *f, true;
        if (auto* i = std::get_if<int>(&v)) return member = static_cast<float>(*i), true;
        return false;
    } else {
        if (auto* m = std::get_if<M>(&v)) return member = *m, true;
        return false;
    }
}

template <class M>
constexpr FieldType TypeOf() {
    if constexpr (std::is_enum_v<M>) return FieldType::Enum;
    else return FieldTraits<M>::type;
}

// The component class a reference field points to, or typeid(void) for every other kind. Game
// object references give void too, as their FieldType already says what they hold.
template <class M>
std::type_index ReferenceTypeOf() {
    if constexpr (std::is_enum_v<M>) {
        return typeid(void);
    } else if constexpr (FieldTraits<M>::type == FieldType::ComponentRef) {
        return typeid(std::remove_pointer_t<decltype(std::declval<M>().get())>);
    } else if constexpr (FieldTraits<M>::type == FieldType::ComponentList) {
        using R = typename M::value_type;
        return typeid(std::remove_pointer_t<decltype(std::declval<R>().get())>);
    } else {
        return typeid(void);
    }
}

}  // namespace detail

// Builds the registration of one component type:
//   const engine::TypeRegistration<GameManager> reg("GameManager", [](auto& t) {
//       t.Field("_hasFinish", &GameManager::_hasFinish);                 // plain data
//       t.Property("text", &Text::text, &Text::SetText);                  // behind a setter
//       t.Method("LoadSceneGame", &GameManager::LoadSceneGame);
//   });
// An abstract type registers too (it is never made from scene data); a type that names it with
// Base<B>() inherits its fields and methods. Defaults are read from one object of each concrete
// type, made the first time a default is asked for (TypeInfo::DefaultOf).
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(std::string name) {
        info_.name = std::move(name);
        info_.type = typeid(T);
        // The test must be `if constexpr`: `new T()` would not compile for an abstract T. Without
        // `create`, TypeInfo::DefaultOf has no object to read defaults from.
        if constexpr (!std::is_abstract_v<T>) info_.create = [] { return std::unique_ptr<Component>(new T()); };
        info_.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        // &T::Update names Component's own empty one unless T or a base between overrides it.
        info_.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        info_.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    }

    // Zero counts as not set: when types are linked, a type whose order is 0 takes the order of
    // its registered base.
    TypeBuilder& Order(int executionOrder) {
        info_.executionOrder = executionOrder;
        return *this;
    }

    // Fields and methods of a registered base type apply to this type too.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // Only the type is noted, since B may register later than T. There is room for one base,
        // so a second call replaces the first.
        baseType_ = typeid(B);
        return *this;
    }

    // A plain data member, read and written as it is.
    template <class M, class Owner>
    TypeBuilder& Field(const std::string& name, M Owner::*member) {
        // Owner is the class that declares the member, which for an inherited member is a base of
        // T.
        static_assert(std::is_base_of_v<Owner, T>);
        // The closures cast from Component down to T and then up to Owner, which also works when
        // Owner is a base of T unrelated to Component. The casts are unchecked, so a FieldInfo may
        // only be used on a component that really is a T.
        return AddField<M>(
            name,
            [member](const Component& c) {
                return detail::Read<M>(static_cast<const Owner&>(static_cast<const T&>(c)).*member);
            },
            [member](Component& c, const FieldValue& v) {
                return detail::Write<M>(static_cast<Owner&>(static_cast<T&>(c)).*member, v);
            });
    }

    // A value behind a getter and a setter: every write (scene data, the host's `set`, copies,
    // editor resets) goes through the setter, as a write from code does. A setter that returns
    // bool refuses a value by returning false.
    template <class Getter, class Setter>
    TypeBuilder& Property(const std::string& name, Getter getter, Setter setter) {
        using M = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        // M is the getter's result without const and reference: a getter returning `const
        // std::string&` gives a String field.
        return AddField<M>(
            name,
            [getter](const Component& c) { return detail::Read<M>(std::invoke(getter, static_cast<const T&>(c))); },
            [getter, setter](Component& c, const FieldValue& v) {
                T& self = static_cast<T&>(c);
                // Write works on a copy of the current value. If it refuses the new one, the
                // setter is never called and the component is untouched.
                M value = std::invoke(getter, static_cast<const T&>(self));
                if (!detail::Write<M>(value, v)) return false;
                // Only a setter that returns exactly bool can refuse; with any other return type
                // the write counts as done once the setter has run.
                if constexpr (std::is_same_v<std::invoke_result_t<Setter, T&, M&&>, bool>) {
                    return std::invoke(setter, self, std::move(value));
                } else {
                    std::invoke(setter, self, std::move(value));
                    return true;
                }
            });
    }

    // A member reached through its accessor and edited in place (an event's wired calls).
    template <class M, class Owner>
    TypeBuilder& Property(const std::string& name, M& (Owner::*access)()) {
        // This overload is picked for a single accessor returning a non-const reference. A write
        // goes straight into the member behind it, and no setter is told.
        static_assert(std::is_base_of_v<Owner, T>);
        return AddField<M>(
            name,
            [access](const Component& c) {
                // Reading only: the accessor is the one way to the member.
                return detail::Read<M>((const_cast<T&>(static_cast<const T&>(c)).*access)());
            },
            [access](Component& c, const FieldValue& v) { return detail::Write<M>((static_cast<T&>(c).*access)(), v); });
    }

    // The companion component C, made by `make`, that an object of scene data needs beside this
    // type (see TypeInfo::Companion); derived types inherit it.
    template <class C, class Make>
    TypeBuilder& Companion(std::string name, Make make) {
        // Any component that is a C or derives from it counts as the companion. The record is
        // const and shared, so copies of the TypeInfo point to the same one.
        info_.companion = std::make_shared<const TypeInfo::Companion>(TypeInfo::Companion{
            std::move(name), [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; },
            [make]() -> std::unique_ptr<Component> { return make(); }});
        return *this;
    }

    // This and the three calls after it describe the field added last, so they must directly
    // follow their Field or Property. With no field added yet they do nothing.
    TypeBuilder& Header(const std::string& header) { return Last([&](FieldInfo& f) { f.header = header; }); }
    TypeBuilder& Tooltip(const std::string& tip) { return Last([&](FieldInfo& f) { f.tooltip = tip; }); }
    // The bounds are only recorded here; detail::Write does not clamp to them.
    TypeBuilder& Range(float lo, float hi) {
        return Last([&](FieldInfo& f) { f.hasRange = true, f.rangeMin = lo, f.rangeMax = hi; });
    }
    TypeBuilder& EnumNames(std::vector<std::string> names) {
        return Last([&](FieldInfo& f) { f.enumNames = std::move(names); });
    }

    // The signature of `fn` picks the overload, and the overload fixes the argument kind that is
    // recorded. This one ignores whatever argument it is handed.
    template <class Owner>
    TypeBuilder& Method(const std::string& name, void (Owner::*fn)()) {
        return AddMethod(name, MethodArgument::None, [fn](Component& c, const CallArgument&) {
            (static_cast<Owner&>(static_cast<T&>(c)).*fn)();
        });
    }
    // Methods that answer whether they did something: a scene event calls them and drops the answer.
    template <class Owner>
    TypeBuilder& Method(const std::string& name, bool (Owner::*fn)()) {
        return AddMethod(name, MethodArgument::None, [fn](Component& c, const CallArgument&) {
            (void)(static_cast<Owner&>(static_cast<T&>(c)).*fn)();
        });
    }
    template <class Owner>
    TypeBuilder& Method(const std::string& name, bool (Owner::*fn)(float)) {
        // std::get throws std::bad_variant_access when the variant holds another type, so the
        // argument must already have the recorded kind. An int 2 has to be converted to 2.0f
        // before this closure runs. The other overloads that take arguments rely on the same rule.
        return AddMethod(name, MethodArgument::Float, [fn](Component& c, const CallArgument& a) {
            (void)(static_cast<Owner&>(static_cast<T&>(c)).*fn)(std::get<float>(a));
        });
    }
    template <class Owner>
    TypeBuilder& Method(const std::string& name, void (Owner::*fn)(std::string)) {
        return AddMethod(name, MethodArgument::String, [fn](Component& c, const CallArgument& a) {
            (static_cast<Owner&>(static_cast<T&>(c)).*fn)(std::get<std::string>(a));
        });
    }
    template <class Owner>
    TypeBuilder& Method(const std::string& name, void (Owner::*fn)(const std::string&)) {
        // The method receives a reference into the caller's argument, so it must copy the text if
        // it wants to keep it after the call.
        return AddMethod(name, MethodArgument::String, [fn](Component& c, const CallArgument& a) {
            (static_cast<Owner&>(static_cast<T&>(c)).*fn)(std::get<std::string>(a));
        });
    }
    template <class Owner>
    TypeBuilder& Method(const std::string& name, void (Owner::*fn)(float)) {
        return AddMethod(name, MethodArgument::Float, [fn](Component& c, const CallArgument& a) {
            (static_cast<Owner&>(static_cast<T&>(c)).*fn)(std::get<float>(a));
        });
    }
    template <class Owner>
    TypeBuilder& Method(const std::string& name, void (Owner::*fn)(int)) {
        return AddMethod(name, MethodArgument::Int, [fn](Component& c, const CallArgument& a) {
            (static_cast<Owner&>(static_cast<T&>(c)).*fn)(std::get<int>(a));
        });
    }
    template <class Owner>
    TypeBuilder& Method(const std::string& name, void (Owner::*fn)(bool)) {
        return AddMethod(name, MethodArgument::Bool, [fn](Component& c, const CallArgument& a) {
            (static_cast<Owner&>(static_cast<T&>(c)).*fn)(std::get<bool>(a));
        });
    }

    // Two text arguments (a title and a description).
    template <class Owner>
    TypeBuilder& Method(const std::string& name, void (Owner::*fn)(std::string, std::string)) {
        // The one closure is copied into both `invoke` and `invokeTwo`, so both forms end in the
        // same call.
        auto two = [fn](Component& c, const CallArgument& a, const CallArgument& b) {
            (static_cast<Owner&>(static_cast<T&>(c)).*fn)(std::get<std::string>(a), std::get<std::string>(b));
        };
        MethodInfo m;
        m.name = name;
        m.argument = MethodArgument::String;
        // The second argument must be an empty string and not an empty CallArgument:
        // std::get<std::string> would throw on monostate.
        m.invoke = [two](Component& c, const CallArgument& a) { two(c, a, CallArgument(std::string())); };
        // Setting this makes arity() answer 2.
        m.secondArgument = MethodArgument::String;
        m.invokeTwo = two;
        info_.methods.push_back(std::move(m));
        return *this;
    }

    TypeInfo& Commit();

private:
    template <class M>
    TypeBuilder& AddField(const std::string& name, std::function<FieldValue(const Component&)> get,
                          std::function<bool(Component&, const FieldValue&)> set) {
        FieldInfo f;
        f.name = name;
        f.type = detail::TypeOf<M>();
        f.get = std::move(get);
        f.set = std::move(set);
        // The index is taken before the push, so it names the field being added: 0 for the first,
        // 1 for the second. An index stays right when the vector grows or info_ is moved into the
        // registry; a pointer would not.
        refTypes_.push_back({info_.fields.size(), detail::ReferenceTypeOf<M>()});
        info_.fields.push_back(std::move(f));
        return *this;
    }
    template <class F>
    TypeBuilder& Last(F&& apply) {
        if (!info_.fields.empty()) apply(info_.fields.back());
        return *this;
    }
    // Shared end of the overloads with at most one argument. secondArgument stays None, so arity()
    // gives 0 or 1.
    TypeBuilder& AddMethod(const std::string& name, MethodArgument arg,
                           std::function<void(Component&, const CallArgument&)> fn) {
        MethodInfo m;
        m.name = name;
        m.argument = arg;
        m.invoke = std::move(fn);
        info_.methods.push_back(std::move(m));
        return *this;
    }

    TypeInfo info_;
    // typeid(void) means that no base was named.
    std::type_index baseType_ = typeid(void);
    std::vector<std::pair<std::size_t, std::type_index>> refTypes_;
};

// Register comes first because the pending links need the address of the TypeInfo the registry
// keeps, not of info_. Both info_ and refTypes_ are moved from, so the builder is spent
// afterwards.
template <class T>
TypeInfo& TypeBuilder<T>::Commit() {
    auto& registry = TypeRegistry::Instance();
    TypeInfo& registered = registry.Register(std::move(info_));
    registry.SetPending(registered, baseType_, std::move(refTypes_));
    return registered;
}

// Registers T at start-up from a static object next to its class.
template <class T>
struct TypeRegistration {
    // The description must be complete when `describe` returns, as Commit follows at once. The
    // object itself stores nothing; its constructor does the work.
    template <class F>
    TypeRegistration(const std::string& name, F&& describe) {
        TypeBuilder<T> builder(name);
        describe(builder);
        builder.Commit();
    }
};

}  // namespace engine
