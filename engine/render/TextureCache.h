#pragma once

#include <map>
#include <string>

namespace engine {

// Textures on the GPU by file name under the content folder, loaded once (PNG, JPEG, ... through
// stb_image), and a 1x1 white texture for plain colour. A file that cannot be read is logged
// once and draws as plain colour.
class TextureCache {
public:
    struct Texture {
        unsigned id = 0;
        int width = 0, height = 0;
    };

    explicit TextureCache(std::string contentDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const Texture& white() const { return white_; }
    // The texture of that file, or white() when there is none. Empty names give white().
    const Texture& Get(const std::string& name);
    // An interface sprite: content/sprites/NAME.png when that file exists, else white (a
    // plain rectangle of the image's colour), without a log line.
    const Texture& Sprite(const std::string& name);

private:
    std::string contentDir_;
    Texture white_;
    std::map<std::string, Texture, std::less<>> textures_;
    std::map<std::string, Texture, std::less<>> sprites_;
};

}  // namespace engine
