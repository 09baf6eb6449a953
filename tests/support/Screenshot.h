#pragma once

#include <stb_image.h>

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

struct Rgb {
    int r, g, b;
    int operator[](int channel) const { return channel == 0 ? r : channel == 1 ? g : b; }
};

// A PNG written by the host's `screenshot`, rows top to bottom in the file.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;

    bool Load(const std::string& path) {
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!data) return false;
        pixels.assign(data, data + static_cast<std::size_t>(width) * height * 3);
        stbi_image_free(data);
        return true;
    }
    // (x, y) in screen pixels with the origin at the bottom-left, as the game counts them.
    Rgb At(int x, int y) const {
        const unsigned char* p = &pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // The share of pixels in the rectangle that satisfy `test`; pixels off the screen count as misses.
    template <class F>
    double Share(int x0, int y0, int w, int h, F test) const {
        int hits = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) hits += x >= 0 && y >= 0 && x < width && y < height && test(At(x, y)) ? 1 : 0;
        return static_cast<double>(hits) / (w * h);
    }
};

}  // namespace testsupport
