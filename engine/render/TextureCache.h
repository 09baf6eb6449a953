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

private:
    std::string contentDir_;
    Texture white_;
    std::map<std::string, Texture, std::less<>> textures_;
};

}  // namespace engine
