#pragma once

namespace engine {

// How an image is drawn: whole, or only fillAmount of it along its fill method.
enum class ImageType {
    Simple = 0,
    Filled = 1,
};

}  // namespace engine
