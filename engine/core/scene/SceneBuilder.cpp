/*
 * Turns parsed scene data into live objects in phases: parse, create, link, built, active. Step
 * moves through them under a budget, and Activate drives Step to the end before it wakes the
 * roots. made_ gets one entry per object of the file, even for one left out, so an index from the
 * file also finds the built object. Creation must finish before linking starts, because a
 * reference may name an object that comes later in the file. Problems with single values are
 * logged and counted while the rest is still built.
 */
#include "engine/core/scene/SceneBuilder.h"

#include <algorithm>
#include <limits>

#include "engine/core/object/Component.h"
#include "engine/core/reflection/FieldInfo.h"
#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeInfo.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace engine {

namespace {

// The first match in component order wins. Components already marked for destruction are passed
// over, so a reference does not bind to one that is about to go.
Component* ComponentOfType(GameObject* go, const TypeInfo* type) {
    for (auto& c : go->components())
        if (type->isInstance(*c) && !c->destroyRequested()) return c.get();
    return nullptr;
}

// The kinds whose values name other objects. CreateOne skips exactly these and LinkOne handles
// exactly these, so a new reference kind has to be added here for both passes to agree.
bool IsReferenceKind(FieldType type) {
    switch (type) {
        case FieldType::GameObjectRef:
        case FieldType::ComponentRef:
        case FieldType::GameObjectList:
        case FieldType::ComponentList:
        case FieldType::Event: return true;
        default: return false;
    }
}

// Gives a path such as /objects/0/components/1/fields/speed. It uses c.index, the place in the
// authored array, which differs from the place in o.components when the reader refused an earlier
// entry.
std::string FieldPath(const SceneFile::Object& o, const SceneFile::Component& c, const FieldInfo& f) {
    return SceneFile::JsonPath(
        SceneFile::JsonPath(SceneFile::JsonPath(SceneFile::JsonPath(o.jsonPath, "components"), static_cast<std::size_t>(c.index)),
                            "fields"),
        f.name);
}

}  // namespace

SceneBuilder::SceneBuilder(std::shared_ptr<const SceneFile> file, Scene* scene)
    : file_(std::move(file)), scene_(scene), world_(scene ? &scene->world() : nullptr), phase_(Phase::Create) {
    // With no usable file there is nothing to create, so the create and link phases are skipped
    // and Step returns true at once.
    if (!file_ || !file_->ok()) phase_ = Phase::Built;
}

// phase_ keeps its default, Parse, so the file is not opened until the first Step.
SceneBuilder::SceneBuilder(std::string path, Scene* scene, SceneFile::LayerLookup layers)
    : scene_(scene), world_(scene ? &scene->world() : nullptr), path_(std::move(path)), layers_(std::move(layers)) {}

int SceneBuilder::errorCount() const { return errors_ + (file_ ? file_->errorCount() : 0); }

void SceneBuilder::Error(const std::string& at, const std::string& message) {
    Log::Error((file_ ? file_->file() : path_) + ": " + at + ": " + message);
    ++errors_;
}

// Compares the pointer with the runtime's loaded scenes and does not dereference it, since scene_
// may dangle once the scene has been unloaded.
bool SceneBuilder::SceneAlive(Runtime& rt) const {
    auto scenes = rt.loadedScenes();
    return scene_ && std::find(scenes.begin(), scenes.end(), scene_) != scenes.end();
}

float SceneBuilder::progress() const {
    if (built()) return 1.0f;
    if (phase_ == Phase::Parse) return 0.0f;
    // One unit for the parse, then one creation and one link per object. With 10 objects the total
    // is 21, and once all are created progress stands at 11/21, about 0.52.
    std::size_t total = 1 + 2 * file_->objects().size();
    return static_cast<float>(done_) / static_cast<float>(total);
}

