#include "engine/assets/AssetLoader.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationClipFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Runtime.h"
#include "engine/core/platform/Log.h"

namespace engine {

namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

AssetLoader::AssetLoader(Runtime& runtime) : runtime_(runtime), atOnce_(runtime.options().assetsCompleteInRequest) {}

AssetLoader::~AssetLoader() = default;

void AssetLoader::OnRuntimeShutdown() {
    // Completions still waiting belong to a world that is going; they do not run.
    pending_.clear();
}

void AssetLoader::SetContentFolder(std::string folder) {
    folder_ = std::move(folder);
    clipFiles_.reset();
}

bool AssetLoader::IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

bool AssetLoader::Request(const std::string& name, AssetType type, Completion done, bool reportMissing) {
    if (!IsPlainName(name)) {
        Log::Warning(std::string("Assets: ") + Quoted(name.substr(0, kMaxNameLength)) + " is not a name of an " +
                     AssetTypeName(type) + "; nothing is loaded.");
        return false;
    }
    if (atOnce_) {
        const Asset* asset = Load(name, type, reportMissing);
        if (done) done(asset);
        return true;
    }
    pending_.push_back(Pending{name, type, std::move(done), reportMissing, runtime_.clock().frameCount()});
    return true;
}

const Asset* AssetLoader::Acquire(const std::string& name, AssetType type, bool reportMissing) {
    if (!IsPlainName(name)) {
        Log::Warning(std::string("Assets: ") + Quoted(name.substr(0, kMaxNameLength)) + " is not a name of an " +
                     AssetTypeName(type) + "; nothing is loaded.");
        return nullptr;
    }
    return Load(name, type, reportMissing);
}

void AssetLoader::Run(FramePhase) {
    if (pending_.empty()) return;
    const long long frame = runtime_.clock().frameCount();
    // Completions may ask for more; those wait for a later frame.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->frame < frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) {
        const Asset* asset = Load(p.name, p.type, p.reportMissing);
        if (p.done) p.done(asset);
    }
}

const Asset* AssetLoader::Load(const std::string& name, AssetType type, bool reportMissing) {
    auto key = std::make_pair(static_cast<int>(type), name);
    if (auto it = loaded_.find(key); it != loaded_.end()) {
        ++it->second.references;
        return it->second.asset;
    }
    const Asset* asset = type == AssetType::AudioClip ? LoadAudioClip(name, reportMissing)
                                                      : LoadAnimationClip(name, reportMissing);
    return asset;
}

void AssetLoader::ReadClipList() {
    clipFiles_.emplace();
    const std::string path = folder_ + "/audio/clips.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Assets: the clip list " + path + " cannot be read; no audio clip can be loaded.");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        auto json = nlohmann::json::parse(text.str());
        const auto& clips = json.at("clips");
        for (std::size_t i = 0; i < clips.size(); ++i) {
            const auto& c = clips[i];
            if (!c.is_object() || !c.contains("name") || !c.contains("file") || !c["name"].is_string() ||
                !c["file"].is_string() || !IsPlainName(c["file"].get<std::string>())) {
                Log::Error("Assets: " + path + " at clips[" + std::to_string(i) +
                           "]: a clip needs a name and a plain file name; skipped.");
                continue;
            }
            (*clipFiles_)[c["name"].get<std::string>()] = c["file"].get<std::string>();
        }
    } catch (const std::exception& e) {
        Log::Error("Assets: the clip list " + path + " is not valid: " + e.what());
    }
}

const Asset* AssetLoader::LoadAudioClip(const std::string& name, bool reportMissing) {
    if (!clipFiles_) ReadClipList();
    auto file = clipFiles_->find(name);
    if (file == clipFiles_->end()) {
        if (reportMissing) Log::Warning("Assets: there is no audio clip " + Quoted(name) + ".");
        return nullptr;
    }
    const AudioClip* clip = runtime_.Get<AudioOutput>().LoadClip(folder_ + "/audio/" + file->second);
    if (!clip) return nullptr;  // the output said why
    // Two names of one file share the clip and its count.
    if (Retain(clip)) return clip;
    const_cast<AudioClip*>(clip)->name_ = name;
    loaded_[{static_cast<int>(AssetType::AudioClip), name}] = Loaded{nullptr, clip, 1};
    return clip;
}

const Asset* AssetLoader::LoadAnimationClip(const std::string& name, bool reportMissing) {
    const std::string path = folder_ + "/animations/" + name + ".json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (reportMissing) Log::Warning("Assets: there is no animation clip " + Quoted(name) + ".");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto clip = std::make_unique<AnimationClip>();
    if (!AnimationClipFile::Parse(text.str(), path, name, *clip)) return nullptr;  // it said why
    const Asset* raw = clip.get();
    loaded_[{static_cast<int>(AssetType::AnimationClip), name}] = Loaded{std::move(clip), raw, 1};
    return raw;
}

bool AssetLoader::Retain(const Asset* asset) {
    if (!asset) return false;
    for (auto& [key, entry] : loaded_) {
        if (entry.asset != asset) continue;
        ++entry.references;
        return true;
    }
    return false;
}

void AssetLoader::Release(const Asset* asset) {
    if (!asset) return;
    for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
        if (it->second.asset != asset) continue;
        if (--it->second.references <= 0) Free(it);
        return;
    }
}

void AssetLoader::Free(std::map<std::pair<int, std::string>, Loaded>::iterator it) {
    const Asset* asset = it->second.asset;
    std::unique_ptr<Asset> owned = std::move(it->second.owned);
    loaded_.erase(it);
    if (asset && asset->type() == AssetType::AudioClip)
        runtime_.Get<AudioOutput>().UnloadClip(static_cast<const AudioClip*>(asset));
}

int AssetLoader::References(const Asset* asset) const {
    for (const auto& [key, entry] : loaded_)
        if (entry.asset == asset) return entry.references;
    return 0;
}

}  // namespace engine
