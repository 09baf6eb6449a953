#pragma once

#include <vector>

#include "engine/core/System.h"

namespace engine {

class Camera;

// Every camera of one world, in creation order (Camera::main searches it).
class CameraList : public System {
public:
    std::vector<Camera*> cameras;
};

}  // namespace engine
