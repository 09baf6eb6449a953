/*
 * Loads image files into GL textures on first request and answers later requests from two maps.
 * Sprite() turns a bare name into a path and passes it to Get(), which decodes and uploads; its
 * own map holds copies of the ids that textures_ owns. Failures are remembered too, so a file that
 * appears later is not picked up.
 */
#include "engine/render/TextureCache.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <filesystem>

#include "engine/core/platform/Log.h"

namespace engine {

namespace {

unsigned Upload(int width, int height, const unsigned char* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The default minifying filter expects mipmaps; with this single level the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

}  // namespace

TextureCache::TextureCache(std::string contentDir) : contentDir_(std::move(contentDir)) {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = {Upload(1, 1, white), 1, 1};
}

TextureCache::~TextureCache() {
    if (white_.id) glDeleteTextures(1, &white_.id);
    // Sprites share the textures of their files.
    for (auto& [name, t] : textures_)
        if (t.id) glDeleteTextures(1, &t.id);
}

const TextureCache::Texture& TextureCache::Sprite(const std::string& name) {
    if (name.empty()) return white_;
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.id ? it->second : white_;
    // Stored before the checks, so a failed name keeps id 0 and later calls return white without
    // touching the disk. Map references survive later insertions.
    Texture& t = sprites_[name];
    bool plain = name.find('/') != std::string::npos || name.find("..") != std::string::npos;
    std::string file = "sprites/" + name + ".png";
    std::error_code ec;
    // Testing for the file first keeps Get() from logging a missing one. A name with a slash or
    // ".." goes straight to white.
    if (plain || !std::filesystem::is_regular_file(contentDir_ + "/" + file, ec)) return white_;
    t = Get(file);
    return t.id ? t : white_;
}

const TextureCache::Texture& TextureCache::Get(const std::string& name) {
    if (name.empty()) return white_;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.id ? it->second : white_;
    // The empty entry made here is what limits the error below to one log line per name.
    Texture& t = textures_[name];
    if (name[0] == '/' || name.find("..") != std::string::npos) {
        Log::Error("Render: the texture '" + name + "' is not a file under the content folder");
        return white_;
    }
    std::string path = contentDir_ + "/" + name;
    int w = 0, h = 0, channels = 0;
    // Image files start at the top row, while v = 0 is the bottom in GL. The flag is global to
    // stb_image, so it is set before each load.
    stbi_set_flip_vertically_on_load(1);
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("Render: the texture '" + name + "' cannot be read: " + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
        return white_;
    }
    t = {Upload(w, h, pixels), w, h};
    stbi_image_free(pixels);
    return t;
}

}  // namespace engine