bool SceneBuilder::Step(int budget) {
    if (built()) return true;
    // Tested on each call, because the scene can be unloaded between two steps. Moving to Built
    // makes this and later calls return true, so a caller that loops on Step still ends.
    if (!world_ || !SceneAlive(*world_)) {
        Log::Error((file_ ? file_->file() : path_) + ": the scene being built is gone; building stopped");
        ++errors_;
        phase_ = Phase::Built;
        return true;
    }
    if (phase_ == Phase::Parse) {
        file_ = std::make_shared<const SceneFile>(SceneFile::Load(path_, layers_));
        done_ = 1;
        phase_ = file_->ok() ? Phase::Create : Phase::Built;
        return built();
    }
    if (done_ == 0) done_ = 1;  // a file parsed elsewhere counts as the parse step

    const auto& objects = file_->objects();
    // A budget of zero or less still handles one object, so repeated calls make progress.
    int left = std::max(budget, 1);
    // Objects made here stay asleep: their roots are inactive until Activate. The batch only
    // keeps the root transforms from waking before their roots are switched off.
    world_->BeginBatch();
    while (left > 0 && phase_ == Phase::Create) {
        if (next_ == 0) made_.reserve(objects.size());
        // The end of creation is noticed on the pass after the last object. With 3 objects and a
        // budget of 5, three are created and two linked in one call; with a budget of 3, linking
        // waits for the next call.
        if (next_ >= objects.size()) {
            phase_ = Phase::Link;
            next_ = 0;
            break;
        }
        CreateOne(objects[next_++]);
        ++done_;
        --left;
    }
    world_->EndBatch();
    while (left > 0 && phase_ == Phase::Link) {
        if (next_ >= objects.size()) {
            phase_ = Phase::Built;
            break;
        }
        LinkOne(next_++);
        ++done_;
        --left;
    }
    // Catches the case where linking the last object used up the budget, which would otherwise
    // take one more call to notice.
    if (phase_ == Phase::Link && next_ >= objects.size()) phase_ = Phase::Built;
    return built();
}

void SceneBuilder::CreateOne(const SceneFile::Object& entry) {
    Made made;
    GameObject* parent = nullptr;
    if (entry.parent >= 0) {
        // The reader stores parents before their children, so the parent's entry is already in
        // made_.
        parent = made_[static_cast<std::size_t>(entry.parent)].object.get();
        if (!parent) {
            // Its parent was refused or destroyed while building: leave the branch out.
            made_.push_back(std::move(made));
            // The empty entry just pushed keeps made_ in step with the file's indices. Children of
            // this object find it null and are left out in turn.
            return;
        }
    }
    GameObject* go = world_->CreateObject(entry.name, scene_);
    if (parent) {
        go->transform()->SetParent(parent->transform(), false);
        // A child can take its authored flag now, because its inactive root keeps the branch
        // asleep.
        go->SetActive(entry.active);
    } else {
        // Switched off before components are added below; the authored flag waits in roots_ for
        // Activate.
        go->SetActive(false);
        roots_.emplace_back(go, entry.active);
    }
    go->SetTag(entry.tag);
    go->SetLayer(entry.layer);
    Transform* t = go->transform();
    // These are local values, so they are set once the parent is in place.
    t->SetLocalPosition(entry.position);
    t->SetLocalRotation(entry.rotation);
    t->SetLocalScale(entry.scale);

    made.object = go;
    made.components.reserve(entry.components.size());
    for (const auto& c : entry.components) {
        Component* component = go->AddComponent(c.type->create());
        // Pushed even when null, so that components[i] keeps matching entry.components[i] in
        // LinkOne.
        made.components.emplace_back(component);
        if (!component) continue;
        if (!c.enabled) component->SetEnabled(false);
        for (const auto& f : c.fields) {
            if (IsReferenceKind(f.info->type)) continue;  // once every object exists
            if (!f.info->set(*component, f.value))
                Error(FieldPath(entry, c, *f.info), f.info->name + " of " + c.type->name + " does not take that value");
        }
    }
    // Runs after the authored components are in, so a companion that the file supplies itself is
    // found and not added twice.
    AddCompanions(go, entry);
    made_.push_back(std::move(made));
}

