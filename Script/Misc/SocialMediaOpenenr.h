#pragma once

#include "engine/core/object/Component.h"

namespace Script::Misc {

// Opens the makers' profile in the social-media app.
class SocialMediaOpenenr : public engine::Component {
public:
    static constexpr const char* kProfileLink = "instagram://user?username=qorvel_gamedev";

    void OpenInstagram();
};

}  // namespace Script::Misc
