/*
 * Implements the general scenario commands: stepping time, clicking, calling methods, reading and
 * writing fields, checking scenes, logs and saves, and dumping the object tree. A handler gets its
 * arguments after the table's count limits and checks, finds its target through CommandHelpers,
 * and returns a result that says what happened. Field values travel as text in both directions, so
 * what `get` prints is the form `expect` compares with. Only the stepping commands advance frames
 * themselves.
 */
#include "app/commands/CoreCommands.h"

#include <cstdio>
#include <functional>

#include "app/commands/ArgumentCheck.h"
#include "app/commands/CommandHelpers.h"
#include "app/Host.h"
#include "app/ObjectPath.h"
#include "engine/core/object/Component.h"
#include "engine/core/platform/DevConsole.h"
#include "engine/core/reflection/FieldText.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/scene/Layers.h"
#include "engine/core/reflection/MethodCall.h"
#include "engine/core/platform/SaveStore.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/scene/SceneLoader.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/math/FloatText.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

using Args = std::vector<std::string>;
using R = CommandResult;

// Set, Get, Expect and Dump share this one formatting, which keeps their texts comparable.
std::string FormatField(const engine::FieldInfo& f, const engine::Component& c) {
    return engine::FieldText::Format(f, f.get(c));
}

R Wait(Host& host, const Args& a) {
    double s = 0;
    if (!ArgumentCheck::ReadNumber(a[0], 0.0, ArgumentCheck::kMaxWaitSeconds, s)) return R::Bad("wait takes seconds");
    host.StepSeconds(s);
    return R::Ok();
}

R Frames(Host& host, const Args& a) {
    long long n = 0;
    if (!ArgumentCheck::ReadWhole(a[0], 0, ArgumentCheck::kMaxFrames, n)) return R::Bad("frames takes a whole number");
    // The cast to int cannot overflow, as ReadWhole has just limited n to 0..kMaxFrames.
    host.StepFrames(static_cast<int>(n));
    return R::Ok();
}

R Click(Host& host, const Args& a) {
    R r;
    engine::GameObject* go = CommandHelpers::Object(a[0], r);
    if (!go) return r;
    auto* button = go->GetComponent<engine::Button>();
    if (!button) return R::Fail(a[0] + " has no button");
    std::string why;
    // Marks the end of the log before the click, so that only lines the click itself causes are
    // examined below.
    const std::size_t before = host.capture().entries().size();
    // Asked first so that a button that cannot be clicked is reported with its own reason, before
    // any event is sent.
    if (!button->CanBeClicked(&why)) return R::Fail("cannot click " + a[0] + ": " + why);
    // A button with a rectangle is clicked through the event system, at its centre, so that
    // whatever lies over it takes the touch instead; one without is clicked directly.
    bool clicked = go->GetComponent<engine::RectTransform>()
                       ? engine::Runtime::Current().Get<engine::EventSystem>().ClickElement(go, &why)
                       : button->Click(&why);
    if (!clicked) return R::Fail("cannot click " + a[0] + ": " + why);
    // The button took the click; whether the load it asks for was taken is the loader's word.
    const auto& entries = host.capture().entries();
    // With 12 entries before the click and 15 after, entries 12 to 14 are examined.
    for (std::size_t i = before; i < entries.size(); ++i) {
        const std::string& line = entries[i].message;
        // rfind with position 0 tests for a prefix. A refused load still counts as Ok, because the
        // click itself worked; the message passes on the loader's line. The match depends on the
        // loader's wording and on its logging refusals above or below Info.
        if (line.rfind("Scene loader:", 0) == 0 && entries[i].level != engine::LogLevel::Info)
            return R::Ok("clicked " + a[0] + ", but the loader refused the load: " + line);
    }
    return R::Ok("clicked " + a[0]);
}

// Calls the handlers on the object directly, without the event system, so nothing lying over the
// object can take the press. Press and release are separate commands, which lets a scenario step
// frames between them and hold an element down.
R Pointer(const Args& a, bool down) {
    R r;
    engine::GameObject* go = CommandHelpers::Object(a[0], r);
    if (!go) return r;
    if (!go->activeInHierarchy()) return R::Fail(a[0] + " is inactive");
    engine::PointerEventData e;
    int handled = 0;
    for (auto& c : go->components()) {
        auto* h = dynamic_cast<engine::PointerHandler*>(c.get());
        // Disabled components are skipped and not counted; if no handler is left, the command
        // fails.
        if (!h || !c->isActiveAndEnabled()) continue;
        ++handled;
        if (down) h->OnPointerDown(e);
        else h->OnPointerUp(e);
    }
    if (!handled) return R::Fail(a[0] + " has no element that takes pointer events");
    return R::Ok(std::string(down ? "pressed " : "released ") + a[0]);
}