void SceneBuilder::AddCompanions(GameObject* go, const SceneFile::Object& entry) {
    for (const auto& c : entry.components) {
        // Climbs to the nearest base type that declares a companion, so a derived component
        // inherits the need.
        const TypeInfo* type = c.type;
        while (type && !type->companion) type = type->base;
        if (!type) continue;
        const TypeInfo::Companion& companion = *type->companion;
        bool present = false;
        // The component list is read afresh for each entry, so a companion added for one component
        // also serves a later one with the same need.
        for (auto& existing : go->components()) present = present || companion.has(*existing);
        if (present) continue;
        go->AddComponent(companion.make());
        // A warning does not raise errors_, so LoadNow can still return true.
        Log::Warning((file_ ? file_->file() : path_) + ": " + entry.jsonPath + ": " + entry.path + ": its " + c.type->name + " has no " +
                     companion.name + "; it is given one that fills its parent");
    }
}

void SceneBuilder::LinkOne(std::size_t index) {
    const SceneFile::Object& entry = file_->objects()[index];
    const Made& made = made_[index];
    for (std::size_t ci = 0; ci < entry.components.size(); ++ci) {
        const SceneFile::Component& c = entry.components[ci];
        // An object left out during creation has an empty component list, hence the bounds check.
        Component* component = ci < made.components.size() ? made.components[ci].get() : nullptr;
        if (!component) continue;
        for (const auto& f : c.fields) {
            if (!IsReferenceKind(f.info->type)) continue;
            // Log lines name the field, the list entry or the event call's target.
            auto resolve = [&](const SceneFile::Reference& ref, const FieldInfo* field, int item, bool target) -> Object* {
                std::string why;
                Object* o = Resolve(ref, field, why);
                // An empty reason means that the reference resolved or was authored as none;
                // neither is an error.
                if (!why.empty()) {
                    std::string at = FieldPath(entry, c, *f.info);
                    if (item >= 0) at = SceneFile::JsonPath(at, static_cast<std::size_t>(item));
                    if (target) at = SceneFile::JsonPath(at, "target");
                    Error(at, why);
                }
                return o;
            };
            FieldValue value;
            switch (f.info->type) {
                case FieldType::GameObjectRef:
                case FieldType::ComponentRef:
                    value = ObjectValue{f.references.empty() ? nullptr : resolve(f.references[0], f.info, -1, false)};
                    break;
                case FieldType::GameObjectList:
                case FieldType::ComponentList: {
                    ObjectListValue list;
                    list.targets.reserve(f.references.size());
                    // An entry that does not resolve goes in as null, so the list keeps its length
                    // and the positions of the others.
                    for (std::size_t i = 0; i < f.references.size(); ++i)
                        list.targets.push_back(resolve(f.references[i], f.info, static_cast<int>(i), false));
                    value = std::move(list);
                    break;
                }
                case FieldType::Event: {
                    // Works on a copy, because the parsed file is const and may be shared by
                    // several builds.
                    EventValue event = std::get<EventValue>(f.value);
                    // Calls and references run in parallel. No field is passed to resolve, so a
                    // target is the object itself and not one of its components. A call whose
                    // target is not found stays in the event with its target unset.
                    for (std::size_t i = 0; i < event.calls.size() && i < f.references.size(); ++i)
                        if (Object* target = resolve(f.references[i], nullptr, static_cast<int>(i), true))
                            event.calls[i].target = target->life();
                    value = std::move(event);
                    break;
                }
                default: break;
            }
            if (!f.info->set(*component, value))
                Error(FieldPath(entry, c, *f.info), f.info->name + " of " + c.type->name + " does not take that reference");
        }
    }
}

