#pragma once

#include <string>

#include "engine/core/object/Component.h"

namespace Script::Interactions {

// The identifier under which interaction messages name an object.
class InteractionId : public engine::Component {
public:
    std::string id;

    // `id` when it is set, otherwise the name of the object this sits on.
    const std::string& Id() const;
};

}  // namespace Script::Interactions