R Console(Host&, const Args& a) {
    // Drops the command's name. begin() + 1 is valid because the table demands at least one
    // argument.
    Args rest(a.begin() + 1, a.end());
    if (!engine::DevConsole::Instance().Run(a[0], rest)) return R::Fail("console command " + a[0] + " did not run");
    return R::Ok();
}

R Call(Host&, const Args& a) {
    R r;
    engine::GameObject* go = CommandHelpers::Object(a[0], r);
    if (!go) return r;
    std::vector<engine::CallArgument> args;
    for (std::size_t i = 3; i < a.size(); ++i) args.emplace_back(a[i]);
    // Without an ARG, the call still gets one default-constructed argument, so Invoke does not see
    // an empty list from here.
    if (args.empty()) args.emplace_back();
    if (!engine::MethodCall::Invoke(go, a[1], a[2], args)) return R::Fail("the call " + a[1] + "." + a[2] + " did not run");
    return R::Ok();
}

R Set(Host&, const Args& a) {
    R r;
    engine::Component* c = CommandHelpers::ComponentAt(a[0], a[1], r);
    if (!c) return r;
    const engine::FieldInfo* f = CommandHelpers::Field(c, a[2], r);
    if (!f) return r;
    // The callback turns a path into an object for fields that refer to one. Its error text is
    // dropped; a value that cannot be read is reported below with the text as typed.
    auto value = engine::FieldText::Parse(*f, a[3], [](const std::string& path) -> engine::Object* {
        std::string ignored;
        return ObjectPath::Resolve(path, ignored);
    });
    if (!value) return R::Bad("cannot read '" + a[3] + "' as " + engine::FieldTypeName(f->type));
    // Parsing and storing can fail separately: the text may be readable for the field's type and
    // the setter still refuse the value.
    if (!f->set(*c, *value)) return R::Fail("the value does not fit " + a[1] + "." + a[2]);
    // Reads the field back instead of echoing the argument, so the message shows what the
    // component now holds.
    return R::Ok(a[1] + "." + a[2] + " = " + FormatField(*f, *c));
}

R Get(Host&, const Args& a) {
    R r;
    engine::Component* c = CommandHelpers::ComponentAt(a[0], a[1], r);
    if (!c) return r;
    const engine::FieldInfo* f = CommandHelpers::Field(c, a[2], r);
    if (!f) return r;
    return R::Ok(a[1] + "." + a[2] + " = " + FormatField(*f, *c));
}

// Compares texts, after bringing the wanted one into the form FormatField gives. The failure
// message quotes the argument as it was typed.
R Expect(Host&, const Args& a) {
    R r;
    engine::Component* c = CommandHelpers::ComponentAt(a[0], a[1], r);
    if (!c) return r;
    const engine::FieldInfo* f = CommandHelpers::Field(c, a[2], r);
    if (!f) return r;
    std::string actual = FormatField(*f, *c);
    std::string wanted = a[3];
    if (wanted.empty()) wanted = "\"\"";  // an empty text reads as ""
    // Parsing and formatting again removes differences of spelling: "0.50" and "0.5" are the same
    // float and so give the same text. A text that is no number stays as it is and simply fails to
    // match.
    if (f->type == engine::FieldType::Float) {
        float x = 0;
        if (engine::FloatText::Parse(wanted, x)) wanted = engine::FloatText::Format(x);
    }
    if (actual != wanted) return R::Fail(a[1] + "." + a[2] + " is " + actual + ", expected " + a[3]);
    return R::Ok(a[1] + "." + a[2] + " is " + actual);
}

R ExpectScene(Host&, const Args& a) {
    std::string active = engine::SceneManager::activeSceneName();
    // The right scene name is not enough: a running or pending load fails the check too, so a
    // scenario should step frames until the load is done.
    bool loading = engine::SceneLoader::IsLoading() || engine::SceneManager::singleLoadPending();
    if (active != a[0] || loading)
        return R::Fail("the active scene is " + active + (loading ? " and a load is running" : ""));
    return R::Ok("active scene " + active);
}