GameObject* SceneBuilder::FindObject(const std::string& path, std::string& why) const {
    // Objects built from the file come first. Scene::Find then covers objects that are in the
    // scene but not in the file, and paths whose built object is gone.
    auto inThisScene = [this](const std::string& p) -> GameObject* {
        int index = file_->FindObject(p);
        if (index >= 0 && static_cast<std::size_t>(index) < made_.size())
            if (GameObject* go = made_[static_cast<std::size_t>(index)].object.get(); go && !go->destroyRequested())
                return go;
        return scene_->Find(p);
    };
    Runtime& rt = *world_;
    auto colon = path.find(':');
    // A colon marks a scene only when it comes before the first slash. "Menu:Canvas/Title" splits,
    // "Canvas/Time:Left" does not. Without a slash find gives npos, which is greater than the
    // colon's position, so "Menu:Canvas" splits too.
    if (colon != std::string::npos && path.find('/') > colon) {
        std::string sceneName = path.substr(0, colon);
        std::string rest = path.substr(colon + 1);
        Scene* scene = sceneName == "persistent" ? rt.persistentScene() : rt.FindScene(sceneName);
        if (scene == scene_) return inThisScene(rest);
        if (scene) {
            if (GameObject* go = scene->Find(rest)) return go;
            why = "no object at " + rest + " in scene " + sceneName;
            return nullptr;
        }
        // No scene of that name: the colon may be part of an object's name.
        if (GameObject* go = inThisScene(path)) return go;
        why = "no loaded scene " + sceneName + " for " + path;
        return nullptr;
    }
    if (GameObject* go = inThisScene(path)) return go;
    why = "no object at " + path;
    return nullptr;
}

Object* SceneBuilder::Resolve(const SceneFile::Reference& ref, const FieldInfo* field, std::string& why) const {
    if (ref.path.empty()) return nullptr;
    GameObject* go = FindObject(ref.path, why);
    if (!go) return nullptr;
    // A type written in the reference comes first; otherwise a component field supplies its own,
    // so a plain object path is enough there.
    std::string typeName = ref.componentType;
    if (typeName.empty() && field && (field->type == FieldType::ComponentRef || field->type == FieldType::ComponentList))
        typeName = field->referenceType;
    if (typeName.empty()) return go;
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    if (!type) return go;  // not a registered type: the field's own check decides
    if (Component* c = ComponentOfType(go, type)) return c;
    why = ref.path + " has no " + typeName + " component";
    return nullptr;
}

void SceneBuilder::Activate() {
    if (phase_ == Phase::Active) return;
    // Takes two calls at most: one for a pending parse, one for all the objects.
    while (!Step(std::numeric_limits<int>::max())) {
    }
    // Set before the roots wake, so a call to Activate made while they wake returns at once.
    phase_ = Phase::Active;
    Runtime* rt = world_;
    if (!rt) return;
    rt->BeginBatch();
    for (auto& [root, active] : roots_)
        if (GameObject* go = root.get(); go && !go->destroyRequested()) go->SetActive(active);
    rt->EndBatch();
    roots_.clear();
}

bool SceneBuilder::LoadNow(const SceneFile& file, Scene* scene) {
    // The caller keeps the file; share it without taking ownership.
    SceneBuilder builder(std::shared_ptr<const SceneFile>(std::shared_ptr<const SceneFile>(), &file), scene);
    // The builder holds a bare pointer to file, which is enough because the builder ends with this
    // call.
    builder.Activate();
    return builder.errorCount() == 0;
}

bool SceneBuilder::LoadNow(const std::string& path, Scene* scene, SceneFile::LayerLookup layers) {
    SceneBuilder builder(path, scene, std::move(layers));
    builder.Activate();
    // Parse errors count too. The scene has been activated either way, with whatever could be
    // built.
    return builder.errorCount() == 0;
}

}  // namespace engine
