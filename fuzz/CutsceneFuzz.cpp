// A cutscene file: parsed, built into a cutscene of a world (actors looked up, clips made from
// the type registry and their fields set) and previewed forwards and back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/object/GameObject.h"
#include "engine/cutscene/Cutscene.h"
#include "engine/cutscene/CutsceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Runtime* world = new engine::Runtime();
    static engine::Cutscene* cutscene = [] {
        // The actors the content's cutscenes name, so that their clips get built.
        for (const char* path : {"JalanCutscene", "SungaiCutscene", "BalaiDesaFinale"}) {
            auto* root = engine::GameObject::Create(path);
            for (const char* actor : {"PakRt", "PakDarto", "KepalaDesa"}) engine::GameObject::Create(actor, root->transform());
        }
        return engine::GameObject::Create("Cutscene")->AddComponent<engine::Cutscene>();
    }();
    (void)world;
    engine::CutsceneFile file = engine::CutsceneFile::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    cutscene->Build(file);
    cutscene->Preview(1.0f);
    cutscene->Preview(0.0f);
    return 0;
}