// The names are joined with spaces and compared as one text, so the order must be the runtime's
// order of loaded scenes. Persistent scenes are left out and must not be named.
R ExpectScenes(Host& host, const Args& a) {
    std::string loaded, wanted;
    for (engine::Scene* scene : host.runtime().loadedScenes())
        if (!scene->isPersistent()) loaded += (loaded.empty() ? "" : " ") + scene->name();
    for (const auto& name : a) wanted += (wanted.empty() ? "" : " ") + name;
    if (loaded != wanted) return R::Fail("the loaded scenes are: " + loaded);
    return R::Ok("loaded scenes: " + loaded);
}

R ExpectActive(Host&, const Args& a, bool wanted) {
    R r;
    engine::GameObject* go = CommandHelpers::Object(a[0], r);
    if (!go) return r;
    // Looks at the state in the hierarchy, so an object that is switched on itself counts as
    // inactive under an inactive parent.
    if (go->activeInHierarchy() != wanted)
        return R::Fail(a[0] + " is " + (go->activeInHierarchy() ? "active" : "inactive"));
    return R::Ok(a[0] + (wanted ? " is active" : " is inactive"));
}

R ExpectText(Host&, const Args& a) {
    R r;
    engine::GameObject* go = CommandHelpers::Object(a[0], r);
    if (!go) return r;
    auto* t = go->GetComponent<engine::Text>();
    if (!t) return R::Fail(a[0] + " has no text label");
    // The whole label must match exactly, including case and spaces.
    if (t->text() != a[1]) return R::Fail(a[0] + " reads \"" + t->text() + "\", expected \"" + a[1] + "\"");
    return R::Ok(a[0] + " reads \"" + t->text() + "\"");
}

// Searches what the capture holds at this moment; `clear-log` before a step limits the search to
// lines logged after it.
R ExpectLog(Host& host, const Args& a, bool wanted) {
    bool found = host.capture().Contains(a[0]);
    if (found != wanted) return R::Fail(std::string(wanted ? "no line contains \"" : "a line contains \"") + a[0] + "\"");
    return R::Ok();
}

// Looks at type and value together, since which values are valid depends on the type. The unknown
// type is caught last, as the first two tests concern bool and float alone.
std::string SaveSetCheck(const Args& a) {
    if (a[1] == "bool" && a[2] != "true" && a[2] != "false") return "a bool is true or false";
    float f = 0;
    if (a[1] == "float" && !engine::FloatText::Parse(a[2], f)) return "'" + a[2] + "' is not a number";
    if (a[1] != "string" && a[1] != "bool" && a[1] != "float") return "save-set types are string, bool and float";
    return {};
}

R SaveSet(Host&, const Args& a) {
    const std::string& key = a[0];
    const std::string& type = a[1];
    const std::string& value = a[2];
    bool saved = false;
    float f = 0;
    if (type == "string") saved = engine::SaveStore::SaveString(key, value);
    else if (type == "bool") saved = engine::SaveStore::SaveBool(key, value == "true");
    else if (engine::FloatText::Parse(value, f)) saved = engine::SaveStore::SaveFloat(key, f);
    if (!saved) return R::Fail("the save store refused the " + type + " under key \"" + key + "\"; nothing was saved");
    return R::Ok("saved " + key);
}

R ExpectSave(Host&, const Args& a) {
    auto text = engine::Runtime::Current().Get<engine::SaveStore>().EntryText(a[0]);
    std::string actual = text ? *text : "<none>";
    std::string wanted = a[1];
    if (text && wanted != "<none>") {
        float x = 0, y = 0;
        // When both texts are numbers, they are compared by value: wanted "1.0" matches a stored
        // "1". Taking over the actual text lets the plain comparison below decide in both cases.
        if (engine::FloatText::Parse(wanted, x) && engine::FloatText::Parse(actual, y) && x == y) wanted = actual;
    }
    if (actual != wanted) return R::Fail("save entry " + a[0] + " is " + actual + ", expected " + a[1]);
    return R::Ok("save entry " + a[0] + " is " + actual);
}

