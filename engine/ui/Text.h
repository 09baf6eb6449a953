#pragma once

#include <functional>
#include <string>

#include "engine/core/object/Component.h"

namespace engine {

// A text label.
class Text : public Component {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value) {
        text_ = std::move(value);
        if (onTextChanged) onTextChanged(text_);
    }

    // Called by SetText with the new text; lets tests see every change, also several within
    // one frame. Not an editor field.
    std::function<void(const std::string&)> onTextChanged;

    float fontSize = 24.0f;

private:
    std::string text_;
};

}  // namespace engine
