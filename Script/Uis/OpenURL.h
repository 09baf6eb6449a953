#pragma once

#include <string>

#include "engine/core/object/Component.h"

namespace Script::Uis {

// A button's way out of the game to a web page (a donation page, the list of donors).
class OpenURL : public engine::Component {
public:
    void OpenUrl();

    std::string url;
};

}  // namespace Script::Uis
