#pragma once

namespace engine {

// A window made by the media module (see MediaModule), as the program that asked for it sees
// it: something to keep open, and its drawable size.
class MediaWindow {
public:
    virtual ~MediaWindow() = default;
    // The drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
};

}  // namespace engine