// Prints one line per object and then goes down to its children, indenting two more spaces per
// level. Inactive objects and disabled components are printed too, with a mark.
void DumpObject(engine::GameObject* go, int depth) {
    std::string indent(static_cast<std::size_t>(depth * 2), ' ');
    std::string comps;
    for (auto& c : go->components()) {
        // The transform is left out, since the tree itself already shows it.
        if (c.get() == go->transform()) continue;
        if (!comps.empty()) comps += ", ";
        // A component without type information appears as "?".
        comps += c->typeInfo() ? c->typeInfo()->name : std::string("?");
        if (!c->enabled()) comps += " (disabled)";
    }
    std::string marks = go->activeSelf() ? "" : " (inactive)";
    if (go->tag() != "Untagged") marks += " tag " + go->tag();
    if (go->layer() != 0) marks += " layer " + std::to_string(go->layer()) + " " + engine::Layers::LayerToName(go->layer());
    std::printf("  %s%s%s%s\n", indent.c_str(), go->name().c_str(), marks.c_str(),
                comps.empty() ? "" : (" [" + comps + "]").c_str());
    for (auto* child : go->transform()->children()) DumpObject(child->gameObject(), depth + 1);
}

R Dump(Host& host, const Args& a) {
    if (!a.empty()) {
        R r;
        engine::GameObject* go = CommandHelpers::Object(a[0], r);
        if (!go) return r;
        DumpObject(go, 0);
        // Field values are printed for the named object alone; its children appear only in the
        // tree above.
        for (auto& c : go->components()) {
            if (!c->typeInfo()) continue;
            for (const engine::FieldInfo* f : c->typeInfo()->AllFields())
                std::printf("    %s.%s = %s\n", c->typeInfo()->name.c_str(), f->name.c_str(), FormatField(*f, *c).c_str());
        }
        return R::Ok();
    }
    for (engine::Scene* scene : host.runtime().loadedScenes()) {
        std::printf("  scene %s%s\n", scene->name().c_str(), scene == host.runtime().activeScene() ? " (active)" : "");
        // Roots start at depth 1, which sets them in under their scene's line.
        for (auto* root : scene->rootObjects()) DumpObject(root, 1);
    }
    return R::Ok();
}

}  // namespace

// The two numbers are the fewest and most arguments, with -1 for no upper limit. Handlers index
// their arguments without testing the size, so a minimum must not be lowered without changing its
// handler.
void CoreCommands::Register(ScenarioRunner& r) {
    using C = ArgumentCheck;
    r.Add("wait", 1, 1, "SECONDS", Wait, C::Number(0, 0.0, C::kMaxWaitSeconds));
    r.Add("frames", 1, 1, "N", Frames, C::Whole(0, 0, C::kMaxFrames));
    r.Add("click", 1, 1, "PATH", Click);
    // Pairs such as press and release share one handler; a small lambda supplies the flag that
    // tells them apart.
    r.Add("press", 1, 1, "PATH", [](Host&, const Args& a) { return Pointer(a, true); });
    r.Add("release", 1, 1, "PATH", [](Host&, const Args& a) { return Pointer(a, false); });
    r.Add("console", 1, -1, "COMMAND ARGS...", Console, C::ConsoleCommand(0));
    // The check covers the type name at position 1. Whether the object and the method exist can
    // only be known when the command runs.
    r.Add("call", 3, -1, "PATH TYPE METHOD [ARG...]", Call, C::ComponentType(1));
    r.Add("set", 4, 4, "PATH TYPE FIELD VALUE", Set, C::ComponentType(1));
    r.Add("get", 3, 3, "PATH TYPE FIELD", Get, C::ComponentType(1));
    r.Add("expect", 4, 4, "PATH TYPE FIELD VALUE", Expect, C::ComponentType(1));
    r.Add("expect-scene", 1, 1, "NAME", ExpectScene);
    r.Add("expect-scenes", 1, -1, "NAME...", ExpectScenes);
    r.Add("expect-active", 1, 1, "PATH", [](Host& h, const Args& a) { return ExpectActive(h, a, true); });
    r.Add("expect-inactive", 1, 1, "PATH", [](Host& h, const Args& a) { return ExpectActive(h, a, false); });
    r.Add("expect-text", 2, 2, "PATH TEXT", ExpectText);
    r.Add("expect-log", 1, 1, "TEXT", [](Host& h, const Args& a) { return ExpectLog(h, a, true); });
    r.Add("expect-no-log", 1, 1, "TEXT", [](Host& h, const Args& a) { return ExpectLog(h, a, false); });
    r.Add("clear-log", 0, 0, "", [](Host& h, const Args&) {
        h.capture().Clear();
        return R::Ok();
    });
    r.Add("save-set", 3, 3, "KEY string|bool|float VALUE", SaveSet, SaveSetCheck);
    r.Add("expect-save", 2, 2, "KEY VALUE", ExpectSave);
    r.Add("dump", 0, 1, "[PATH]", Dump);
}

}  // namespace app
