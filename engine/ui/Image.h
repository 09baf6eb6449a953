#pragma once

#include <string>

#include "engine/ui/FillMethod.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageType.h"

namespace engine {

// A picture on the interface, named by its sprite (an empty sprite draws a plain rectangle of
// its colour). A filled image shows only fillAmount (0..1) of itself along its fill method.
class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
};

}  // namespace engine
