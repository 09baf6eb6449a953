#pragma once

#include <string>

#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/ui/Text.h"

namespace Script::Uis::Donasi {

// One row of the supporters list: "name : amount" as its title, the message below.
class DonasiListItem : public engine::Component {
public:
    void SetList(std::string name, std::string price, std::string description);

    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _description;
};

}  // namespace Script::Uis::Donasi
