#pragma once

#include "engine/math/Vector2.h"

namespace Script::Input {

// A look source: the view's turn for this frame; x turns about the character's up axis
// (positive right), y tilts it (positive raises the view while the driver's invertLook is set).
class ILookInput {
public:
    virtual ~ILookInput() = default;
    virtual engine::Vector2 Read() = 0;
};

}  // namespace Script::Input
