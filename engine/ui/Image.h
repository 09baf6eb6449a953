#pragma once

#include <string>

#include "engine/core/object/Component.h"

namespace engine {

// A picture on the interface; a filled image shows only `fillAmount` (0..1) of itself.
class Image : public Component {
public:
    float fillAmount = 1.0f;
    float alpha = 1.0f;
    bool raycastTarget = true;
    std::string sprite;
};

}  // namespace engine
