#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// A text label.
class Text : public Component {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }

    std::string text_;
    float fontSize = 24.0f;
};

}  // namespace engine
